#pragma once
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CFindAddFriendFrame;
class CTextView;

// The find-friend dialog (view id 31): random players as candidates, a hidden
// child of the friends screen's panel until shown. Closing it while the grid
// shows the first page fetches that page again. Under the game lock.
class CFindFriendDialog : public CFrame {
public:
    static constexpr int kViewId = 31;
    static constexpr int kPanelTexture = 8088;
    static constexpr int kCloseTexture = 8085;
    static constexpr int kClosePressedTexture = 8161;
    static constexpr int kTitleText = 53023;

    CFindFriendDialog();

    void onCreate() override;
    int onEvent(int msg, CView* src, int a, int b) override;

    // Candidates fetched (act 3102), the dialog shown.
    void showFriendDialog();
    void hidenFriendDialog();

    CFindAddFriendFrame* getTable() const { return m_pTable; }
    CButton* getCloseButton() const { return m_pClose; }
    CTextView* getTitle() const { return m_pTitle; }

    // The dialog under the friends screen's panel when both exist, else null.
    static CFindFriendDialog* existing();

private:
    void createFriendDialog();

    CFindAddFriendFrame* m_pTable = nullptr;
    CButton* m_pClose = nullptr;
    CTextView* m_pTitle = nullptr;
};

} // namespace GEngine
