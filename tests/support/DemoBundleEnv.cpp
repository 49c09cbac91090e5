#include "tests/support/DemoBundleEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "FzClient/data/CfgPack.h"
#include "tools/demobundle/lib/DemoBundle.h"
#include "tools/respack/lib/BundleWriter.h"

namespace tillora::test {

const respack::BundleWriter& DemoBundleEnv::bundle() {
    static const std::unique_ptr<respack::BundleWriter> made = [] {
        auto out = std::make_unique<respack::BundleWriter>();
        demobundle::DemoBundleOptions options;
        options.withFonts = false;
        std::string error;
        if (!demobundle::buildDemoBundle(options, *out, &error)) throw std::runtime_error("demo bundle: " + error);
        return out;
    }();
    return *made;
}

DemoBundleEnv::DemoBundleEnv() {
    std::string error;
    if (!bundle().write(path(), &error)) throw std::runtime_error("demo bundle: " + error);
    // The client's own place for the pack: the run folder's "/res/cfg.dat".
    GEngine::setCfgPackPath("");
}

DemoBundleEnv::~DemoBundleEnv() = default;

} // namespace tillora::test
