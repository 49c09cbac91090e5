#pragma once
#include <GLES/gl.h>

#include <vector>

#include "FzCore/scene/CSceneManager.h"
#include "FzCore/video/CImage.h"
#include "FzCore/video/COpenglDriver.h"
#include "FzCore/video/ITexture.h"
#include "tests/support/TestCamera.h"
#include "tests/support/GlTestContext.h"

namespace tillora::test {

// A real driver and scene manager on the headless context, with a camera helper and
// solid-colour textures that are released after the scene.
class SceneGlFixture : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        driver = new GEngine::COpenglDriver();
        driver->setViewPort(GEngine::CDimension2d<int>(480, 320));
        smgr = new GEngine::CSceneManager(driver);
    }
    void TearDown() override {
        smgr->release();
        for (GEngine::ITexture* t : textures) t->release();
        driver->release();
        GlTest::TearDown();
    }

    // A perspective camera (90 degrees vertical, 480:320, near 1, far 1000), made the
    // active camera.
    TestCamera* camera(const GEngine::Vector3df& position, const GEngine::Vector3df& target,
                       const GEngine::Vector3df& up = GEngine::Vector3df(0, 1, 0)) {
        auto* cam = new TestCamera(smgr);
        cam->setUpVector(up);
        cam->setFOV(3.14159265f / 2);
        cam->setAspectRatio(480.0f / 320.0f);
        cam->setNearValue(1.0f);
        cam->setFarValue(1000.0f);
        cam->place(position, target);
        smgr->addCameraNode(cam);
        return cam;
    }

    // A texture of one colour (RGB, no alpha), owned by the fixture.
    GEngine::ITexture* solidTexture(uint8_t r, uint8_t g, uint8_t b) {
        auto* image = new GEngine::CImage(GEngine::ECF_R8G8B8, GEngine::CDimension2d<int>(4, 4));
        image->fill(GEngine::SColor(255, r, g, b));
        GEngine::ITexture* t = driver->createDeviceDependentTexture(image, "", -1, nullptr);
        textures.push_back(t);
        return t;
    }

    void clearFrame() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    GEngine::COpenglDriver* driver = nullptr;
    GEngine::CSceneManager* smgr = nullptr;
    std::vector<GEngine::ITexture*> textures;
};

} // namespace tillora::test
