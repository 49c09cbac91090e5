#pragma once
#include "FzClient/commctrl/QvMidFrame.h"

namespace GEngine {

class CFriendConfirmFrame;
class CFriendInfoFrame;
class FreindTabManagerFrame;

// The friends screen (view id 8), a frame of the frame stack: the own friends six
// a page (visit one by touching them, delete them), the pending friend requests,
// the find-friend dialog of random players, and the buttons that add friends.
// The friend order lives on the client; each page's details come from the server.
// Every showing starts on the friend grid. Under the game lock.
class CFriendFrame : public QvMidFrame {
public:
    static constexpr int kViewId = 8;
    static constexpr int kBackgroundTexture = 8071;
    static constexpr int kTitleTexture = 8077;

    CFriendFrame();
    ~CFriendFrame() override;

    void onCreate() override;
    // The grid refreshed and shown, the request table hidden.
    void frameWillShow() override;
    void frameWillHiden(bool) override {}

    // The grid shows the friend page the data pool holds now.
    void updataFriendFrame();
    // Switches between the friend grid and the request table (the column's
    // switch and flag follow).
    void showFriendGrid();
    void showRequestTable();
    // The request table rebuilt from the pending requests at the next layout.
    void refreshRequestTable();

    FreindTabManagerFrame* getTabs() const { return m_pTabs; }
    CFriendInfoFrame* getInfoFrame() const { return m_pInfo; }
    CFriendConfirmFrame* getConfirmFrame() const { return m_pConfirm; }

    // The screen under the content view when it has been made, else null (never
    // made here).
    static CFriendFrame* existing();

private:
    FreindTabManagerFrame* m_pTabs;
    CFriendInfoFrame* m_pInfo;
    CFriendConfirmFrame* m_pConfirm;
};

} // namespace GEngine
