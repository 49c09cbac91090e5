// The info centre in the whole client: into the ranch through the news screen,
// then the status bar opens the centre on the info form, drawn over the ranch;
// its close button brings the main screen back.
#include <string>

#include "FzClient/CFrameWelcome.h"
#include "FzClient/FzClient.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/CTitleBarFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/CMsgBarFrame.h"
#include "FzClient/messFrame/CMessFrame.h"
#include "FzClient/messFrame/CNewsFrame.h"
#include "FzClient/messFrame/FormInfoFrame.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CUIManager.h"
#include "tests/support/ClientRun.h"

using namespace GEngine;
using namespace tillora::test;

TEST_F(ClientRun, TheStatusBarOpensTheInfoCentreOverTheRanch) {
    ASSERT_TRUE(login());
    bool ok = false;
    locked([&] {
        startClient(&ok);
        ASSERT_TRUE(ok) << client->lastError();
    });
    ASSERT_TRUE(framesUntil([&] { return welcomeArrived(); }));
    ASSERT_TRUE(closeLoginGift());
    CButton* enter = nullptr;
    locked([&] {
        auto* welcome = dynamic_cast<CFrameWelcome*>(NavigateAction::topQvFrame());
        ASSERT_NE(welcome, nullptr);
        enter = welcome->getNewsFrame()->getKindButton(3);
    });
    ASSERT_NE(enter, nullptr);
    ASSERT_TRUE(tapView(enter));
    CMainFrame* main = nullptr;
    ASSERT_TRUE(framesUntil([&] {
        main = dynamic_cast<CMainFrame*>(NavigateAction::topQvFrame());
        return main && main->isVisible() && !CUIManager::peekInstance()->getWaitingView()->isVisible();
    }));

    frames(3);
    ASSERT_TRUE(tapView(main->getMsgBar()));
    CMessFrame* centre = nullptr;
    ASSERT_TRUE(framesUntil([&] {
        centre = dynamic_cast<CMessFrame*>(NavigateAction::topQvFrame());
        return centre && centre->isVisible();
    }));
    frames(3);
    locked([&] {
        EXPECT_TRUE(centre->getFormPanel()->isVisible());
        EXPECT_FALSE(main->isVisible()) << "the centre hides the main screen";
        EXPECT_EQ(centre->getMyRetFlag(), CMessFrame::kOwnMask);
    });
    const uint32_t panel = ClientBundle::pictureColour(CMessFrame::kBackgroundTexture);
    EXPECT_TRUE(pixelIs(300, 320 - 120,
                        {static_cast<uint8_t>(panel >> 16), static_cast<uint8_t>(panel >> 8), static_cast<uint8_t>(panel), 255},
                        6));

    // The close button pops it: the main screen again, the centre back on its form.
    CView* close = nullptr;
    locked([&] { close = centre->getTitleBar()->getCloseButton(); });
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(tapView(close));
    ASSERT_TRUE(framesUntil([&] { return NavigateAction::topQvFrame() == main && main->isVisible(); }));
    locked([&] { EXPECT_FALSE(centre->isVisible()); });
    EXPECT_EQ(lastCode, 0);
}
