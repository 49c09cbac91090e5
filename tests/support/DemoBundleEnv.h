#pragma once
#include <string>

#include "tests/support/DataPoolEnv.h"

namespace respack {
class BundleWriter;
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

private:
    DataPoolEnv m_env{false};
};

} // namespace tillora::test
