/*
 * Draws a small ranch through OpenGL and checks walking animals by frame pixels and by scene node
 * state. A test adds animals to the shared ranch data, places them, and only then asks for their
 * 3D actors, whose positions it reads and sometimes sets. Stepping frames moves the actors and
 * redraws the picture, so a world point is projected and its pixel compared after the frames have
 * run. The last test reads no pixels and instead checks positions, headings and states after every
 * frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FzClient/AnimalObj3D.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/AnimalData.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/scene/CShadowSceneNode.h"
#include "FzCore/video/COpenglDriver.h"
#include "FzCore/video/ITexture.h"
#include "FzCore/video/SMaterial.h"
#include "tests/support/RanchScene.h"
#include "tests/support/TestRandom.h"

using GEngine::Animal;
using GEngine::AnimalObj3D;
using GEngine::Vector3df;
using tillora::test::pixelIs;
using tillora::test::RanchData;
using tillora::test::Rgba;
namespace ranch = tillora::test::ranch;

namespace {

// Splits a 0xRRGGBB value into bytes and makes it opaque: 0x336699 gives 51, 102, 153, 255. The
// casts keep the low eight bits, so anything above bit 23 is dropped.
Rgba rgb(uint32_t c) {
    return Rgba{static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c), 255};
}

const Rgba kBackground{0, 0, 0, 255};

// The ranch drawn from the camera's start view, with a fixed seed.
class AnimalWalkGlTest : public tillora::test::RanchGlTest {
protected:
    AnimalObj3D* actor(Animal* a) { return RanchData::actor(a); }
    // The frame pixel under a world point (GL rows run bottom-up).
    ::testing::AssertionResult shows(const Vector3df& world, uint32_t colour) {
        const GEngine::CPoint2di p = project(world);
        // The projected y counts from the top, so it is flipped to a GL row: y = 100 is read at
        // row 220.
        return pixelIs(p.x, 320 - p.y, rgb(colour));
    }
    ::testing::AssertionResult showsNothing(const Vector3df& world) {
        const GEngine::CPoint2di p = project(world);
        return pixelIs(p.x, 320 - p.y, kBackground);
    }
    static void aim(AnimalObj3D* a, const Vector3df& p, int index) {
        a->setPosition(p);
        // The turn is passed as a difference from the current index, so going from 10 to 7 passes
        // -3. Place and heading are set before startLeg so that the new leg begins from them.
        a->rotateAngle(index - a->getDirectionIndex(), false);
        a->startLeg();
    }

    // The suite plays the frame thread, which holds the game lock: taken before
    // SetUp, let go after TearDown.
    GEngine::CAutoLock frameLock{&GEngine::CDataPool::s_critSec};
    tillora::test::SeededRandom random{7};
    // Holds a pointer to the generator above, so it must stay declared after it: members are
    // destroyed in reverse order, and this one goes first.
    tillora::test::ScopedRandom useRandom{&random};
};

TEST_F(AnimalWalkGlTest, AnimalWalksFromItsPlaceAndItsPixelsFollow) {
    Animal* cow = data->add(1, ranch::kCow, 3);
    data->place();
    ui.frames(2);
    AnimalObj3D* a = actor(cow);
    const Vector3df centre(0, ranch::kHalfHeight, 0);
    const Vector3df start = a->getAbsolutePosition() + centre;
    EXPECT_TRUE(shows(start, ranch::colourOf(ranch::kCowGrownTex)));
    ui.frames(100);
    const Vector3df now = a->getAbsolutePosition() + centre;
    // This is straight-line distance, 160 units after 100 frames. A turn or a stop on the way
    // would make it shorter, so the check relies on the walk the seed gives.
    EXPECT_NEAR((now - start).getLength(), 100 * 1.6f, 0.01f) << "1.6 units a frame";
    EXPECT_TRUE(showsNothing(start)) << "the ground it left is empty";
    EXPECT_TRUE(shows(now, ranch::colourOf(ranch::kCowGrownTex)));
}

TEST_F(AnimalWalkGlTest, StateIconAndRingShowAroundTheAnimal) {
    Animal* cow = data->add(1, ranch::kCow, 3, false);
    cow->uHunger = 1;
    data->place();
    ui.frames(2);
    AnimalObj3D* a = actor(cow);
    const Vector3df at = a->getAbsolutePosition();
    EXPECT_TRUE(shows(at + Vector3df(0, ranch::kPosY3, 0), ranch::colourOf(8053))) << "the hungry icon";
    // The sum is 1302, the texture id fetched below. The point lies 32 units along z from the
    // animal's middle, where the ring is drawn.
    EXPECT_TRUE(shows(at + Vector3df(0, ranch::kPosY2, 32), ranch::colourOf(14 + 1288)))
        << "the female ring";

    const auto rings = a->findChildNodeById(11, 15);
    ASSERT_EQ(rings.size(), 1u);
    GEngine::ITexture* female = driver->getTexture(1302);
    ASSERT_NE(female, nullptr);
    EXPECT_EQ(rings.front()->getMaterial(0)->getTexture(0), female);
    // getTexture handed over a reference, given back once the comparison is done. The EXPECT above
    // does not leave the test on failure, so this still runs.
    female->release();

    // Fed: the icon goes.
    cow->uHunger = 0;
    // The field is written directly, so the billboard is refreshed by hand and a frame drawn
    // before the pixel is read. The position is then read anew because the animal may have moved.
    cow->updateBillBoard();
    ui.frame();
    EXPECT_TRUE(showsNothing(a->getAbsolutePosition() + Vector3df(0, ranch::kPosY3, 0)));
}

TEST_F(AnimalWalkGlTest, FeedIconShowsTheFeedsPictureOrNone) {
    Animal* cow = data->add(1, ranch::kCow, 3);
    cow->uFeedID = 10926;
    data->place();
    ui.frames(2);
    const Vector3df icon = actor(cow)->getAbsolutePosition() + Vector3df(0, ranch::kPosY3, 0);
    EXPECT_TRUE(shows(icon, ranch::colourOf(10926)));
    // With this feed id the icon node stays in the scene but has no texture, so the node is
    // checked rather than a pixel.
    cow->uFeedID = 5000;
    cow->updateBillBoard();
    ui.frame();
    const auto nodes = actor(cow)->findChildNodeById(1, 10);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes.front()->getID(), GEngine::BILLBOARD_FEED);
    EXPECT_EQ(nodes.front()->getMaterial(0)->getTexture(0), nullptr) << "an icon node without a picture";
}

TEST_F(AnimalWalkGlTest, AnimalsTurnStopAndKeepClearOfTheTotemAndEachOther) {
    Animal* left = data->add(1, ranch::kCow, 3);
    Animal* right = data->add(2, ranch::kCow, 3);
    Animal* through = data->add(3, ranch::kCow, 3);
    data->place();
    // Two walking at each other along z = 300, one straight at the totem.
    aim(actor(left), Vector3df(-150, ranch::kPosY1, 300), 7);
    aim(actor(right), Vector3df(150, ranch::kPosY1, 300), 38);
    aim(actor(through), Vector3df(0, ranch::kPosY1, -300), 0);
    std::vector<AnimalObj3D*> all = {actor(left), actor(right), actor(through)};

    bool turned = false, stopped = false, blockedAtTotem = false;
    // Read after aim, which itself turns the animals, so that only a turn made while walking
    // counts.
    const int leftIndex = actor(left)->getDirectionIndex();
    const int rightIndex = actor(right)->getDirectionIndex();
    // Ends as soon as all three events have been seen; 1500 frames is the limit, after which the
    // missing ones fail below.
    for (int frame = 0; frame < 1500 && !(turned && stopped && blockedAtTotem); ++frame) {
        ui.frame();
        for (size_t i = 0; i < all.size(); ++i) {
            const Vector3df p = all[i]->getPosition();
            // The totem stands at the origin, and a result of 0 means the two circles do not
            // overlap. ASSERT ends the test at the first frame that breaks this.
            ASSERT_EQ(AnimalObj3D::getOverLapped(Vector3df(0, 0, 0), AnimalObj3D::kTotemRadius, p, ranch::kRadius), 0)
                << "animal " << i << " frame " << frame;
            for (size_t j = i + 1; j < all.size(); ++j)
                ASSERT_EQ(AnimalObj3D::getOverLapped(p, ranch::kRadius, all[j]->getPosition(), ranch::kRadius), 0)
                    << "animals " << i << " and " << j << " frame " << frame;
            if (all[i]->getState() == AnimalObj3D::STATE_ARRIVED ||
                all[i]->getState() == AnimalObj3D::STATE_ARRIVAL_ACTION)
                stopped = true;
        }
        if (actor(left)->getDirectionIndex() != leftIndex || actor(right)->getDirectionIndex() != rightIndex)
            turned = true;
        // Any state but walking counts, though only on the side the animal came from: at z = -120
        // it does, at z = -60 it does not.
        if (actor(through)->getState() != AnimalObj3D::STATE_WALKING && actor(through)->getPosition().z < -80)
            blockedAtTotem = true;
    }
    EXPECT_TRUE(turned) << "the two that met turned away";
    EXPECT_TRUE(stopped) << "some animal stopped";
    EXPECT_TRUE(blockedAtTotem) << "the totem stopped the third";
    for (AnimalObj3D* a : all) EXPECT_NE(a->getPosition(), a->getStart()) << "each one walked";
}

} // namespace
