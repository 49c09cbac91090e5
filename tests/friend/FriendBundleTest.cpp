// The demo bundle holds every picture and text the friends screen, its request
// table, the find-friend dialog and the ranking window name, the texts with the
// conversions their callers fill in.
#include <gtest/gtest.h>

#include <set>

#include "FzClient/data/CLanguage.h"
#include "FzClient/data/CTextFormat.h"
#include "FzClient/friend/CFindAddFriendFrame.h"
#include "FzClient/friend/CFindFriendDialog.h"
#include "FzClient/friend/CFindFriendItem.h"
#include "FzClient/friend/CFrameInfoItem.h"
#include "FzClient/friend/CFriendConfirmFrame.h"
#include "FzClient/friend/CFriendConfirmItem.h"
#include "FzClient/friend/CFriendFrame.h"
#include "FzClient/friend/CRankFrame.h"
#include "FzClient/friend/FreindTabManagerFrame.h"
#include "FzClient/friend/RankListCell.h"
#include "FzClient/friend/RankListFrame.h"
#include "FzClient/friend/RankTagListFrame.h"
#include "tests/support/DemoBundleEnv.h"
#include "tools/respack/lib/BundleWriter.h"

using namespace GEngine;
using tillora::test::DemoBundleEnv;

namespace {

// The ids come from the constants of the screens' own classes, so a changed constant is checked
// against the bundle without an edit here. Only the ids written as plain numbers have to be kept
// in step by hand.
TEST(FriendBundle, EveryPictureOfTheFriendAndRankingScreensIsThere) {
    using T = FreindTabManagerFrame;
    // Being a set, it checks a picture that several screens share once and reports it once.
    const std::set<int> ids = {
        CFriendFrame::kBackgroundTexture, CFriendFrame::kTitleTexture, T::kPressedTexture, T::kFindTexture,
        T::kRandomTexture, T::kByNameTexture, T::kInviteTexture, T::kGridShownTexture, T::kTableShownTexture,
        FriendCardFrame::kBackgroundTexture, FriendCardFrame::kButtonPressedTexture, CFrameInfoItem::kStealTexture,
        CFrameInfoItem::kWaitTexture, CFrameInfoItem::kSickTexture, CFrameInfoItem::kMicroblogTexture,
        CFrameInfoItem::kDeleteTexture, CFriendConfirmItem::kAcceptTexture, CFriendConfirmItem::kDeclineTexture,
        CFindFriendItem::kAddTexture, CFindFriendDialog::kPanelTexture, CFindFriendDialog::kCloseTexture,
        CFindFriendDialog::kClosePressedTexture, CFindAddFriendFrame::kRefreshTexture,
        CFindAddFriendFrame::kRefreshPressedTexture, CRankFrame::kPanelTexture, CRankFrame::kTagTexture,
        CRankFrame::kCloseTexture, RankTagListFrame::kMaskTexture, RankListFrame::kMaskTexture,
        RankListCell::kVisitTexture, RankListCell::kVisitPressedTexture, RankListCell::kFollowedTexture,
        // The page spinners' buttons and the stars.
        8065, 8066, 8021, 8022, 8023,
    };
    // Asks the bundle's writer directly, so no language table or pack has to be opened. EXPECT
    // lets the loop go on, and one run names all the missing pictures.
    const respack::BundleWriter& bundle = DemoBundleEnv::bundle();
    for (int id : ids) EXPECT_TRUE(bundle.hasPicture(id)) << "picture " << id;
}

// Texts fall into two groups: those shown without arguments are checked in the loop against an
// empty list, and the two that take a value follow with a sample of its type, a name for 53106 and
// a number for 53041. The number matters for the own rank: CRankFrame picks 53041 for ranks 1 to
// 9999, such as 500, and 53042, which is in the loop, for 0 or 10000.
TEST(FriendBundle, EveryTextIsThereAndTakesWhatItsCallerGives) {
    // Declared before the table is made from its pack, so it outlives the table, which is
    // destroyed at the end of the test.
    DemoBundleEnv env;
    CLanguage* table = CLanguage::createInstance(env.pack());
    ASSERT_NE(table, nullptr);
    for (unsigned id : {53023u, 53042u, 53083u, 53094u, 53105u, 53121u, 53125u, 53126u, 53127u, 53128u, 53129u,
                        53130u, 53022u, 53025u, 51005u}) {
        const char* text = table->valueLanguageById(id);
        ASSERT_NE(text, nullptr) << id;
        EXPECT_TRUE(CTextFormat::fits(text, {})) << id << " is shown as it stands";
    }
    ASSERT_NE(table->valueLanguageById(53106), nullptr);
    EXPECT_TRUE(CTextFormat::fits(table->valueLanguageById(53106), {CTextFormat::Arg("老王")}));
    ASSERT_NE(table->valueLanguageById(53041), nullptr);
    EXPECT_TRUE(CTextFormat::fits(table->valueLanguageById(53041), {CTextFormat::Arg(12)}));
    // The table is a shared instance; destroying it keeps it from reaching the tests that run
    // later in this process.
    CLanguage::destroyInstance();
}

} // namespace
