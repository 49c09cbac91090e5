#pragma once
#include <string>

#include "tests/support/DataPoolEnv.h"

class TiXmlDocument;

namespace respack {
class BundleWriter;
}

namespace GEngine {
class CDevice;
class CView;
}

namespace tillora::test {

// The demo bundle, made once per test program (without the fonts, which the
// font suites cover), written into a data-pool folder of its own that is the
// run and the save folder while the object lives.
class DemoBundleEnv {
public:
    DemoBundleEnv();
    ~DemoBundleEnv();
    DemoBundleEnv(const DemoBundleEnv&) = delete;
    DemoBundleEnv& operator=(const DemoBundleEnv&) = delete;

    const std::string& path() const { return m_env.path(); }
    std::string file(const std::string& name) const { return m_env.dir().file(name); }
    std::string pack() const { return file("res/cfg.dat"); }
    // The bundle as made, shared by every test of the program.
    static const respack::BundleWriter& bundle();

    // A configuration entry of the pack, parsed; false when it is missing or
    // does not parse.
    static bool readEntry(const char* name, TiXmlDocument& doc);
    // A device of the client's size (480 x 320) with its viewport set and its UI
    // laid out, the pack's pictures in its texture cache, and with models the
    // meshes and models too, as the client loads them at start. Null when one
    // does not load. The caller releases it.
    static GEngine::CDevice* makeDevice(bool withModels);

private:
    DataPoolEnv m_env{false};
};

} // namespace tillora::test
