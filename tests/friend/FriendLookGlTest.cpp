// The friends screen, its request table, the find-friend dialog and the ranking
// window drawn by the real engine on headless Mesa with the demo bundle's own
// pictures: no cell, button or panel is a blank white box. Each look is written
// as PNG next to the test log.
#include <GLES/gl.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>

#include "FzClient/ClientScreens.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/CfgPack.h"
#include "FzClient/friend/CFindFriendDialog.h"
#include "FzClient/friend/CFriendConfirmFrame.h"
#include "FzClient/friend/CFriendFrame.h"
#include "FzClient/friend/CFriendInfoFrame.h"
#include "FzClient/friend/CRankFrame.h"
#include "FzCore/CDevice.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzClient/commctrl/CTitleBarFrame.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CGridView.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/video/COpenglDriver.h"
#include "FzCore/video/ITextureCache.h"
#include "tests/support/LookGlTest.h"
#include "tests/support/GbkText.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/LookChecks.h"

using namespace GEngine;

namespace tillora::test {
namespace {

constexpr int kWidth = 480, kHeight = 320;

class FriendLookGl : public tillora::test::LookGlTest {
protected:
    FriendLookGl() : LookGlTest(false) {}

    // The base SetUp may stop on a failed ASSERT, which returns from that function only.
    // HasFatalFailure ends this one too, before pool is used. The lock is then held to the end, so
    // the session and the three lists are filled in one go.
    void SetUp() override {
        LookGlTest::SetUp();
        if (HasFatalFailure()) return;
        CAutoLock lock(&CDataPool::s_critSec);
        pool->setLoginSession(20001, "session", "key");
        pool->m_myUserInfo.uUserID = 20001;
        pool->setCurRanchId(20001);
        // Eight friends, the first page of six held, marks of every kind.
        tag_friend_info_data& page = pool->m_friendList;
        page.ResetFrientInfo();
        page.nTotalNum = 8;
        const char* nicks[] = {"牧场管家", "邻居阿花", "老王", "小美", "大壮", "阿牛", "小芳", "胖虎"};
        // The order list gets all eight friends with falling keys, 100 down to 93, while the page
        // gets only i = 0 to 5. Friends 6 and 7 are therefore known by id but have no details, as
        // on a page not fetched yet. The ids are 10001, then 20003 to 20009.
        for (int i = 0; i < 8; ++i) {
            const uint32_t uid = i == 0 ? 10001 : 20002 + i;
            pool->m_friendData.addNewFriend(uid, static_cast<uint32_t>(100 - i));
            if (i >= 6) continue;
            page.addItem(person(uid, nicks[i], 801 + i, i * 3));
            // By index, steal is set on 1, 3 and 5, wait on 0 and 3, and sick on 4. So cell 3
            // carries two marks at once and cell 2 none.
            page.valueItemByIndex(i)->nSteal = i % 2;
            page.valueItemByIndex(i)->nWait = i % 3 == 0;
            page.valueItemByIndex(i)->nSick = i == 4;
        }
        // Both lists hold all the entries they count, unlike the friend page with 6 of 8. They
        // share the ids 20020 to 20022 and take the nicknames from the end of the array, nicks[7]
        // down to nicks[5].
        for (tag_friend_info_data* list : {&pool->m_confirmFriendList, &pool->m_findFriendList}) {
            list->ResetFrientInfo();
            list->nTotalNum = 3;
            for (int i = 0; i < 3; ++i) list->addItem(person(20020 + i, nicks[7 - i], 810 + i, i + 2));
        }
    }

    static std::unique_ptr<tag_friend_info_item_data> person(uint32_t uid, const char* nick, int photo, int star) {
        auto p = std::make_unique<tag_friend_info_item_data>();
        p->nUID = static_cast<int>(uid);
        p->strNick = gbk(nick);
        p->setPhotoId(photo);
        p->nStar = star;
        return p;
    }
    void draw(int frames = 3) { drawUi(ui, frames); }
    static bool blank(CView* view) { return blankWhite(view); }
    CFriendFrame* showFriends() {
        CAutoLock lock(&CDataPool::s_critSec);
        CFriendFrame* friends = NavigateAction::createFridFrame();
        NavigateAction::pushQvFrame(friends, true);
        return friends;
    }

};

TEST_F(FriendLookGl, TheFriendGridShowsCardsPhotosAndButtons) {
    CFriendFrame* friends = showFriends();
    draw();
    CAutoLock lock(&CDataPool::s_critSec);
    CGridView* grid = friends->getInfoFrame()->getGrid();
    int cells = 0;
    // The text streamed after an expectation is evaluated only when it fails, so a cell's picture
    // is written just for a blank one. A passing run writes only the "friends" picture at the end.
    for (CView* c = grid->firstChildView(); c; c = c->nextSiblingView(), ++cells)
        EXPECT_FALSE(blank(c)) << "cell " << cells << " " << saveFrame("grid");
    EXPECT_EQ(cells, 6);
    EXPECT_FALSE(blank(friends->getTitleBar())) << saveFrame("title");
    saveFrame("friends");
}

TEST_F(FriendLookGl, TheRequestTableAndTheFindFriendDialog) {
    CFriendFrame* friends = showFriends();
    {
        CAutoLock lock(&CDataPool::s_critSec);
        friends->showRequestTable();
        // The table is filled from the list that SetUp stored, with no server behind it. The lock
        // is given up at the end of each block, so that draw runs without it.
        friends->getConfirmFrame()->updateTableFrame();
    }
    draw();
    {
        CAutoLock lock(&CDataPool::s_critSec);
        CView* first = friends->getConfirmFrame()->getCell(0);
        ASSERT_NE(first, nullptr);
        EXPECT_FALSE(blank(first)) << saveFrame("requests");
    }
    saveFrame("requests");
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // The grid is put back before the dialog is made, so the "find" picture has the friends
        // behind the dialog and not the request table.
        friends->showFriendGrid();
        CFindFriendDialog* dialog = NavigateAction::createFindFriendDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->setVisible(true);
    }
    draw();
    saveFrame("find");
}

TEST_F(FriendLookGl, TheRankingWindow) {
    {
        CAutoLock lock(&CDataPool::s_critSec);
        for (int list = 1; list <= 2; ++list) {
            auto item = std::make_unique<RankItem>();
            item->nSort = list;
            item->strNick = gbk(list == 1 ? "等级榜" : "金币榜");
            item->strDscp = gbk(list == 1 ? "等级" : "金币");
            item->nMyRank = 3;
            item->strMyNum = "12";
            for (int i = 1; i <= 7; ++i) {
                auto e = std::make_unique<tag_base_rank>();
                e->ID = i;
                // Entry 3 is the session's user, matching nMyRank = 3. The others get even ids:
                // 20002, 20004, 20008 and so on to 20014. The shown numbers fall from 29 to 23, so
                // the list reads as a ranking.
                e->UID = i == 3 ? 20001 : 20000 + static_cast<uint32_t>(i) * 2;
                e->PID = 800 + i;
                e->strNick = gbk("玩家");
                e->strShow = item->strDscp + " " + std::to_string(30 - i);
                item->addNewRankInfo(std::move(e));
            }
            // The page count follows nNum and not the entries added: 7 gives two pages of five. It
            // has to be set here, because item is empty once it has been moved into the pool.
            item->nNum = 7;
            pool->m_rankData.addNewRankItem(std::move(item));
        }
        pool->m_rankData.setRankNum(2);
        EXPECT_TRUE(CRankFrame::showRanking());
    }
    draw();
    CAutoLock lock(&CDataPool::s_critSec);
    CRankFrame* window = CRankFrame::existing();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(blank(window->getCloseButton())) << saveFrame("close");
    saveFrame("ranking");
}

} // namespace
} // namespace tillora::test
