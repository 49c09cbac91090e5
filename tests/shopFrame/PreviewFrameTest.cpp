// The preview overlay on the data pool and the ranch camera: what it hides and
// shows, the camera's picking, the ranch's decoration nodes for decorations of
// each type, and the track picture laid over the ranch.
#include <gtest/gtest.h>

#include "FzClient/CCamera.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/QvFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/shopFrame/PreviewFrame.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/ClientWorld.h"
#include "tests/support/DataPoolEnv.h"

using namespace GEngine;

namespace tillora::test {
namespace {

class Preview : public ::testing::Test {
protected:
    Preview() : world(ClientWorld::Options{}) {}

    void SetUp() override {
        CDataPool* pool = world.pool();
        camera = CCamera::getInstance(world.scene());
        world.scene()->addCameraNode(camera);
        pool->setCurRanch(WHOSE_OWN_RANCH);
        pool->setCurRanchId(pool->getLoginUserId());
        tag_scene_info& own = pool->getCurSceneInfo();
        own.uSceneID = DataPoolEnv::kScene;
        own.uTotemID = DataPoolEnv::kTotem2;
        own.pTotem = pool->valueBaseSceneById(DataPoolEnv::kTotem2);
        ASSERT_TRUE(pool->setSceneById(static_cast<int>(DataPoolEnv::kScene)));
        nodes = pool->getSceneNodeSize();
        ASSERT_EQ(nodes, 3u) << "the scene's two models and the totem";
        screen = new QvFrame(-1, -1, false);
        NavigateAction::pushQvFrame(screen, true);
        preview = NavigateAction::createPreviewFrame();
        ASSERT_NE(preview, nullptr);
    }
    void TearDown() override { NavigateAction::clearFrameQueue(); }

    void expectPreviewing() {
        EXPECT_TRUE(preview->isVisible());
        EXPECT_TRUE(preview->isPassThrough()) << "touches reach the ranch";
        EXPECT_FALSE(screen->isVisible());
        EXPECT_EQ(NavigateAction::topQvFrame(), screen) << "only hidden";
        EXPECT_FALSE(camera->getPickable());
        ASSERT_NE(preview->getReturnButton(), nullptr);
        EXPECT_TRUE(preview->getReturnButton()->isVisible());
    }
    void expectBack() {
        EXPECT_FALSE(preview->isVisible());
        EXPECT_TRUE(screen->isVisible());
        EXPECT_TRUE(camera->getPickable());
        EXPECT_EQ(world.pool()->getSceneNodeSize(), nodes);
    }

    ClientWorld world;
    CAutoLock lock{&CDataPool::s_critSec};
    CCamera* camera = nullptr;
    QvFrame* screen = nullptr;
    PreviewFrame* preview = nullptr;
    size_t nodes = 0;
};

// A totem replaces the totem node; the scene stays; back, the ranch's own.
TEST_F(Preview, ATotemTakesTheTotemsPlace) {
    preview->previewOrnm(DataPoolEnv::kTotem);
    expectPreviewing();
    EXPECT_EQ(preview->getMode(), PreviewFrame::PREVIEW_ORNM);
    EXPECT_EQ(world.pool()->getSceneNodeSize(), nodes) << "one totem at most";
    preview->stopPreview();
    expectBack();
}

// Ids that are no decoration of type 21 or 22 leave the ranch as it is.
TEST_F(Preview, OtherDecorationsLeaveTheRanchAsItIs) {
    for (unsigned id : {0u, 3001u, 99999u}) {
        SCOPED_TRACE(id);
        ISceneNode* first = world.pool()->getSceneNodeByIndex(0);
        preview->previewOrnm(id);
        expectPreviewing();
        EXPECT_EQ(world.pool()->getSceneNodeByIndex(0), first) << "nothing put up anew";
        preview->stopPreview();
        expectBack();
    }
}

// A scene puts up its models (and the ranch's totem with them).
TEST_F(Preview, ASceneIsPutUpWithItsModels) {
    ISceneNode* first = world.pool()->getSceneNodeByIndex(0);
    preview->previewOrnm(DataPoolEnv::kScene);
    expectPreviewing();
    EXPECT_NE(world.pool()->getSceneNodeByIndex(0), first) << "the scene's models were put up again";
    EXPECT_EQ(world.pool()->getSceneNodeSize(), nodes);
    preview->stopPreview();
    expectBack();
}

// A track's picture lies over the ranch, centred, taking no touch; back, it goes.
TEST_F(Preview, ATrackPictureLiesOverTheRanchUntilTheReturn) {
    preview->previewTrack(7701);
    expectPreviewing();
    EXPECT_EQ(preview->getMode(), PreviewFrame::PREVIEW_TRACK);
    CView* track = preview->getChildViewById(PreviewFrame::kTrackPictureId);
    ASSERT_NE(track, nullptr);
    EXPECT_FALSE(track->isTouchable());
    EXPECT_TRUE(track->isPassThrough());
    // A second track replaces the first.
    preview->previewTrack(7702);
    int tracks = 0;
    for (CView* v = preview->firstChildView(); v; v = v->nextSiblingView())
        tracks += v->getId() == PreviewFrame::kTrackPictureId;
    EXPECT_EQ(tracks, 1);
    preview->stopPreview();
    expectBack();
    EXPECT_EQ(preview->getChildViewById(PreviewFrame::kTrackPictureId), nullptr);
}

} // namespace
} // namespace tillora::test
