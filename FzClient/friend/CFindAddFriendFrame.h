#pragma once
#include "FzClient/friend/FriendTableFrame.h"
#include "FzClient/protocol/RanchActDelegate.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CButton;

// The candidate table of the find-friend dialog, over the data pool's random
// candidates: add or visit each; the footer's refresh button fetches new ones,
// tapped again too soon after the short transition. Under the game lock.
class CFindAddFriendFrame : public FriendTableFrame {
public:
    // Its id in the dialog.
    static constexpr int kViewId = 310;
    static constexpr int kRefreshTexture = 2100036;
    static constexpr int kRefreshPressedTexture = 8160;
    static constexpr int kRefreshWidth = 80;
    static constexpr int kRefreshHeight = 32;

    CFindAddFriendFrame();

    CView* getTableFooter(CView* footer, SpinFrame* spinner) override;

    CButton* getRefreshButton() const { return m_pRefresh; }

    // Asks the server for random candidates; the table shows them when they
    // arrive.
    static void fetchCandidates();
    // The find-friend dialog's table when the friends screen and the dialog exist.
    static CFindAddFriendFrame* existing();

protected:
    const tag_friend_info_data& record() const override;
    FriendCardFrame* newItem() override;
    void fillItem(FriendCardFrame* item, int index) override;
    // A visit from a candidate closes the dialog first.
    void willVisit() override;
    int spinnerRules() const override { return RULE_PARENT_RIGHT | RULE_CENTER_VERTICAL; }

private:
    CButton* m_pRefresh = nullptr;
};

// The refresh button: candidates fetched now, or after the short transition
// when the previous paced tap was less than parameter 21 milliseconds ago.
class CRandomFriendInfoResetListener : public CUIMouseListener {
public:
    void mouseClicked(const CUIMouseEvent& ev) override;
};

// The reply with the candidates (act 3102): the table shows them.
class GetRandomFriendInfoDelegate : public RanchActDelegate {
public:
    void didGetRandomFriendInfo() override;
};

} // namespace GEngine
