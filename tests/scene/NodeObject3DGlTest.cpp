#include <gtest/gtest.h>

#include <GLES/gl.h>

#include "FzCore/scene/CObject3D.h"
#include "FzCore/scene/IModel.h"
#include "tests/support/SceneGlFixture.h"
#include "tests/support/TestModel.h"

using GEngine::CObject3D;
using GEngine::IModel;
using GEngine::Vector3df;
using tillora::test::TestModel;

namespace {

// Notes the face culling in force when the model is asked to draw.
class CullProbeModel : public TestModel {
public:
    using TestModel::TestModel;
    void DrawModel(float timeStep, unsigned flags, void* data) override {
        culling = glIsEnabled(GL_CULL_FACE);
        glGetIntegerv(GL_CULL_FACE_MODE, &mode);
        TestModel::DrawModel(timeStep, flags, data);
    }
    GLboolean culling = 2;
    GLint mode = 0;
};

class NodeObject3DGlTest : public tillora::test::SceneGlFixture {};

} // namespace

TEST_F(NodeObject3DGlTest, CullBitsChooseTheFaceCulling) {
    struct Case {
        unsigned bits;
        bool culling;
        GLint mode;
    };
    const Case cases[] = {
        {IModel::CULL_BACK | IModel::CULL_FRONT, true, GL_FRONT_AND_BACK},
        {IModel::CULL_BACK, true, GL_BACK},
        {IModel::CULL_FRONT, true, GL_FRONT},
        {0, false, 0},
    };
    for (const Case& c : cases) {
        CObject3D n(smgr);
        auto* m = new CullProbeModel(smgr);
        m->setCullFace(c.bits);
        n.setModel(m);
        n.Render(16, nullptr);
        ASSERT_EQ(m->draws.size(), 1u);
        EXPECT_EQ(m->culling != 0, c.culling) << "bits " << c.bits;
        if (c.culling) {
            EXPECT_EQ(m->mode, c.mode) << "bits " << c.bits;
        }
    }
}

TEST_F(NodeObject3DGlTest, RenderPlacesTheWorldTransformEvenWithoutAModel) {
    CObject3D n(smgr);
    n.setPosition(Vector3df(3, 4, 5));
    n.updateAbsolutePosition();
    n.Render(16, nullptr);
    EXPECT_TRUE(driver->getTransform(GEngine::ETS_WORLD).equals(n.getAbsoluteTransformation()));
}

TEST_F(NodeObject3DGlTest, RootNodeIsNeverDrawn) {
    auto* m = new TestModel(smgr);
    static_cast<CObject3D*>(smgr->getRootSceneNode())->setModel(m);
    auto* child = new CObject3D(smgr);
    auto* cm = new TestModel(smgr);
    child->setModel(cm);
    smgr->addSceneNode(child);
    smgr->drawAll(25, nullptr);
    EXPECT_TRUE(m->draws.empty());
    EXPECT_EQ(cm->draws, std::vector<float>{25});
}

// A text texture whose maker gives it up while a node still shows it stays alive
// (and drawable) until the node lets go of it.
TEST_F(NodeObject3DGlTest, TextureGivenUpByItsMakerLivesWhileANodeHoldsIt) {
    auto* image = new GEngine::CImage(GEngine::ECF_R8G8B8, GEngine::CDimension2d<int>(4, 4));
    image->fill(GEngine::SColor(255, 200, 10, 10));
    GEngine::ITexture* t = driver->createDeviceDependentTexture(image, "", -1, nullptr);
    auto* node = new CObject3D(smgr);
    node->setTexture(t);
    // Hidden and destroyed in the same frame: queued for release and for deletion.
    driver->disableTexture(t);
    driver->deleteTexture(t);
    driver->delToDelTex();
    driver->delDisableTex();

    ASSERT_EQ(node->getMaterial(0)->getTexture(0), t);
    EXPECT_EQ(t->getRefCount(), 1);
    t->lock(false, 0);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_NE(bound, 0);
    delete node; // the last reference: the texture goes with the node
}
