/*
 * Builds the demo bundle once, writes it into each object's own folder and loads its configuration
 * into a device for tests that need textures or models. An object must be alive when readEntry or
 * makeDevice is called: both are static, yet they find the pack through the global pack path the
 * constructor sets. Failing to build or write the bundle throws, while a failed load is told by
 * the return value.
 */
#include "tests/support/DemoBundleEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include <tinyxml.h>

#include "FzClient/data/CfgPack.h"
#include "FzCore/CDevice.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzCore/scene/IMeshCache.h"
#include "FzCore/scene/IModelCache.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CView.h"
#include "FzCore/video/ITextureCache.h"
#include "FzCore/video/IVedioDriver.h"
#include "tools/demobundle/lib/DemoBundle.h"
#include "tools/respack/lib/BundleWriter.h"
#include "tests/support/GlTestContext.h"

namespace tillora::test {

const respack::BundleWriter& DemoBundleEnv::bundle() {
    // A local static is initialised once even when threads race for it. If the lambda throws, it
    // stays uninitialised and the next call builds again.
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

// The m_env member does the clean-up, pack path included.
DemoBundleEnv::~DemoBundleEnv() = default;

bool DemoBundleEnv::readEntry(const char* name, TiXmlDocument& doc) {
    std::unique_ptr<char[]> bytes = GEngine::readCfgData(GEngine::getCfgPackPath(), name);
    if (!bytes) return false;
    // TinyXML copies what it parses, so the buffer may go when this function returns.
    doc.Parse(bytes.get());
    return !doc.Error();
}

GEngine::CDevice* DemoBundleEnv::makeDevice(bool withModels) {
    using namespace GEngine;
    constexpr int kWidth = 480, kHeight = 320;
    const int size[2] = {kWidth, kHeight};
    CDevice* device = createDevice(5, size, 16, true, false, true);
    auto* scene = dynamic_cast<CSceneManager*>(device->getSceneManager());
    IVedioDriver* driver = scene ? scene->getVedioDriver() : nullptr;
    TiXmlDocument textures, meshes, models, extras;
    bool ok = driver && readEntry("texture.xml", textures) && driver->getTextureCache()->LoadConfigFile(textures);
    // All three entries are read before the mesh cache is touched, so a missing one leaves both
    // the mesh and model caches as they were.
    if (ok && withModels)
        ok = readEntry("mesh.xml", meshes) && readEntry("model.xml", models) && readEntry("modelconfig.xml", extras) &&
             scene->getMeshCache()->LoadConfigFile(meshes) &&
             scene->getModelCache()->LoadConfigFile(models, std::string()) &&
             scene->getModelCache()->LoadExtraConfigFile(extras);
    if (!ok) {
        // The caller gets null and could not release the device itself.
        device->release();
        return nullptr;
    }
    driver->setViewPort(CDimension2d<int>(kWidth, kHeight));
    device->getUIManager()->requestLayout(kWidth, kHeight);
    return device;
}

} // namespace tillora::test
