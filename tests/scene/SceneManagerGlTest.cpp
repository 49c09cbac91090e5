/*
 * Draws small scenes through the scene manager into a GL context and checks which nodes draw, in
 * which order, and under what GL state. The fixture builds the driver first and the manager on top
 * of it; tests then hand nodes to the manager and run whole frames with drawAll. Nodes write their
 * names to the shared log as they render, so the log's order is the drawing order, and a test that
 * judges a later frame on its own clears the log before it. GL flags are read inside a node's
 * render hook for the state during a frame, and directly for the state left behind.
 */
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <string>
#include <vector>

#include "FzCore/base/CTimeCounter.h"
#include "FzCore/base/CTimeListener.h"
#include "FzCore/scene/CBaseUserInput.h"
#include "FzCore/scene/CBillBoardSceneNode.h"
#include "FzCore/scene/CObject3D.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzCore/scene/ITriangleSelector.h"
#include "FzCore/video/CImage.h"
#include "FzCore/video/COpenglDriver.h"
#include "FzCore/video/ITexture.h"
#include "tests/support/TestCamera.h"
#include "tests/support/TestNodes.h"
#include "tests/support/GlTestContext.h"

using GEngine::CDimension2d;
using GEngine::CObject3D;
using GEngine::CSceneManager;
using GEngine::ISceneNode;
using GEngine::Vector3df;
using tillora::test::LoggingNode;
using tillora::test::TestCamera;

namespace {

class SceneManagerGlTest : public tillora::test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        driver = new GEngine::COpenglDriver();
        driver->setViewPort(CDimension2d<int>(480, 320));
        smgr = new CSceneManager(driver);
    }
    void TearDown() override {
        // Teardown runs against the order of SetUp: the manager goes before the driver it was
        // built on, and the base class comes last, because freeing GL objects needs the context it
        // set up.
        for (GEngine::ITexture* t : textures) t->release();
        smgr->release();
        driver->release();
        GlTest::TearDown();
    }

    // Makes a node that logs to the fixture's log and adds it to the manager's tree. The tests
    // keep the returned pointer only to adjust the node and never delete it.
    LoggingNode* node(const std::string& name, GEngine::E_SCENE_NODE_RENDER_PASS pass, int id = -1,
                      const Vector3df& at = Vector3df()) {
        auto* n = new LoggingNode(smgr, name, &log, pass);
        n->setID(id);
        n->setPosition(at);
        smgr->addSceneNode(n);
        return n;
    }
    // A texture of the given pixel format, never drawn.
    GEngine::ITexture* texture(GEngine::ECOLOR_FORMAT format) {
        auto* image = new GEngine::CImage(format, CDimension2d<int>(2, 2));
        GEngine::ITexture* t = driver->createDeviceDependentTexture(image, "", -1, nullptr);
        // Kept so that TearDown can release it; a test using this helper has nothing to free.
        textures.push_back(t);
        return t;
    }

    GEngine::COpenglDriver* driver = nullptr;
    CSceneManager* smgr = nullptr;
    std::vector<std::string> log;
    std::vector<GEngine::ITexture*> textures;
};

// A model node that shows no model: it registers like every model node and logs.
class LoggingObject : public CObject3D {
public:
    LoggingObject(GEngine::ISceneManager* m, std::string name, std::vector<std::string>* log)
        : CObject3D(m), m_log(log) {
        setName(name);
    }
    void Render(float time, void* data) override {
        // Logged before the base class renders, so the name appears even though there is no model
        // to draw.
        m_log->push_back(getName());
        CObject3D::Render(time, data);
    }

private:
    std::vector<std::string>* m_log;
};

} // namespace

// The nodes are added in a mixed order, so the expected order can only come from the passes and
// their sorting: sky, solids by rising id (-1, 3, 5), shadow, then transparent nodes farthest
// first. From the origin, trans-far at 20 units comes before trans-near at 10. The effect node
// never appears, because its pass is refused at registration.
TEST_F(SceneManagerGlTest, PassesDrawInOrderAndSolidsById) {
    node("trans-near", GEngine::ESNRP_TRANSPARENT, 0, Vector3df(10, 0, 0));
    node("shadow", GEngine::ESNRP_SHADOW);
    node("solid5", GEngine::ESNRP_SOLID, 5);
    node("sky", GEngine::ESNRP_SKY_BOX);
    node("solid-1", GEngine::ESNRP_SOLID, -1);
    node("trans-far", GEngine::ESNRP_TRANSPARENT, 0, Vector3df(0, 20, 0));
    node("effect", GEngine::ESNRP_EFFECT);
    node("solid3", GEngine::ESNRP_SOLID, 3);

    smgr->drawAll(16, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"sky", "solid-1", "solid3", "solid5", "shadow", "trans-far",
                                             "trans-near"}));

    // The lists are refilled every frame.
    log.clear();
    smgr->drawAll(16, nullptr);
    // Seven of the eight nodes again, without the effect node. Lists that kept the first frame's
    // entries would give more.
    EXPECT_EQ(log.size(), 7u);
}

TEST_F(SceneManagerGlTest, RegistrationAnswers) {
    // This node is only registered, never added to the tree, and no frame is drawn while it lives
    // on the stack.
    LoggingNode n(smgr, "n");
    // Three refusals: the effect pass, a value that is no known pass, and a null node.
    EXPECT_FALSE(smgr->registerNodeForRendering(&n, GEngine::ESNRP_EFFECT));
    EXPECT_FALSE(smgr->registerNodeForRendering(&n, static_cast<GEngine::E_SCENE_NODE_RENDER_PASS>(128)));
    EXPECT_FALSE(smgr->registerNodeForRendering(nullptr, GEngine::ESNRP_SOLID));
    // The camera pass takes a node once; registering the same node again answers false.
    EXPECT_TRUE(smgr->registerNodeForRendering(&n, GEngine::ESNRP_CAMERA));
    EXPECT_FALSE(smgr->registerNodeForRendering(&n, GEngine::ESNRP_CAMERA));
    EXPECT_FALSE(smgr->isCulled(&n));
}

// These nodes name no pass, so the manager has to choose one from the texture. Formats with alpha
// bits go to the transparent pass, while formats without them, and a node with no texture, count
// as solid.
TEST_F(SceneManagerGlTest, AutomaticPassSortsByTextureFormat) {
    struct Case {
        const char* name;
        int id;
        int format; // -1: no texture at all (an id no package holds)
    };
    const Case cases[] = {
        {"alpha32", 1, GEngine::ECF_A8R8G8B8}, {"rgb565", 9, GEngine::ECF_R5G6B5},
        {"none", 4, -1},                        {"alpha16", 2, GEngine::ECF_A1R5G5B5},
        {"rgb24", 0, GEngine::ECF_R8G8B8},
    };
    for (const Case& c : cases) {
        auto* n = new LoggingObject(smgr, c.name, &log);
        n->setID(c.id);
        // The distance grows with the id, so the two sort rules pull apart: alpha16 (id 2, z 20)
        // draws before alpha32 (id 1, z 10), where sorting by id would reverse them.
        n->setPosition(Vector3df(0, 0, static_cast<float>(10 * c.id)));
        if (c.format >= 0) n->setTexture(texture(static_cast<GEngine::ECOLOR_FORMAT>(c.format)));
        smgr->addSceneNode(n);
    }
    smgr->drawAll(16, nullptr);
    // Solids by id, then the alpha formats farthest first.
    EXPECT_EQ(log, (std::vector<std::string>{"rgb24", "none", "rgb565", "alpha16", "alpha32"}));
}

// Transparent nodes are sorted by squared distance from the camera position stored by the previous
// frame, so a camera move changes the order one frame late.
TEST_F(SceneManagerGlTest, TransparentDistanceIsFromLastFramesCamera) {
    auto* cam = new TestCamera(smgr);
    smgr->addCameraNode(cam);
    cam->setTarget(Vector3df(0, 0, -1));
    node("a", GEngine::ESNRP_TRANSPARENT, 0, Vector3df(10, 0, 0));
    node("b", GEngine::ESNRP_TRANSPARENT, 0, Vector3df(-20, 0, 0));

    smgr->drawAll(16, nullptr); // camera at the origin: b (400) before a (100)
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));

    cam->setPosition(Vector3df(-30, 0, 0));
    log.clear();
    smgr->drawAll(16, nullptr); // still measured from the origin
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
    // The stored position is already the new one here, although the frame just drawn was sorted
    // from the origin. It is therefore updated within the frame, after the distances were taken.
    EXPECT_EQ(smgr->getCameraWorldPosition(), Vector3df(-30, 0, 0));

    log.clear();
    smgr->drawAll(16, nullptr); // from (-30, 0, 0): a (1600) before b (100)
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_GE(cam->rendered, 3);
}

TEST_F(SceneManagerGlTest, GlStateAroundTheScene) {
    struct Seen {
        // Each start value is the opposite of what the test expects, so a hook that never ran
        // makes the checks fail instead of passing by chance.
        GLboolean depth = 0, blend = 0, vertexArray = 0, texArray = 0, lighting = 1;
        GLint depthFunc = 0;
    } seen;
    LoggingNode* n = node("probe", GEngine::ESNRP_SOLID);
    // The lambda captures nothing; it reaches the local struct through the context pointer given
    // as the second argument.
    n->setRenderHook(
        [](LoggingNode*, void* ctx) {
            Seen& s = *static_cast<Seen*>(ctx);
            s.depth = glIsEnabled(GL_DEPTH_TEST);
            s.blend = glIsEnabled(GL_BLEND);
            s.vertexArray = glIsEnabled(GL_VERTEX_ARRAY);
            s.texArray = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
            s.lighting = glIsEnabled(GL_LIGHTING);
            glGetIntegerv(GL_DEPTH_FUNC, &s.depthFunc);
        },
        &seen);
    smgr->drawAll(16, nullptr);

    EXPECT_TRUE(seen.depth);
    EXPECT_TRUE(seen.blend);
    EXPECT_TRUE(seen.vertexArray);
    EXPECT_TRUE(seen.texArray);
    EXPECT_FALSE(seen.lighting);
    EXPECT_EQ(seen.depthFunc, GL_LEQUAL);

    // After the frame, depth testing and both client arrays are off again, while blending stays on
    // with the usual source-alpha function. Code that draws after the scene starts from this
    // state.
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(src, GL_SRC_ALPHA);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SceneManagerGlTest, LightsSwitchLightingOnForTheirFrame) {
    // Again set against the expected results, so both hooks must really run for the test to pass.
    GLboolean litDuringLight = 0, litDuringSolid = 1;
    LoggingNode* light = node("light", GEngine::ESNRP_LIGHT);
    light->setRenderHook([](LoggingNode*, void* ctx) { *static_cast<GLboolean*>(ctx) = glIsEnabled(GL_LIGHTING); },
                         &litDuringLight);
    smgr->drawAll(16, nullptr);
    EXPECT_TRUE(litDuringLight);
    EXPECT_EQ(log, std::vector<std::string>{"light"});

    // Without light nodes the next frame draws unlit.
    light->setPass(GEngine::ESNRP_SOLID);
    // The same node now draws as a solid and writes to the other flag, so the first frame's answer
    // is not overwritten.
    light->setRenderHook([](LoggingNode*, void* ctx) { *static_cast<GLboolean*>(ctx) = glIsEnabled(GL_LIGHTING); },
                         &litDuringSolid);
    smgr->drawAll(16, nullptr);
    EXPECT_FALSE(litDuringSolid);
}

namespace {

// Logs each tick as the name and whole milliseconds, such as "counter@16"; the cast drops any
// fraction.
struct TickLog : GEngine::CTimeListener {
    TickLog(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void OnTimeElpase(float ms) override { log->push_back(name + "@" + std::to_string(static_cast<int>(ms))); }
    std::vector<std::string>* log;
    std::string name;
};

} // namespace

// In each frame the counters tick before the nodes animate. The listener hears the running total
// (16, then 32), while OnAnimate gets the step of that frame alone, 16 each time.
TEST_F(SceneManagerGlTest, CountersTickBeforeTheTreeAnimates) {
    GEngine::CTimeCounter counter(new TickLog(&log, "counter"));
    smgr->addTimeCounter(&counter);
    // A null counter is accepted and adds nothing to the log.
    smgr->addTimeCounter(nullptr);
    struct Animated : LoggingNode {
        using LoggingNode::LoggingNode;
        void OnAnimate(float time, void*) override { animLog->push_back("animate@" + std::to_string(int(time))); }
        // Set after construction, since the inherited constructors have no parameter for it. It
        // must be set before the first frame, because OnAnimate uses it unchecked.
        std::vector<std::string>* animLog = nullptr;
    };
    // The null log keeps the node's own rendering out of the expected list, leaving only ticks and
    // animation.
    auto* n = new Animated(smgr, "n", nullptr, GEngine::ESNRP_SOLID);
    n->animLog = &log;
    smgr->addSceneNode(n);

    smgr->drawAll(16, nullptr);
    smgr->drawAll(16, nullptr);
    // The counter is a local that dies before TearDown releases the manager, so it is taken out
    // first. The third frame then logs only the animation.
    smgr->removeTimeCounter(&counter);
    smgr->drawAll(16, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"counter@16", "animate@16", "counter@32", "animate@16", "animate@16"}));
}

TEST_F(SceneManagerGlTest, LookupsAndFactories) {
    LoggingNode* a = node("a", GEngine::ESNRP_SOLID, 1);
    auto* grandchild = new LoggingNode(smgr, "gc");
    grandchild->setID(2);
    a->addChild(grandchild);
    auto* cam = new TestCamera(smgr);
    // The camera shares id 1 with node a on purpose, to show which of the two a lookup prefers.
    cam->setID(1);

    EXPECT_EQ(smgr->getSceneNodeById(1), a);
    smgr->addCameraNode(cam);
    EXPECT_EQ(smgr->getActivateCamera(), cam);
    // Once it is active, the camera wins over a node in the tree with the same id.
    EXPECT_EQ(smgr->getSceneNodeById(1), cam);
    // The lookup does not go down to grandchildren: gc has id 2 but hangs below a.
    EXPECT_EQ(smgr->getSceneNodeById(2), nullptr);

    auto* sky = new LoggingNode(smgr, "sky");
    smgr->addSkyBoxSceneNode(sky);
    EXPECT_EQ(smgr->getRootSceneNode()->FindLastChild(), sky);
    EXPECT_TRUE(smgr->getRootSceneNode()->isRootNode());

    ISceneNode* board = smgr->createBillBoardSceneNode(CDimension2d<float>(48, 48));
    ASSERT_NE(board, nullptr);
    // The factory does not put the billboard into the tree, so it has no parent and the test
    // deletes it itself.
    EXPECT_EQ(board->getParent(), nullptr);
    EXPECT_NE(dynamic_cast<GEngine::CBillBoardSceneNode*>(board), nullptr);
    delete board;

    EXPECT_EQ(smgr->createTriangleSelectorFromBoundingBox(nullptr), nullptr);
    GEngine::ITriangleSelector* sel = smgr->createTriangleSelectorFromBoundingBox(a);
    ASSERT_NE(sel, nullptr);
    // A box has six faces of two triangles each, which makes 12.
    EXPECT_EQ(sel->getTriangleCount(), 12);
    EXPECT_EQ(sel->getSceneNodeForTriangle(0), a);
    sel->release();

    GEngine::CBaseUserInput* input = smgr->getActivateInput();
    ASSERT_NE(input, nullptr);
    // A null input leaves the active one in place.
    smgr->addInput(nullptr);
    EXPECT_EQ(smgr->getActivateInput(), input);
    EXPECT_NE(smgr->getSceneCollisionManager(), nullptr);
    EXPECT_EQ(smgr->getVedioDriver(), driver);
    EXPECT_EQ(smgr->getModel(424242), nullptr);
    EXPECT_EQ(smgr->getModelExtraInfo(424242), nullptr);
}

// Hiding a model node stops only its own drawing. The child is not hidden with it, and still
// registers through the invisible parent.
TEST_F(SceneManagerGlTest, InvisibleModelNodeStillLetsItsChildrenRegister) {
    auto* parent = new LoggingObject(smgr, "parent", &log);
    auto* child = new LoggingObject(smgr, "child", &log);
    parent->addChild(child);
    smgr->addSceneNode(parent);
    parent->setVisible(false);
    smgr->drawAll(16, nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"child"});
}
