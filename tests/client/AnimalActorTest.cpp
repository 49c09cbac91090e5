/*
 * Drives ranch animals frame by frame without a display and checks where they go, what they show
 * and what stops them. The first tests cover the direction table, the random source and the
 * overlap measure; the actor tests then build records in a data pool, let the scene pass place
 * their actors and step those by hand in 16 ms frames. Random draws are scripted where a result
 * depends on them, so states, counters and positions can be stated exactly. The game lock is held
 * throughout, as the frame thread would hold it. The last tests run whole herds and compare the
 * grid's answer about a step with that of a scan over the list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FzClient/AnimalHelper.h"
#include "FzClient/AnimalObj3D.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/AnimalData.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/scene/CAnimateModel.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzCore/scene/CShadowSceneNode.h"
#include "FzCore/scene/IModel.h"
#include "tests/support/RanchScene.h"
#include "tests/support/TestRandom.h"

using GEngine::Animal;
using GEngine::AnimalHelper;
using GEngine::AnimalObj3D;
using GEngine::Vector3df;
using tillora::test::RanchData;
using tillora::test::ScopedRandom;
using tillora::test::SequenceRandom;
namespace ranch = tillora::test::ranch;

namespace {

TEST(AnimalHelperTest, FortyFiveDirectionsEightDegreesApart) {
    EXPECT_FLOAT_EQ(AnimalHelper::sinOf(0), 0.0f);
    EXPECT_FLOAT_EQ(AnimalHelper::cosOf(0), 1.0f);
    // 45 directions of 8 degrees close the circle of 360, with sine on x and cosine on z.
    for (int i = 0; i < AnimalHelper::kDirections; ++i) {
        const double a = i * 8.0 * 3.14159265358979 / 180.0;
        EXPECT_NEAR(AnimalHelper::sinOf(i), std::sin(a), 1e-6) << i;
        EXPECT_NEAR(AnimalHelper::cosOf(i), std::cos(a), 1e-6) << i;
        const Vector3df d = AnimalHelper::direction(i);
        EXPECT_NEAR(d.getLength(), 1.0f, 1e-6f);
        EXPECT_EQ(d.y, 0.0f);
    }
    // Indices wrap both ways. -46 needs 45 added twice to reach 44, so a single correction would
    // not do.
    EXPECT_EQ(AnimalHelper::direction(45), AnimalHelper::direction(0));
    EXPECT_EQ(AnimalHelper::direction(-1), AnimalHelper::direction(44));
    EXPECT_EQ(AnimalHelper::wrap(-46), 44);
}

TEST(AnimalHelperTest, RandomChoicesComeFromTheInstalledSource) {
    // The draws are reduced by the bound: 5 stays 5, 13 becomes 6 for a bound of 7, and 0 stays 0.
    // The fourth call, with a bound of 0, must return before a draw and a division by zero.
    SequenceRandom random({5, 13, 0});
    ScopedRandom use(&random);
    EXPECT_EQ(AnimalHelper::random(7), 5);
    EXPECT_EQ(AnimalHelper::random(7), 6);
    EXPECT_EQ(AnimalHelper::random(7), 0);
    EXPECT_EQ(AnimalHelper::random(0), 0);
    EXPECT_EQ(random.drawn, 3u) << "a bound of 0 draws nothing";
}

TEST(AnimalOverlapTest, SquaresOnTheGround) {
    struct Case {
        Vector3df a;
        float ra;
        Vector3df b;
        float rb;
        float area;
    };
    // The radius is half the side of a square. The overlap along an axis is the sum of the radii
    // less the distance: 20 - 5 = 15 on both axes gives 225. In the last row 90 - 33 = 57 and 90 -
    // 26 = 64, and a side is not capped at the smaller square's width of 60.
    const Case cases[] = {
        {{0, 0, 0}, 10, {0, 0, 0}, 10, 400},
        {{0, 0, 0}, 10, {5, 0, 5}, 10, 225},
        {{0, 0, 0}, 10, {20, 0, 0}, 10, 0},     // touching edges
        {{0, 0, 0}, 10, {21, 0, 0}, 10, 0},     // apart in x
        {{0, 0, 0}, 10, {0, 0, -21}, 10, 0},    // apart in z
        {{0, 50, 0}, 10, {0, -50, 0}, 10, 400}, // height does not count
        {{-3, 0, 4}, 60, {30, 0, 30}, 30, 57 * 64},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(AnimalObj3D::getOverLapped(c.a, c.ra, c.b, c.rb), c.area);
}

// The own ranch of the data pool on a scene manager without a driver, with the
// generated models loaded.
class AnimalActorTest : public ::testing::Test {
protected:
    // The steps depend on each other: the models are loaded into the scene's caches, and the ranch
    // data is built on that scene. If loading fails, data stays null, which TearDown tolerates.
    void SetUp() override {
        scene = new GEngine::CSceneManager(nullptr);
        std::string error;
        ASSERT_TRUE(resources.load(scene, nullptr, &error)) << error;
        data = std::make_unique<RanchData>(scene);
    }
    void TearDown() override {
        // The records and their actors go first, while the scene they hang on still exists.
        data.reset();
        scene->release();
    }
    AnimalObj3D* actorOf(Animal* a) { return RanchData::actor(a); }
    // Advances the actor's model as drawing it in frames of 10 ms would.
    static void playModel(AnimalObj3D* actor, float ms) {
        // The casts make a missing model or mesh a test failure here instead of a null access in
        // the loop.
        auto* model = dynamic_cast<GEngine::CAnimateModel*>(actor->getModel());
        ASSERT_NE(model, nullptr);
        ASSERT_NE(model->getMesh(), nullptr);
        // Time goes in whole steps of 10 ms, rounded up: asking for 41 ms plays 50. Callers add a
        // little to a loop's length so that they end past its boundary and not on it.
        for (float t = 0; t < ms; t += 10.0f) model->AnimateMD2Mesh(10.0f);
    }
    // A leg from p toward direction index i.
    static void aim(AnimalObj3D* actor, const Vector3df& p, int index) {
        // Position and direction come before startLeg, because the leg's goal and distance are
        // worked out from them. rotateAngle takes a change, so the wanted index has the present
        // one subtracted.
        actor->setPosition(p);
        actor->rotateAngle(index - actor->getDirectionIndex(), false);
        actor->startLeg();
    }
    // Gives the icon's id, 0 for no icon and -1 for more than one, so a doubled icon fails any
    // comparison with an expected kind. Ids 1 to 10 are the range searched for icons.
    int iconId(AnimalObj3D* actor) {
        const auto icons = actor->findChildNodeById(1, 10);
        return icons.size() == 1 ? icons.front()->getID() : icons.empty() ? 0 : -1;
    }
    // Null for no ring and also for several, or for a node of another class. A test that expects
    // none therefore has to look at the id range 11 to 15 itself.
    GEngine::CShadowSceneNode* ring(AnimalObj3D* actor) {
        const auto rings = actor->findChildNodeById(11, 15);
        return rings.size() == 1 ? dynamic_cast<GEngine::CShadowSceneNode*>(rings.front()) : nullptr;
    }

    // The suite plays the frame thread, which holds the game lock: taken before
    // SetUp, let go after TearDown.
    GEngine::CAutoLock frameLock{&GEngine::CDataPool::s_critSec};
    // Counted by reference, hence the plain pointer that TearDown gives up with release().
    GEngine::CSceneManager* scene = nullptr;
    tillora::test::RanchResources resources;
    std::unique_ptr<RanchData> data;
};

TEST_F(AnimalActorTest, EveryRecordGetsAnActorThatTheScenePassPlaces) {
    // The actor exists as soon as the record is added, but without a parent. It is place() that
    // gives it the model, the position and its spot under the scene's root.
    Animal* cow = data->add(1, ranch::kCow, 3);
    AnimalObj3D* actor = actorOf(cow);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->getOwner(), cow);
    EXPECT_EQ(actor->getParent(), nullptr) << "made off the scene";
    EXPECT_EQ(actor->getState(), AnimalObj3D::STATE_NEW);
    EXPECT_EQ(actor->getActionId(), AnimalObj3D::ACTION_WALK);
    data->place();
    EXPECT_FALSE(cow->bPlacePending);
    EXPECT_EQ(actor->getParent(), scene->getRootSceneNode());
    // The scene node carries the record's id, which is how the scene finds the actor by animal.
    EXPECT_EQ(actor->getID(), 1);
    EXPECT_EQ(scene->getSceneNodeById(1), actor);
    ASSERT_NE(actor->getModel(), nullptr);
    EXPECT_EQ(actor->getModel()->getModelId(), ranch::kCowGrownModel);
    EXPECT_EQ(cow->nModelId, ranch::kCowGrownModel);
    EXPECT_FLOAT_EQ(actor->getPosition().y, ranch::kPosY1) << "stands at the model's first height";

    // Removing the record takes its actor off the scene.
    data->animals().eraseActiveAnimalById(1, true);
    EXPECT_EQ(scene->getSceneNodeById(1), nullptr);
}

TEST_F(AnimalActorTest, StartPlacesSpreadAroundTheCentre) {
    for (uint32_t id = 1; id <= 3; ++id) data->add(id, ranch::kCow, 3);
    data->place();
    // The three share the circle evenly: 45 / 3 = 15 indices apart, or 120 degrees. Each starts
    // 300 from the centre and heads outward to 520, which is 550 less the radius of 30, so the leg
    // is 220 long.
    for (int k = 0; k < 3; ++k) {
        AnimalObj3D* actor = actorOf(data->animals().valueActiveAnimalByIndex(k));
        EXPECT_EQ(actor->getDirectionIndex(), k * 15);
        const Vector3df d = AnimalHelper::direction(k * 15);
        EXPECT_TRUE(actor->getPosition().equals(Vector3df(d.x * 300, ranch::kPosY1, d.z * 300), 1e-3f));
        EXPECT_TRUE(actor->getGoal().equals(Vector3df(d.x * 520, ranch::kPosY1, d.z * 520), 1e-3f))
            << "550 less the radius";
        EXPECT_NEAR(actor->getDistance(), 220, 1e-3f);
        EXPECT_TRUE(actor->getDirection().equals(d, 1e-5f));
        EXPECT_FLOAT_EQ(actor->getTravelled(), 0);
    }
}

TEST_F(AnimalActorTest, FiftyAnimalsAllStartInDirectionZero) {
    for (uint32_t id = 1; id <= 50; ++id) data->add(id, ranch::kCow, 3);
    data->place();
    // The spacing is a whole-number division, and 45 / 50 gives 0, so every index times the
    // spacing is 0 and the whole herd starts on one spot.
    for (int k = 0; k < 50; ++k)
        EXPECT_EQ(actorOf(data->animals().valueActiveAnimalByIndex(k))->getDirectionIndex(), 0) << k;
}

TEST_F(AnimalActorTest, FirstStageAnimalsAreNotPlacedButPetsAre) {
    Animal* baby = data->add(1, ranch::kCow, 1);
    Animal* pet = data->addPet(2, ranch::kCow);
    // A pet in the same stage as the baby, so that being a pet is the one difference left.
    pet->uCurSeason = 1;
    EXPECT_FALSE(actorOf(baby)->initStartPos());
    EXPECT_EQ(actorOf(baby)->getPosition(), Vector3df(0, 0, 0));
    EXPECT_TRUE(actorOf(pet)->initStartPos());
    // Empties the list so that the lone animal below is the only one in it, and leaves it empty
    // once that one is taken out.
    data->animals().clearActiveAniml();
    Animal* lone = data->add(3, ranch::kCow, 3);
    // Passing false and then calling release() leaves the record and its actor alive and in the
    // test's hands, which is why it is deleted by hand below.
    data->animals().eraseActiveAnimalById(3, false).release();
    EXPECT_FALSE(actorOf(lone)->initStartPos()) << "the shown ranch has no active animals";
    delete lone;
}

TEST_F(AnimalActorTest, ModelChoiceByKindAndGrowthStage) {
    struct Case {
        uint32_t stage;
        int wait;
        bool pet;
        int model;
    };
    // Stage 2 shows the young model, and so does stage 3 while the animal still waits. A pet shows
    // the grown model already in stage 2, and a stage past the last one falls back on the grown
    // model.
    const Case cases[] = {
        {2, 0, false, ranch::kCowYoungModel},
        {3, 1, false, ranch::kCowYoungModel},
        {3, 0, false, ranch::kCowGrownModel},
        {4, 0, false, ranch::kCowGrownModel},  // past its last stage
        {2, 0, true, ranch::kCowGrownModel},
    };
    uint32_t id = 1;
    for (const Case& c : cases) {
        Animal* a = c.pet ? data->addPet(id, ranch::kCow) : data->add(id, ranch::kCow, c.stage);
        // Set for both kinds, as addPet takes no stage.
        a->uCurSeason = c.stage;
        a->uWait = c.wait;
        a->autoSetModelId();
        AnimalObj3D* actor = actorOf(a);
        ASSERT_NE(actor->getModel(), nullptr) << id;
        EXPECT_EQ(actor->getModel()->getModelId(), c.model) << id;
        EXPECT_EQ(a->nModelId, c.model) << id;
        EXPECT_EQ(actor->getScale(), Vector3df(1, 1, 1));
        // A fresh id for each row, so every case has a record and an actor of its own with no
        // model from before.
        ++id;
    }
}

TEST_F(AnimalActorTest, FirstStageKeepsItsModel) {
    Animal* a = data->add(1, ranch::kCow, 2);
    a->autoSetModelId();
    // Going back to the first stage chooses no model and takes none away, so the young one stays.
    // The second animal shows the other side of the rule: with nothing chosen earlier it has no
    // model at all.
    a->uCurSeason = 1;
    a->autoSetModelId();
    EXPECT_EQ(actorOf(a)->getModel()->getModelId(), ranch::kCowYoungModel);
    Animal* fresh = data->add(2, ranch::kCow, 1);
    fresh->autoSetModelId();
    EXPECT_EQ(actorOf(fresh)->getModel(), nullptr) << "never given one";
}

TEST_F(AnimalActorTest, RingsBySexAndLigation) {
    struct Case {
        bool male;
        int ligated;
        uint32_t stage;
        bool pet;
        int ring;  // 0: none
        float size;
        int spin;
    };
    // A grown animal's ring has size 80 and a young one's 50. Ligation removes the ring whatever
    // the stage, and a pet gets its own larger, turning ring although the last row's animal is
    // male.
    const Case cases[] = {
        {true, 0, 3, false, AnimalObj3D::kMaleRing, 80, 0},
        {false, 0, 3, false, AnimalObj3D::kFemaleRing, 80, 0},
        {false, 0, 2, false, AnimalObj3D::kFemaleRing, 50, 0},
        {false, 1, 3, false, 0, 0, 0},
        {true, 0, 3, true, AnimalObj3D::kPetRing, 128, 1},
    };
    uint32_t id = 1;
    for (const Case& c : cases) {
        Animal* a = c.pet ? data->addPet(id, ranch::kCow) : data->add(id, ranch::kCow, c.stage, c.male);
        a->uLigation = c.ligated;
        AnimalObj3D* actor = actorOf(a);
        // The old ring has to be replaced, not joined by a second one. In the ligated row it must
        // go without a successor.
        actor->addShadow(AnimalObj3D::kMaleRing, 1);  // a ring from before
        a->autoSetModelId();
        GEngine::CShadowSceneNode* r = ring(actor);
        if (c.ring == 0) {
            EXPECT_EQ(r, nullptr) << id;
            // ring() also gives null for two rings, so the empty id range is checked as well.
            EXPECT_TRUE(actor->findChildNodeById(11, 15).empty()) << id;
        } else {
            ASSERT_NE(r, nullptr) << id;
            EXPECT_EQ(r->getID(), c.ring) << id;
            // Written with the same operations in the same order to allow an exact comparison. A
            // size of 80 gives 160 / 6, about 26.7.
            EXPECT_EQ(r->getBoundingBox().maxEdge.x, (c.size + c.size) / 6) << id;
            EXPECT_EQ(r->getSpin(), c.spin) << id;
            EXPECT_EQ(r->getPosition(), Vector3df(0, ranch::kPosY2, 0));
        }
        ++id;
    }
}

TEST_F(AnimalActorTest, UnknownKindShowsTheStandInModelAndNeverCrashes) {
    Animal* stray = data->add(1, 4242, 3);
    // With no kind found for the id, the record's pointer is null, and every path that reads the
    // kind has to cope with that.
    ASSERT_EQ(stray->pKind, nullptr);
    Animal* cow = data->add(2, ranch::kCow, 3);
    data->place();
    AnimalObj3D* actor = actorOf(stray);
    ASSERT_NE(actor->getModel(), nullptr);
    EXPECT_EQ(actor->getModel()->getModelId(), ranch::kCowGrownModel) << "the first kind of the collection";
    EXPECT_TRUE(actor->findChildNodeById(1, 10).empty()) << "no icon without a kind";
    stray->uHunger = 1;
    stray->updateBillBoard();
    EXPECT_GT(actor->getMoveSpeed(), 0.0f);
    // Both animals step in turn, so the one without a kind is tried as a mover and also as an
    // obstacle to the cow.
    for (int i = 0; i < 50; ++i) {
        actor->OnAnimate(16, nullptr);
        actorOf(cow)->OnAnimate(16, nullptr);
    }
    EXPECT_NE(actor->getPosition(), Vector3df(0, 0, 0));
}

TEST_F(AnimalActorTest, MissingModelFallsBackToTheStandIn) {
    // The generated models hold no grown sheep, so the choice fails and the first kind's grown
    // model stands in.
    Animal* sheep = data->add(1, ranch::kSheep, 3);
    sheep->autoSetModelId();
    AnimalObj3D* actor = actorOf(sheep);
    ASSERT_NE(actor->getModel(), nullptr);
    EXPECT_EQ(actor->getModel()->getModelId(), ranch::kCowGrownModel);
    // The record notes the model really shown, not the one that was looked for.
    EXPECT_EQ(sheep->nModelId, ranch::kCowGrownModel);
    // Its young model exists.
    sheep->uCurSeason = 2;
    sheep->autoSetModelId();
    EXPECT_EQ(actor->getModel()->getModelId(), ranch::kSheepYoungModel);
}

TEST_F(AnimalActorTest, NoModelAtAllLeavesTheActorBare) {
    // A scene whose caches hold nothing.
    auto* empty = new GEngine::CSceneManager(nullptr);
    Animal* a = data->add(1, ranch::kCow, 3);
    // A second actor for the same record, made on the empty scene. The record's own actor belongs
    // to the fixture's scene, where models would be found.
    AnimalObj3D bare(empty, a);
    bare.autoSetModel();
    EXPECT_EQ(bare.getModel(), nullptr);
    EXPECT_TRUE(bare.findChildNodeById(11, 15).empty()) << "nothing more happens without a model";
    EXPECT_EQ(bare.getRepeatCount(), 0);
    // Neither the icon nor a frame may rely on a model being there.
    bare.UpdateBillBoard();
    bare.OnAnimate(16, nullptr);
    empty->release();
}

TEST_F(AnimalActorTest, SpeedFollowsTheAnimalsState) {
    struct Case {
        const char* name;
        int hungry, bear, wait, heat;
        float factor;
    };
    // Hunger, bearing and waiting each quarter the speed and heat multiplies it by four. They do
    // not combine: hungry and in heat gives 0.25, not 0.25 x 4 = 1.
    const Case cases[] = {
        {"plain", 0, 0, 0, 0, 1.0f},    {"hungry", 1, 0, 0, 0, 0.25f}, {"bearing", 0, 1, 0, 0, 0.25f},
        {"waiting", 0, 0, 1, 0, 0.25f}, {"in heat", 0, 0, 0, 1, 4.0f}, {"hungry in heat", 1, 0, 0, 1, 0.25f},
    };
    Animal* a = data->add(1, ranch::kCow, 3);
    a->autoSetModelId();
    for (const Case& c : cases) {
        // All four are written for each row, so nothing carries over on the shared animal.
        a->uHunger = c.hungry;
        a->uBear = c.bear;
        a->uWait = c.wait;
        a->uNeedSex = c.heat;
        EXPECT_FLOAT_EQ(actorOf(a)->getMoveSpeed(), ranch::kSpeed * c.factor) << c.name;
    }
    Animal* pet = data->addPet(2, ranch::kCow);
    pet->autoSetModelId();
    pet->uHunger = 1;  // not read for a pet
    EXPECT_FLOAT_EQ(actorOf(pet)->getMoveSpeed(), ranch::kSpeed);
    pet->getPet()->uPetSleep = 1;
    EXPECT_FLOAT_EQ(actorOf(pet)->getMoveSpeed(), ranch::kSpeed * 0.5f);
    // Woken first, so that the half speed below comes from the lack of health alone.
    pet->getPet()->uPetSleep = 0;
    pet->getPet()->uPetHP = 0;
    EXPECT_FLOAT_EQ(actorOf(pet)->getMoveSpeed(), ranch::kSpeed * 0.5f);
}

TEST_F(AnimalActorTest, StateIconFirstMatchWins) {
    struct Case {
        const char* name;
        uint32_t stage;
        int hungry, wait, bear, sick, heat;
        uint32_t feed;
        int icon;  // 0 none
    };
    // Down the table the flag that won is switched off and the next one takes over: past the last
    // stage, hungry, waiting, bearing, sick, in heat, and finally the feed. The last row shows
    // that hunger counts only as exactly 1.
    const Case cases[] = {
        {"past its last stage", 4, 1, 1, 1, 1, 1, 10926, GEngine::BILLBOARD_MATURE},
        {"hungry", 3, 1, 1, 1, 1, 1, 10926, GEngine::BILLBOARD_HUNGRY},
        {"waiting", 3, 0, 1, 1, 1, 1, 0, GEngine::BILLBOARD_WAIT},
        {"bearing", 3, 0, 0, 1, 1, 1, 0, GEngine::BILLBOARD_BEAR},
        {"sick", 3, 0, 0, 0, 1, 1, 0, GEngine::BILLBOARD_SICK},
        {"in heat", 3, 0, 0, 0, 0, 1, 0, GEngine::BILLBOARD_HEAT},
        {"pictured feed", 3, 0, 0, 0, 0, 0, 10926, GEngine::BILLBOARD_FEED},
        {"other feed", 3, 0, 0, 0, 0, 0, 5000, GEngine::BILLBOARD_FEED},
        {"nothing", 3, 0, 0, 0, 0, 0, 0, 0},
        {"hungry as 2", 3, 2, 0, 0, 0, 0, 0, 0},
    };
    Animal* a = data->add(1, ranch::kCow, 3);
    a->autoSetModelId();
    AnimalObj3D* actor = actorOf(a);
    // One actor serves the whole table, so each update must also replace or remove the icon left
    // by the row before.
    for (const Case& c : cases) {
        a->uCurSeason = c.stage;
        a->uHunger = c.hungry;
        a->uWait = c.wait;
        a->uBear = c.bear;
        a->uSick = c.sick;
        a->uNeedSex = c.heat;
        a->uFeedID = c.feed;
        a->updateBillBoard();
        EXPECT_EQ(iconId(actor), c.icon) << c.name;
        if (c.icon) {
            const auto icon = actor->findChildNodeById(1, 10).front();
            EXPECT_EQ(icon->getPosition(), Vector3df(0, ranch::kPosY3, 0));
            EXPECT_FALSE(icon->getPickable());
        }
    }
}

TEST_F(AnimalActorTest, PetIconOnlyWhileResting) {
    Animal* pet = data->addPet(1, ranch::kCow);
    // Hunger by itself shows nothing on a pet. The same icon appears once its health is 0.
    pet->uHunger = 1;
    pet->updateBillBoard();
    EXPECT_EQ(iconId(actorOf(pet)), 0);
    pet->getPet()->uPetHP = 0;
    pet->updateBillBoard();
    EXPECT_EQ(iconId(actorOf(pet)), GEngine::BILLBOARD_HUNGRY);
}

TEST_F(AnimalActorTest, BillboardKindOneAndCrowdedIconsChangeNothing) {
    Animal* a = data->add(1, ranch::kCow, 3);
    AnimalObj3D* actor = actorOf(a);
    // BILLBOARD_NONE makes no icon node, whatever picture is passed with it.
    actor->setBillBoard(GEngine::BILLBOARD_NONE, 8053, "");
    EXPECT_TRUE(actor->findChildNodeById(1, 10).empty());
    actor->setBillBoard(GEngine::BILLBOARD_SICK, 8056, "");
    actor->setBillBoard(GEngine::BILLBOARD_HEAT, 8057, "");
    EXPECT_EQ(iconId(actor), GEngine::BILLBOARD_HEAT) << "the one icon is reused";
    // A second node with an id inside the icon range is added by hand, which setBillBoard would
    // not do itself, as it reuses the one it finds.
    auto* extra = scene->createBillBoardSceneNode(GEngine::CDimension2d<float>(48, 48));
    extra->setID(5);
    actor->addChild(extra);
    // With two candidates there is no telling which one to reuse, so neither changes and no third
    // is added.
    actor->setBillBoard(GEngine::BILLBOARD_WAIT, 8054, "");
    std::vector<int> ids;
    for (auto* n : actor->findChildNodeById(1, 10)) ids.push_back(n->getID());
    EXPECT_EQ(ids, (std::vector<int>{GEngine::BILLBOARD_HEAT, 5})) << "two icons: left alone";
    // Clearing goes by the id range and so takes the node added by hand as well.
    actor->clearBillBoard();
    EXPECT_TRUE(actor->findChildNodeById(1, 10).empty());
}

TEST_F(AnimalActorTest, WalksItsLegArrivesPlaysAndTurns) {
    // The 3 shows up later as the random part of the turn counter.
    SequenceRandom random({3});
    ScopedRandom use(&random);
    Animal* a = data->add(1, ranch::kCow, 3);
    data->place();
    AnimalObj3D* actor = actorOf(a);
    const Vector3df start = actor->getPosition();
    // A new actor spends its first frame on the change to walking, so movement starts with the
    // second.
    actor->CaculateOffset(16, nullptr);
    EXPECT_EQ(actor->getState(), AnimalObj3D::STATE_WALKING);
    EXPECT_EQ(actor->getPosition(), start) << "the first frame only starts walking";
    actor->CaculateOffset(16, nullptr);
    EXPECT_TRUE(actor->getPosition().equals(start + actor->getDirection() * 1.6f, 1e-3f));
    // Counts the milliseconds walked, 16 after one step, and not the 1.6 units covered.
    EXPECT_FLOAT_EQ(actor->getTravelled(), 16);
    EXPECT_EQ(actor->getLastStep(), actor->getPosition());
    int frames = 0;
    // The limit of 1000 ends the loop should the actor never arrive; the count after it then
    // fails.
    while (actor->getState() == AnimalObj3D::STATE_WALKING && frames < 1000) {
        actor->CaculateOffset(16, nullptr);
        ++frames;
    }
    // 220 units at 1.6 a frame.
    EXPECT_EQ(frames, 138);
    EXPECT_EQ(actor->getState(), AnimalObj3D::STATE_ARRIVED);
    EXPECT_FLOAT_EQ(actor->getPosition().x, actor->getGoal().x);
    EXPECT_FLOAT_EQ(actor->getPosition().z, actor->getGoal().z);
    // Arriving takes a frame of its own, and the next one starts the arrival action with its loop
    // count at zero.
    actor->CaculateOffset(16, nullptr);
    EXPECT_EQ(actor->getState(), AnimalObj3D::STATE_ARRIVAL_ACTION);
    EXPECT_EQ(actor->getActionId(), AnimalObj3D::ACTION_ARRIVE);
    EXPECT_EQ(actor->getRepeatCount(), 0);
    actor->CaculateOffset(16, nullptr);
    EXPECT_EQ(actor->getState(), AnimalObj3D::STATE_ARRIVAL_ACTION) << "waits for two loops";
    // Two loops of two frames each, and a little more to get past the end of the second. The actor
    // leaves the action at its next step and not by itself while the model plays.
    playModel(actor, 4 * ranch::kFrameMs + 1);
    EXPECT_GT(actor->getRepeatCount(), 1);
    actor->CaculateOffset(16, nullptr);
    EXPECT_EQ(actor->getState(), AnimalObj3D::STATE_TURNING);
    EXPECT_EQ(actor->getActionId(), AnimalObj3D::ACTION_WALK);
    // A fixed 6 plus the draw of 3, so nine turns follow.
    EXPECT_EQ(actor->getCounter(), 6 + 3);
    // A turn step every 30 ms while the counter lasts, then a new leg.
    const int index = actor->getDirectionIndex();
    // Two frames of 16 ms make 32, enough for one turn step of 30. The ninth step uses up the
    // counter, and the tenth pass finds it at 0 and starts the new leg. The index is taken modulo
    // 45 since the turning may cross from 44 to 0.
    for (int turn = 1; turn <= 10; ++turn) {
        actor->CaculateOffset(16, nullptr);
        actor->CaculateOffset(16, nullptr);
        if (turn <= 9) {
            EXPECT_EQ(actor->getDirectionIndex(), (index + turn) % 45) << turn;
            EXPECT_EQ(actor->getState(), AnimalObj3D::STATE_TURNING);
        }
    }
    EXPECT_EQ(actor->getState(), AnimalObj3D::STATE_WALKING);
    EXPECT_EQ(actor->getCounter(), 0);
    const Vector3df toGoal = actor->getGoal() - actor->getPosition();
    // The leg's length is measured on the ground; a difference in height is left out.
    EXPECT_NEAR(actor->getDistance(), Vector3df(toGoal.x, 0, toGoal.z).getLength(), 1e-3f);
}

TEST_F(AnimalActorTest, RefusedStepTurnsStopsOrPausesByTheDraw) {
    struct Case {
        uint32_t draw, second;
        int state, counter;
    };
    // The first draw picks what happens: 0 and 3 turn, 4 stops the leg as if arrived, 5 and 6
    // pause. When turning or pausing the counter is 2 plus the second draw, so {3, 2} gives 4 and
    // {6, 3} gives 5. The -1 marks the row where the counter is not compared.
    const Case cases[] = {
        {0, 0, AnimalObj3D::STATE_TURNING, 2}, {3, 2, AnimalObj3D::STATE_TURNING, 4},
        {4, 9, AnimalObj3D::STATE_ARRIVED, -1}, {5, 1, AnimalObj3D::STATE_PAUSING, 3},
        {6, 3, AnimalObj3D::STATE_PAUSING, 5},
    };
    for (const Case& c : cases) {
        SequenceRandom random({c.draw, c.second});
        ScopedRandom use(&random);
        // A new, single animal for each row, so that nothing but the totem can refuse the step.
        data->animals().clearActiveAniml();
        Animal* a = data->add(1, ranch::kCow, 3);
        data->place();
        AnimalObj3D* actor = actorOf(a);
        // Heading straight into the totem from its edge.
        aim(actor, Vector3df(0, ranch::kPosY1, -91), 0);
        // This frame merely starts the walk. The step into the totem is tried, and refused, in the
        // one after it.
        actor->CaculateOffset(16, nullptr);
        const Vector3df before = actor->getPosition();
        actor->CaculateOffset(16, nullptr);
        EXPECT_EQ(actor->getPosition(), before) << c.draw;
        EXPECT_EQ(actor->getState(), c.state) << c.draw;
        if (c.counter >= 0) {
            EXPECT_EQ(actor->getCounter(), c.counter) << c.draw;
        }
        // The refused place becomes the start of whatever comes next.
        EXPECT_EQ(actor->getStart(), before);
    }
}

TEST_F(AnimalActorTest, PauseWaitsItsFramesThenWalksOn) {
    SequenceRandom random({5, 0});  // pause of 2 frames
    ScopedRandom use(&random);
    Animal* a = data->add(1, ranch::kCow, 3);
    data->place();
    AnimalObj3D* actor = actorOf(a);
    // One animal facing the totem again; the refusal is what brings it to the pause.
    aim(actor, Vector3df(0, ranch::kPosY1, -91), 0);
    actor->CaculateOffset(16, nullptr);
    actor->CaculateOffset(16, nullptr);
    ASSERT_EQ(actor->getState(), AnimalObj3D::STATE_PAUSING);
    // The counter of 2 lasts for this frame and the next, and the second of them already changes
    // the state back to walking.
    actor->CaculateOffset(16, nullptr);
    EXPECT_EQ(actor->getState(), AnimalObj3D::STATE_PAUSING);
    actor->CaculateOffset(16, nullptr);
    EXPECT_EQ(actor->getState(), AnimalObj3D::STATE_WALKING);
    EXPECT_TRUE(actor->getGoal().equals(Vector3df(0, ranch::kPosY1, 520), 1e-3f)) << "the same goal";
}

TEST_F(AnimalActorTest, TotemBlocksStepsInAndLetsStepsOut) {
    Animal* a = data->add(1, ranch::kCow, 3);
    data->place();
    AnimalObj3D* actor = actorOf(a);
    // At this distance from the centre the two squares just touch, so the overlap is 0 and the
    // place is free.
    const float reach = AnimalObj3D::kTotemRadius + ranch::kRadius;
    // The arguments are the next place and then the present one. A step is allowed when the next
    // place overlaps nothing, or when it overlaps less than the present one does. That lets an
    // actor already inside get out, while standing still, with an equal overlap, is refused.
    EXPECT_TRUE(actor->tryNextStep(Vector3df(0, 0, -reach - 1), Vector3df(0, 0, -reach - 2)));
    EXPECT_TRUE(actor->tryNextStep(Vector3df(0, 0, -reach), Vector3df(0, 0, -reach - 1))) << "edges touch";
    EXPECT_FALSE(actor->tryNextStep(Vector3df(0, 0, -reach + 1), Vector3df(0, 0, -reach)));
    EXPECT_FALSE(actor->tryNextStep(Vector3df(0, 0, -50), Vector3df(0, 0, -50))) << "standing still inside";
    EXPECT_TRUE(actor->tryNextStep(Vector3df(0, 0, -51), Vector3df(0, 0, -50))) << "moving out is allowed";
    // The distance along z stays the same, but moving 10 along x narrows the shared area, so it
    // counts as getting out.
    EXPECT_TRUE(actor->tryNextStep(Vector3df(10, 0, -50), Vector3df(0, 0, -50))) << "sliding along lessens it too";
    EXPECT_FALSE(actor->tryNextStep(Vector3df(0, 0, -49), Vector3df(0, 0, -50)));
}

TEST_F(AnimalActorTest, OtherAnimalsBlockByTheirPlaceOrTheirLastStep) {
    Animal* first = data->add(1, ranch::kCow, 3);
    Animal* second = data->add(2, ranch::kCow, 3);
    Animal* third = data->add(3, ranch::kCow, 3);
    data->place();
    AnimalObj3D* one = actorOf(first);
    AnimalObj3D* two = actorOf(second);
    AnimalObj3D* three = actorOf(third);
    // Put far away, so that only the first two can be in each other's way.
    three->setPosition(Vector3df(400, ranch::kPosY1, 400));
    const Vector3df here(0, 0, 300);
    // One ahead of the second in the list, standing (state 1) at 61 away.
    one->setPosition(Vector3df(0, ranch::kPosY1, 361));
    EXPECT_TRUE(two->tryNextStep(here + Vector3df(0, 0, 0.5f), here));
    // The radii add up to 60. From 61 apart a step of 0.5 leaves 60.5 and is free; a step of 2
    // leaves 59 and would overlap.
    EXPECT_FALSE(two->tryNextStep(here + Vector3df(0, 0, 2), here));
    // Walking: its last step counts for the next place.
    one->CaculateOffset(16, nullptr);
    ASSERT_EQ(one->getState(), AnimalObj3D::STATE_WALKING);
    // The actor's own setter also writes its last step. The setter of the base class, called next
    // by its qualified name, moves the position alone, which pulls the two apart to show which one
    // is read.
    one->setPosition(Vector3df(0, ranch::kPosY1, 361));
    // The last step stays where the position was set; move the position away.
    one->GEngine::CObject3D::setPosition(Vector3df(300, ranch::kPosY1, 300));
    EXPECT_FALSE(two->tryNextStep(here + Vector3df(0, 0, 2), here)) << "its last step is in the way";
    // For the first, the second is behind it in the list: its place counts.
    two->setPosition(Vector3df(0, ranch::kPosY1, 300));
    // From 361 to 359 with the other at 300: 61 apart becomes 59, so the step is refused.
    EXPECT_FALSE(one->tryNextStep(Vector3df(0, 0, 359), Vector3df(0, 0, 361)));
    // Overlapping already: moving apart is allowed, closer is not.
    EXPECT_TRUE(one->tryNextStep(Vector3df(0, 0, 330), Vector3df(0, 0, 320)));
    // Both places overlap the other one at 300. Going from 20 to 10 away enlarges the overlap,
    // while the step before it, from 20 to 30, lessened it.
    EXPECT_FALSE(one->tryNextStep(Vector3df(0, 0, 310), Vector3df(0, 0, 320)));
}

TEST_F(AnimalActorTest, AnimalWithoutActorOrOffTheRanchIsNoObstacle) {
    Animal* first = data->add(1, ranch::kCow, 3);
    Animal* second = data->add(2, ranch::kCow, 3);
    data->place();
    AnimalObj3D* two = actorOf(second);
    actorOf(first)->setPosition(Vector3df(0, ranch::kPosY1, 300));
    // The record stays in the list with no actor, so the search for obstacles has to skip it. The
    // step tested next ends exactly where that actor stood.
    first->removeObject3D();
    EXPECT_TRUE(two->tryNextStep(Vector3df(0, 0, 300), Vector3df(0, 0, 200)));
    // This one has an actor, but the actor has no parent in the scene, which is enough for it not
    // to count.
    Animal* third = data->add(3, ranch::kCow, 3);  // never placed on the scene
    actorOf(third)->setPosition(Vector3df(0, 0, 300));
    EXPECT_TRUE(two->tryNextStep(Vector3df(0, 0, 300), Vector3df(0, 0, 200)));
}

TEST_F(AnimalActorTest, PresentingHoldsStillThenWalksOn) {
    Animal* a = data->add(1, ranch::kCow, 3);
    // Sickness gives the actor an icon, which the test needs to see removed and brought back.
    a->uSick = 1;
    data->place();
    AnimalObj3D* actor = actorOf(a);
    actor->CaculateOffset(16, nullptr);
    actor->CaculateOffset(16, nullptr);
    ASSERT_EQ(actor->getState(), AnimalObj3D::STATE_WALKING);
    ASSERT_EQ(iconId(actor), GEngine::BILLBOARD_SICK);
    Vector3df camera(1200, 450, 0);
    // Presenting is a flag added to the turning state, so once it is dropped the actor goes on
    // turning and then walks. The camera's height of 450 must not tilt the animal: the expected
    // angle is worked out with the camera lowered to the animal's own height.
    actor->demoAnimal(camera);
    EXPECT_EQ(actor->getState(), AnimalObj3D::STATE_TURNING | AnimalObj3D::STATE_PRESENTING);
    EXPECT_EQ(actor->getActionId(), AnimalObj3D::ACTION_PRESENT);
    EXPECT_EQ(iconId(actor), 0) << "the icon goes while presenting";
    EXPECT_NEAR(actor->getRotation().y, (actor->getPosition() - Vector3df(1200, ranch::kPosY1, 0)).getHorizontalAngle().y,
                1e-3f);
    const Vector3df held = actor->getPosition();
    // Frames alone do not end it. The model's loops do, and the model is not played until after
    // this loop.
    for (int i = 0; i < 10; ++i) actor->CaculateOffset(16, nullptr);
    EXPECT_EQ(actor->getPosition(), held);
    playModel(actor, 8 * ranch::kFrameMs + 1);
    actor->CaculateOffset(16, nullptr);
    EXPECT_EQ(actor->getState(), AnimalObj3D::STATE_TURNING);
    EXPECT_EQ(actor->getActionId(), AnimalObj3D::ACTION_WALK);
    EXPECT_EQ(iconId(actor), GEngine::BILLBOARD_SICK) << "the icon comes back";
    // The remaining turn is short: three frames of 16 ms are enough to be walking again.
    for (int i = 0; i < 3; ++i) actor->CaculateOffset(16, nullptr);
    EXPECT_EQ(actor->getState(), AnimalObj3D::STATE_WALKING);
}

TEST_F(AnimalActorTest, NonWalkingActionsPlayTwiceFromZero) {
    Animal* a = data->add(1, ranch::kCow, 3);
    a->autoSetModelId();
    AnimalObj3D* actor = actorOf(a);
    // Ten frames are five loops of two, which shows that the walk has no end after two.
    playModel(actor, 10 * ranch::kFrameMs);
    EXPECT_GT(actor->getRepeatCount(), 2) << "walking loops without end";
    // Changing the action sets the count back, or loops of the walk would be taken for loops of
    // the new action.
    actor->setActionId(AnimalObj3D::ACTION_ARRIVE);
    EXPECT_EQ(actor->getRepeatCount(), 0);
    // Two frames a loop.
    playModel(actor, 2 * ranch::kFrameMs + 5);
    EXPECT_EQ(actor->getRepeatCount(), 1);
    playModel(actor, 2 * ranch::kFrameMs);
    EXPECT_EQ(actor->getRepeatCount(), 2);
}

TEST_F(AnimalActorTest, SteppedActorSkipsItsOwnStepOnce) {
    Animal* a = data->add(1, ranch::kCow, 3);
    data->place();
    AnimalObj3D* actor = actorOf(a);
    // Two frames, since the first one only starts the walk. From here on a frame without the flag
    // moves the actor.
    actor->OnAnimate(16, nullptr);
    actor->OnAnimate(16, nullptr);
    const Vector3df p = actor->getPosition();
    // Says that this frame's step has been taken elsewhere. The next OnAnimate leaves the step out
    // and clears the flag, so it holds for a single frame.
    actor->setStepped(true);
    actor->OnAnimate(16, nullptr);
    EXPECT_EQ(actor->getPosition(), p);
    EXPECT_FALSE(actor->isStepped());
    actor->OnAnimate(16, nullptr);
    EXPECT_NE(actor->getPosition(), p);
}

TEST_F(AnimalActorTest, ModelWithoutTheArrivalActionDoesNotStall) {
    // A model without actions: the arrival and presentation are over at once.
    Animal* a = data->add(1, ranch::kCow, 3);
    data->place();
    AnimalObj3D* actor = actorOf(a);
    // Remembered before it is taken off the actor, as the test has to release it itself
    // afterwards.
    GEngine::IModel* old = actor->getModel();
    actor->setModel(nullptr);
    old->release();
    actor->setActionId(AnimalObj3D::ACTION_ARRIVE);
    Vector3df at(0, 0, 0);
    actor->demoAnimal(at);
    actor->CaculateOffset(16, nullptr);
    // The presentation normally waits for the model's loops. Without a model none will come, so a
    // single frame must end it. Only that bit is tested; what state is left does not matter here.
    EXPECT_EQ(actor->getState() & AnimalObj3D::STATE_PRESENTING, 0);
}

} // namespace

// A herd's frames as the scene pass runs them (list order), where before each
// actor's own step the grid's answer is checked against asking every animal: for
// the step the actor is about to take and for probes all around it.
class HerdStepTest : public AnimalActorTest {
protected:
    // refused counts the scan's answers, so it tells how crowded the herd was independently of the
    // grid.
    struct Tally {
        int compared = 0, refused = 0, differed = 0;
    };
    void compare(AnimalObj3D* actor, const Vector3df& next, const Vector3df& current) {
        // Both are asked about the same step before the actor moves, so any difference lies in the
        // way of searching and not in the herd.
        const bool grid = actor->tryNextStep(next, current);
        const bool scan = actor->tryNextStepByScan(next, current);
        ++tally.compared;
        if (!scan) ++tally.refused;
        if (grid != scan) {
            ++tally.differed;
            // Reports without ending the test, so the run goes on and later differences are listed
            // too.
            ADD_FAILURE() << "animal " << actor->getOwner()->uID << " from " << current.x << "," << current.z << " to "
                          << next.x << "," << next.z << ": grid " << grid << ", every animal " << scan;
        }
    }
    // The comparison sits inside the pass and not before it: actors earlier in the list have
    // already moved in this frame and later ones have not, which is the mixed state the grid has
    // to get right.
    void frame(float dt) {
        GEngine::AnimalData& list = data->animals();
        for (int i = 0; i < list.getActiveAniamlSize(); ++i) {
            AnimalObj3D* actor = actorOf(list.valueActiveAnimalByIndex(i));
            // A record without an actor, or with one off the scene, takes no step and is not asked
            // about.
            if (!actor || !actor->getParent()) continue;
            const Vector3df p = actor->getPosition();
            // Outside of walking the actor takes no step, so just the probes below are compared.
            if (actor->getState() == AnimalObj3D::STATE_WALKING)
                compare(actor, p + actor->getDirection() * (dt * actor->getMoveSpeed()), p);
            // Five probes, at indices 0, 9, 18, 27 and 36, that is 72 degrees apart, with lengths
            // 5, 25, 45, 65 and 5. They reach from a nudge to more than an animal's width.
            for (int d = 0; d < AnimalHelper::kDirections; d += 9)
                compare(actor, p + AnimalHelper::direction(d) * (5.0f + 20.0f * static_cast<float>(d % 4)), p);
            actor->OnAnimate(dt, nullptr);
        }
    }
    Tally tally;
    // A fixed seed makes a run repeatable. It is declared before useRandom, which keeps a pointer
    // to it and is destroyed first.
    tillora::test::SeededRandom random{11};
    ScopedRandom useRandom{&random};
};

TEST_F(HerdStepTest, GridAnswersEveryStepAsAskingEveryAnimalDoes) {
    // Past 45 animals the written start places put them all in one clump.
    for (uint32_t id = 1; id <= 150; ++id) data->add(id, id % 3 ? ranch::kCow : ranch::kSheep, 3);
    data->place();
    // The clump is the dense case: nearly everything overlaps at the start, and the herd has to
    // work itself loose.
    for (int f = 0; f < 120; ++f) frame(16.0f);
    // Spread by place, with legs in every direction.
    GEngine::AnimalData& list = data->animals();
    // Ten rows of fifteen, 70 apart: x from -490 to 490 and z from -330 to 300. That is more than
    // the 60 two cows need, so the legs begin unobstructed, and the factor 7 gives neighbours
    // different directions.
    for (int i = 0; i < list.getActiveAniamlSize(); ++i) {
        const Vector3df at(static_cast<float>((i % 15) * 70 - 490), ranch::kPosY1, static_cast<float>((i / 15) * 70 - 330));
        aim(actorOf(list.valueActiveAnimalByIndex(i)), at, (i * 7) % AnimalHelper::kDirections);
    }
    for (int f = 0; f < 200; ++f) frame(16.0f);
    EXPECT_EQ(tally.differed, 0);
    // These bounds guard the test itself. 320 frames of 150 animals with five probes make 240000
    // comparisons even with nobody walking, and the refusals must be more than one in fifty
    // without being the whole.
    EXPECT_GT(tally.compared, 100000);
    EXPECT_GT(tally.refused, tally.compared / 50) << "the herd must crowd for the test to mean something";
    EXPECT_LT(tally.refused, tally.compared);
}

TEST_F(HerdStepTest, GridFollowsTheListAndTheActorsAsTheyChange) {
    // Each change below is followed by some frames of comparison, so an entry the grid failed to
    // drop, add or move would show up as a difference.
    for (uint32_t id = 1; id <= 60; ++id) data->add(id, ranch::kCow, 3);
    data->place();
    for (int f = 0; f < 40; ++f) frame(16.0f);
    // Records leave the list, an actor is taken off, new records come and are placed.
    data->animals().eraseActiveAnimalById(7, true);
    data->animals().eraseActiveAnimalById(30, true);
    // Here the record stays in the list and only its actor goes, unlike the two erased before.
    data->animals().valueActiveAnimalById(12)->removeObject3D();
    for (int f = 0; f < 20; ++f) frame(16.0f);
    for (uint32_t id = 61; id <= 80; ++id) data->add(id, ranch::kSheep, 3);
    // The new actors count as obstacles once this has put them on the scene.
    data->place();
    for (int f = 0; f < 40; ++f) frame(16.0f);
    // A place set past the actor's own setter is taken up at its next step.
    AnimalObj3D* moved = actorOf(data->animals().valueActiveAnimalById(40));
    moved->GEngine::CObject3D::setPosition(Vector3df(-200, ranch::kPosY1, 200));
    // The setter of the base class told the grid nothing, so the actor takes one step of its own
    // before frame() compares again.
    moved->OnAnimate(16.0f, nullptr);
    for (int f = 0; f < 40; ++f) frame(16.0f);
    // A new model (its radius) and a new ranch list.
    actorOf(data->animals().valueActiveAnimalById(41))->setModelId(ranch::kCowYoungModel);
    for (int f = 0; f < 20; ++f) frame(16.0f);
    // The whole list is replaced, under ids not used before, so nothing of the old herd may be
    // left in the grid.
    data->animals().clearActiveAniml();
    for (uint32_t id = 100; id <= 130; ++id) data->add(id, ranch::kCow, 3);
    data->place();
    for (int f = 0; f < 60; ++f) frame(16.0f);
    EXPECT_EQ(tally.differed, 0);
    // Without refusals the two ways would agree trivially.
    EXPECT_GT(tally.refused, 0);
    EXPECT_GT(tally.compared, 10000);
}
