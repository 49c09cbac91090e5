// The whole client on headless Mesa against the local game server: from the
// ranch's info panel into the shop, a totem previewed on the own ranch (the shop
// hidden, taps on the animals picking nothing), and back to the shop on the same
// decoration with the ranch's own totem and scene.
#include <string>

#include "FzClient/CCamera.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/TabBar.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/CInfoFrame.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/shopFrame/CShopFrame.h"
#include "FzClient/shopFrame/CShopItemFrame.h"
#include "FzClient/shopFrame/PreviewFrame.h"
#include "FzClient/shopFrame/ShopGridFrame.h"
#include "FzClient/shopFrame/ShopItemStateFrame.h"
#include "FzCore/scene/CObject3D.h"
#include "FzCore/scene/IModel.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/ClientRun.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

constexpr unsigned kWoodTotem = 11202;  // model 9002, on sale in the demo shop
constexpr int kWoodModel = 9002;
constexpr int kGoldModel = 9003;  // the demo ranch's own totem, 11203

// The model of the ranch's totem node, 0 when there is none.
int totemModel() {
    CDataPool* pool = CDataPool::getInsance();
    for (size_t i = 0; i < pool->getSceneNodeSize(); ++i) {
        ISceneNode* node = pool->getSceneNodeByIndex(i);
        if (node->getID() != CDataPool::kTotemNodeId) continue;
        const CObject3D* object = dynamic_cast<const CObject3D*>(node);
        return object && object->getModel() ? object->getModel()->getModelId() : -1;
    }
    return 0;
}

} // namespace

TEST_F(ClientRun, ATotemPreviewedFromTheShopPicksNothingAndReturnsToTheSameItem) {
    ASSERT_TRUE(enterRanch());
    ASSERT_TRUE(framesUntil([&] { return totemModel() == kGoldModel; })) << "the ranch's own totem";

    // Into the shop from the info panel, on to the decorations and the wood totem.
    CView* shopButton = nullptr;
    locked([&] { shopButton = NavigateAction::createMainFrame()->getInfoFrame()->findViewById(CInfoFrame::kShopBtnId); });
    ASSERT_TRUE(tapView(shopButton));
    CShopFrame* shop = nullptr;
    ASSERT_TRUE(framesUntil([&] {
        shop = CShopFrame::find();
        return shop && NavigateAction::topQvFrame() == shop && shop->isVisible();
    }));
    frames(3);
    CShopItemFrame* items = shop->getItemFrame();
    ShopItemStateFrame* panel = shop->getItemState();
    CView* tab = nullptr;
    locked([&] { tab = items->getTabBar()->getTabLabel(3); });
    ASSERT_TRUE(tapView(tab));
    ASSERT_TRUE(framesUntil([&] { return panel->getShownKind() == SHOP_ACT_DECORATE; }))
        << "active tab " << items->getTabBar()->getActiveIndex();
    int at = -1;
    locked([&] { at = CDataPool::getInsance()->m_shopInfo.locateIndexById(SHOP_ACT_DECORATE, kWoodTotem); });
    ASSERT_GT(at, 0) << "the wood totem comes after the gold one";
    CView* cell = nullptr;
    locked([&] { cell = items->getGrid()->getCell(at); });
    ASSERT_TRUE(tapView(cell));
    ASSERT_TRUE(framesUntil([&] { return panel->getShownObjId() == kWoodTotem; }));

    // The preview: the shop hidden, the wood totem up, the camera picking nothing.
    CView* previewButton = nullptr;
    locked([&] { previewButton = panel->getWidgets().preview; });
    ASSERT_TRUE(tapView(previewButton));
    PreviewFrame* preview = nullptr;
    locked([&] {
        preview = dynamic_cast<PreviewFrame*>(find(NavigateAction::VIEW_ID_PREVIEW));
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(preview->isVisible());
        EXPECT_TRUE(preview->isPassThrough());
        EXPECT_FALSE(shop->isVisible());
        EXPECT_EQ(NavigateAction::topQvFrame(), shop) << "the shop stays on the stack, only hidden";
        EXPECT_FALSE(CCamera::peekInstance()->getPickable());
        EXPECT_EQ(totemModel(), kWoodModel);
    });
    ASSERT_NE(preview, nullptr);

    // A tap on an animal opens nothing.
    CPoint2di p(-1, -1);
    ASSERT_TRUE(animalOnScreen(p));
    tapShell(p.x, p.y);
    frames(30);
    locked([&] {
        EXPECT_EQ(NavigateAction::topQvFrame(), shop);
        CView* single = find(NavigateAction::VIEW_ID_SINGLE_MAIN);
        EXPECT_TRUE(!single || !single->isVisible()) << "no animal screen";
        EXPECT_EQ(CCamera::peekInstance()->getPickId(), -1);
        EXPECT_FALSE(CCamera::peekInstance()->isApproaching());
        EXPECT_TRUE(preview->isVisible());
    });

    // Back: the ranch's totem and scene, picking on, the shop on the same totem.
    ASSERT_TRUE(tapView(preview->getReturnButton()));
    locked([&] {
        EXPECT_FALSE(preview->isVisible());
        EXPECT_TRUE(shop->isVisible());
        EXPECT_TRUE(CCamera::peekInstance()->getPickable());
        EXPECT_EQ(totemModel(), kGoldModel);
        const tag_scene_info& scene = CDataPool::getInsance()->getCurSceneInfo();
        EXPECT_EQ(scene.uTotemID, 11203u);
        EXPECT_EQ(scene.uSceneID, 11201u);
        EXPECT_GT(CDataPool::getInsance()->getSceneNodeSize(), 1u) << "the scene's decorations are up again";
        EXPECT_EQ(panel->getShownKind(), SHOP_ACT_DECORATE);
        EXPECT_EQ(panel->getShownObjId(), kWoodTotem);
        EXPECT_EQ(items->getGrid()->getSelPos(), at);
    });
    leave();
}
