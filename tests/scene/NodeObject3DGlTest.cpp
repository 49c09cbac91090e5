#include <gtest/gtest.h>

#include <GLES/gl.h>

#include "FzCore/scene/CObject3D.h"
#include "FzCore/scene/IModel.h"
#include "support/SceneGlFixture.h"
#include "support/TestModel.h"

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
