/*
 * Tests how models step through their actions over time and how that reaches the mesh they show.
 * The fixture writes a mesh package to a temporary folder, loads it and three model prototypes
 * into a scene, and hands out copies as a scene node would have them. DrawModel, called with
 * elapsed milliseconds and no driver, moves the clock, asks the listener and then sets the mesh
 * buffer to the state between two frames. Corner 0 of the test mesh has its frame number as x, so
 * one float tells which state is shown. Copies share one mesh, so that float belongs to the model
 * stepped last.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>

#include "FzCore/scene/CAnimateModel.h"
#include "FzCore/scene/CModelActionListener.h"
#include "FzCore/scene/CStaticModel.h"
#include "FzCore/scene/IAnimatedMesh.h"
#include "FzCore/video/IMeshBuffer.h"
#include "tests/support/MeshFixtures.h"
#include "tests/support/TempDir.h"
#include "tools/respack/lib/ModelXmlWriter.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

// 20 frames of one triangle; in frame k corner 0 sits at x = k.
respack::Md2Model countingMesh() {
    // The other two vertices stay the same in all frames, so changes in the shown state come from
    // vertex 0 alone.
    respack::Md2Model m = respack::md2SingleTriangle();
    respack::Md2Frame base = m.frames[0];
    m.frames.clear();
    for (uint8_t k = 0; k < 20; ++k) {
        respack::Md2Frame f = base;
        f.vertices[0].x = k;
        m.frames.push_back(f);
    }
    return m;
}

// One call to the listener, with its arguments as they arrived; the fraction is stored by value,
// before the recorder may change it.
struct Step {
    int frame, next;
    float fraction;
    int repeat;
    bool ended;
};

// Logs each call and can step in, through answer and overrideFraction. The model owns it once it
// is set, but the log and the counter belong to the test and must outlive the model, so tests
// declare them first.
class Recorder : public CModelActionListener {
public:
    explicit Recorder(std::vector<Step>* log, int* deaths = nullptr) : m_log(log), m_deaths(deaths) {}
    ~Recorder() override {
        if (m_deaths) ++*m_deaths;
    }
    bool onActionFrame(int frame, int next, float* fraction, int repeat, bool ended) override {
        m_log->push_back({frame, next, *fraction, repeat, ended});
        // A negative override means none. Writing through the pointer hands the model the fraction
        // to show.
        if (overrideFraction >= 0) *fraction = overrideFraction;
        return answer;
    }
    bool answer = true;
    float overrideFraction = -1;

private:
    std::vector<Step>* m_log;
    int* m_deaths;
};

class ModelAnimateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The package file must exist before LoadConfigFile reads it, and the meshes are set up
        // before the models that refer to them by id.
        dir.write("mesh.xml", writeMeshPackages(dir.path(), {{"m", "/res/", 1, {meshItem(1, countingMesh())}}}));
        scene.meshes().setResourceFolder(dir.path());
        ASSERT_TRUE(scene.meshes().LoadConfigFile(dir.file("mesh.xml")));
        respack::ModelSpec cow;
        cow.id = 7;
        cow.name = "cow";
        cow.meshId = 1;
        cow.animate = "true";
        cow.actId = 1;
        // Each action gives an id, its first and last frame, and the milliseconds per frame.
        // Action 5 leaves the time out, and action 6 has the same frame at both ends.
        cow.actions = {{1, 10, 13, 20.0f}, {2, 0, 3, 10.0f}, {3, 0, 4, 100.0f}, {4, 2, 5, 0.0f},
                       {5, 0, 19, std::nullopt}, {6, 5, 5, 30.0f}};
        // Without the animate setting the rock becomes a static model. The ghost below is animated
        // but names mesh 404, which the package does not hold.
        respack::ModelSpec rock;
        rock.id = 8;
        rock.name = "rock";
        rock.meshId = 1;
        respack::ModelSpec ghost;
        ghost.id = 9;
        ghost.name = "ghost";
        ghost.meshId = 404;
        ghost.animate = "true";
        ghost.actions = {{1, 0, 3, 10.0f}};
        TiXmlDocument doc;
        doc.Parse(respack::buildModelXml({{"farm", {cow, rock, ghost}}}).c_str());
        ASSERT_TRUE(scene.models().LoadConfigFile(doc));
    }

    // A node's own copy of a prototype.
    std::unique_ptr<IModel> copyOf(int id) {
        // The scene keeps the prototype; the copy belongs to the caller, so stepping it does not
        // move the prototype's clock.
        IModel* prototype = scene.getModel(id);
        EXPECT_NE(prototype, nullptr);
        return std::unique_ptr<IModel>(prototype ? prototype->Copy() : nullptr);
    }
    std::unique_ptr<CAnimateModel> cow(int action) {
        std::unique_ptr<IModel> m = copyOf(7);
        auto* animated = dynamic_cast<CAnimateModel*>(m.release());
        EXPECT_NE(animated, nullptr);
        // Choosing the action puts the clock at the action's first frame, so each test begins from
        // a known state.
        EXPECT_TRUE(animated->setActionId(action));
        EXPECT_NE(animated->getMesh(), nullptr);
        return std::unique_ptr<CAnimateModel>(animated);
    }
    // Reads the first float of corner 0. As the mesh is shared, the value is meaningful right
    // after this model's own step, before another copy is drawn.
    static float shownX(IModel& m) {
        return static_cast<const float*>(m.getMesh()->getMeshBuffer(0)->getVertices())[0];
    }

    // Members are destroyed in reverse order, so the scene goes first, while the folder with its
    // files still exists.
    TempDir dir;
    ModelSceneManager scene;
};

TEST_F(ModelAnimateTest, SteppingTable) {
    struct Row {
        const char* what;
        int action;
        std::vector<float> steps;
        int frame, next;
        float fraction;
        int repeat;
    };
    // A frame is left only when its time is exceeded, so the time in a frame may equal the full
    // frame time. In action 1, 20 ms stays in frame 10 at fraction 1, while 21 ms is frame 11 at 1
    // / 20. Two steps of 50 ms make 100 ms: four frames on, a loop completed, and frame 10 at
    // fraction 1.
    const Row rows[] = {
        // begin 10, end 13, 20 ms a frame.
        {"half way through the third frame", 1, {50}, 12, 13, 0.5f, 0},
        {"a loop of four frames completes", 1, {50, 50}, 10, 11, 1.0f, 1},
        {"exactly one frame", 1, {20}, 10, 11, 1.0f, 0},
        {"just over one frame", 1, {21}, 11, 12, 0.05f, 0},
        {"end frame shows begin next", 1, {70}, 13, 10, 0.5f, 0},
        {"two loops in small steps", 1, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 5}, 10, 11,
         0.25f, 2},
        // begin 0, end 3, 10 ms: wrap-around inside one step.
        {"wrap inside one step", 2, {55}, 1, 2, 0.5f, 1},
        // begin 0, end 4, 100 ms: steps over 80 ms snap the fraction.
        {"120 ms snaps 0.2 to 0", 3, {120}, 1, 2, 0.0f, 0},
        {"90 ms snaps 0.9 to 1", 3, {90}, 0, 1, 1.0f, 0},
        {"80 ms does not snap", 3, {80}, 0, 1, 0.8f, 0},
        {"a single frame action", 6, {40}, 5, 5, 10.0f / 30.0f, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::unique_ptr<CAnimateModel> m = cow(r.action);
        for (float s : r.steps)
            m->DrawModel(s, 0, nullptr);
        EXPECT_EQ(m->getCurrentFrame(), r.frame);
        EXPECT_EQ(m->getNextFrame(), r.next);
        EXPECT_NEAR(m->getFraction(), r.fraction, 1e-5f);
        EXPECT_EQ(m->getRepeatCounter(), r.repeat);
        // The buffer holds the state between the two frames.
        EXPECT_NEAR(shownX(*m), r.frame + (r.next - r.frame) * r.fraction, 1e-4f);
    }
}

TEST_F(ModelAnimateTest, FrameTimeOfZeroNeverAdvances) {
    // Both ways of having no frame time must behave alike. The fraction is normally time divided
    // by frame time, so zero needs its own treatment to stay at 0.
    for (int action : {4, 5}) { // delta "0", and no delta at all
        SCOPED_TRACE(action);
        std::unique_ptr<CAnimateModel> m = cow(action);
        const int begin = m->getCurrentFrame();
        for (int i = 0; i < 3; ++i)
            m->DrawModel(100, 0, nullptr);
        EXPECT_EQ(m->getCurrentFrame(), begin);
        EXPECT_EQ(m->getFraction(), 0.0f);
        EXPECT_EQ(shownX(*m), static_cast<float>(begin));
    }
}

TEST_F(ModelAnimateTest, HugeStepsCostNothingAndStayInRange) {
    std::unique_ptr<CAnimateModel> m = cow(1);
    // Moving frame by frame would take billions of rounds here, so the number of frames has to be
    // calculated. The last value is close to the largest float, where a careless remainder could
    // turn negative or leave the range of the action.
    for (float step : {1e9f, 3.7e12f, 1e30f, 3.4e38f}) {
        m->DrawModel(step, 0, nullptr);
        EXPECT_GE(m->getCurrentFrame(), 10) << step;
        EXPECT_LE(m->getCurrentFrame(), 13) << step;
        EXPECT_GE(m->getTimeInFrame(), 0.0f);
    }
    // 1e9 ms at 20 ms a frame is a whole number of frames: exactly the begin frame.
    std::unique_ptr<CAnimateModel> exact = cow(1);
    // 50000000 frame times fit exactly, and the last is kept as a full frame, not left. 49999999
    // modulo 4 frames is 3, so the clock stands at 10 + 3.
    exact->DrawModel(1e9f, 0, nullptr);
    EXPECT_EQ(exact->getCurrentFrame(), 13); // 49999999 frames on from 10, time in frame 20
    EXPECT_FLOAT_EQ(exact->getTimeInFrame(), 20.0f);
    // Steps that are no number leave the clock alone.
    const int frame = exact->getCurrentFrame();
    // Once added to the clock, such a value would stay in every later sum, so the step has to be
    // turned away before it is added.
    exact->DrawModel(std::nanf(""), 0, nullptr);
    exact->DrawModel(INFINITY, 0, nullptr);
    EXPECT_EQ(exact->getCurrentFrame(), frame);
    EXPECT_FLOAT_EQ(exact->getTimeInFrame(), 20.0f);
}

TEST_F(ModelAnimateTest, ShowTimeEndsTheActionFromTheFifthStep) {
    std::vector<Step> log;
    std::unique_ptr<CAnimateModel> m = cow(3);
    m->setActionListener(new Recorder(&log));
    m->setShowTime(500);
    for (int i = 0; i < 6; ++i)
        m->DrawModel(100, 0, nullptr);
    // Without the end, one call per step; from the fifth, an extra "ended" call first.
    std::vector<bool> ended;
    for (const Step& s : log)
        ended.push_back(s.ended);
    // Eight calls from six steps: one for each of the first four, then two for the fifth and the
    // sixth, when the total has reached 500 ms. Both calls of such a step carry the flag.
    EXPECT_EQ(ended, (std::vector<bool>{false, false, false, false, true, true, true, true}));
    // The extra call comes before the ordinary one of the fifth step, so it is entry 4 of the log,
    // and it reports next frame 0 at fraction 0.
    EXPECT_EQ(log[4].next, 0);
    EXPECT_EQ(log[4].fraction, 0.0f);
}

TEST_F(ModelAnimateTest, RepeatLimitEndsTheActionAfterItsLoops) {
    std::vector<Step> log;
    std::unique_ptr<CAnimateModel> m = cow(2); // 4 frames of 10 ms
    // The setter and the getter speak of different numbers: this sets how many loops are allowed,
    // while getRepeatCounter tells how many have been completed.
    m->setRepeatCounter(2);
    m->setActionListener(new Recorder(&log));
    // The first step fills frame 0; each further one moves a frame: 9 steps, 2 loops.
    for (int i = 0; i < 9; ++i)
        m->DrawModel(10, 0, nullptr);
    // Eight moves through four frames make two loops. The limit is reached but not yet reported,
    // so all nine calls before it came without the flag.
    EXPECT_EQ(m->getRepeatCounter(), 2);
    for (const Step& s : log)
        EXPECT_FALSE(s.ended);
    // The end is seen at the start of the next step.
    m->DrawModel(10, 0, nullptr);
    EXPECT_TRUE(log.back().ended);
    // setActionId keeps the count but drops the limit.
    ASSERT_TRUE(m->setActionId(1));
    EXPECT_EQ(m->getRepeatCounter(), 2);
    log.clear();
    m->DrawModel(10, 0, nullptr);
    EXPECT_FALSE(log.back().ended);
    // Setting a limit also starts the count of completed loops again, which setActionId did not
    // do.
    m->setRepeatCounter(1);
    EXPECT_EQ(m->getRepeatCounter(), 0);
}

TEST_F(ModelAnimateTest, ListenerCanChangeTheFractionOrStopTheStep) {
    std::vector<Step> log;
    std::unique_ptr<CAnimateModel> m = cow(1);
    auto* listener = new Recorder(&log);
    m->setActionListener(listener);
    listener->overrideFraction = 0.75f;
    // 50 ms would give a fraction of 0.5; the listener's 0.75 is what reaches the buffer.
    m->DrawModel(50, 0, nullptr); // frame 12, next 13
    EXPECT_FLOAT_EQ(shownX(*m), 12.75f);
    listener->answer = false;
    // The clock moves before the listener is asked. 10 ms remained in frame 12, so 20 more lead to
    // frame 13, but the answer false keeps the new state from the mesh and x stays at 12.75.
    m->DrawModel(20, 0, nullptr); // frame 13, but the buffer is not touched
    EXPECT_EQ(m->getCurrentFrame(), 13);
    EXPECT_FLOAT_EQ(shownX(*m), 12.75f);
}

TEST_F(ModelAnimateTest, ListenersAreOwnedByTheModel) {
    std::vector<Step> log;
    int deaths = 0;
    {
        std::unique_ptr<CAnimateModel> m = cow(1);
        m->setActionListener(new Recorder(&log, &deaths));
        m->setActionListener(new Recorder(&log, &deaths));
        // Setting a second listener deletes the first. Removing one deletes it too, and the
        // model's destructor takes care of whichever is still set.
        EXPECT_EQ(deaths, 1);
        m->removeActionListener();
        EXPECT_EQ(deaths, 2);
        m->setActionListener(new Recorder(&log, &deaths));
    }
    EXPECT_EQ(deaths, 3);
}

TEST_F(ModelAnimateTest, NoStepWithoutAnimateOrMesh) {
    std::unique_ptr<CAnimateModel> m = cow(1);
    EXPECT_TRUE(m->setAnimate(false));
    m->DrawModel(50, 0, nullptr);
    EXPECT_EQ(m->getCurrentFrame(), 10);
    // With animation switched off the step is ignored as a whole: the total time, which the show
    // time depends on, does not run on either.
    EXPECT_EQ(m->getTotalTime(), 0.0f);

    std::unique_ptr<IModel> ghost = copyOf(9);
    // A model whose mesh cannot be found must still accept being drawn. It has no mesh to show and
    // answers with an empty box.
    ghost->DrawModel(50, 0, nullptr);
    EXPECT_EQ(ghost->getMesh(), nullptr);
    EXPECT_EQ(ghost->getOBBox(), CBox3d(0, 0, 0, 0, 0, 0));
}

TEST_F(ModelAnimateTest, UnknownActionKeepsTheCurrentOne) {
    std::unique_ptr<CAnimateModel> m = cow(1);
    m->DrawModel(50, 0, nullptr);
    // A refused action changes nothing, neither the id nor the position in the running action,
    // whereas an accepted one starts the clock over at its first frame.
    EXPECT_FALSE(m->setActionId(77));
    EXPECT_EQ(m->getActionId(), 1);
    EXPECT_EQ(m->getCurrentFrame(), 12);
    ASSERT_TRUE(m->setActionId(2));
    EXPECT_EQ(m->getCurrentFrame(), 0);
    EXPECT_EQ(m->getTimeInFrame(), 0.0f);
    EXPECT_EQ(m->getTotalTime(), 0.0f);
}

TEST_F(ModelAnimateTest, CopiesStartTheirPrototypesAction) {
    IModel* prototype = scene.getModel(7);
    ASSERT_NE(prototype, nullptr);
    prototype->setMeshPackage("m");
    prototype->setTextureName("pictures");
    std::unique_ptr<IModel> copy(prototype->Copy());
    auto* animated = dynamic_cast<CAnimateModel*>(copy.get());
    ASSERT_NE(animated, nullptr);
    EXPECT_EQ(copy->getModelId(), 7);
    EXPECT_EQ(copy->getMeshId(), 1);
    EXPECT_TRUE(copy->getAnimate());
    EXPECT_EQ(copy->getActionId(), 1);
    EXPECT_EQ(animated->getCurrentFrame(), 10);
    EXPECT_EQ(copy->getCullFace(), prototype->getCullFace());
    // The package names stay behind; the copy finds its mesh itself.
    EXPECT_EQ(copy->getMeshPackage(), "");
    EXPECT_EQ(copy->getTextureName(), "");
    EXPECT_NE(copy->getMesh(), nullptr);
    // Copies have their own clocks but one mesh between them, so each has to set its state in the
    // buffer again before it is drawn.
    EXPECT_EQ(copy->getMesh(), prototype->getMesh()); // shared mesh
}

TEST_F(ModelAnimateTest, StaticModelsRefuseAnimationCalls) {
    std::unique_ptr<IModel> rock = copyOf(8);
    ASSERT_NE(dynamic_cast<CStaticModel*>(rock.get()), nullptr);
    // These calls belong to the common model interface, so a static model has to accept them
    // without effect and answer as one whose animation is already over.
    rock->setRepeatCounter(3);
    EXPECT_EQ(rock->getRepeatCounter(), 0);
    EXPECT_FALSE(rock->setAnimate(true));
    EXPECT_FALSE(rock->getAnimate());
    EXPECT_FALSE(rock->setActionId(1));
    EXPECT_EQ(rock->getActionId(), -1);
    EXPECT_TRUE(rock->isAnmtEnd());
    int frame = 0;
    ACTION action;
    EXPECT_FALSE(rock->getModelAction(frame, action));
    rock->setShowTime(10);
    rock->setActionListener(nullptr);
    rock->removeActionListener();
    rock->DrawModel(100, 0, nullptr); // no driver: nothing drawn, nothing stepped
    // With no frames to move between, the box is simply that of the mesh.
    EXPECT_EQ(rock->getOBBox(), rock->getMesh()->getBoundingBox());
}

TEST_F(ModelAnimateTest, BoxFollowsTheShownState) {
    std::unique_ptr<CAnimateModel> m = cow(2); // frames 0..3
    // 15 ms at 10 ms a frame: one frame done and 5 ms into the next, so corner 0 is at x = 1.5.
    m->DrawModel(15, 0, nullptr);             // frame 1, half way to 2
    const CBox3d box = m->getOBBox();
    // Corner 0 moves along x with the frame; the other corners reach x 10.
    EXPECT_FLOAT_EQ(box.maxEdge.x, 10.0f);
    EXPECT_FLOAT_EQ(box.minEdge.x, 0.0f);
    EXPECT_FLOAT_EQ(shownX(*m), 1.5f);
}

} // namespace
