#pragma once
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CBadgeListFrame;
class CButton;
class CTextView;

// The medal dialog (view id 35, not modal): the medals of the last medal reply,
// eight a page in two rows of four, the chosen one's description under the
// table; a text instead of the table when there are none. Made once, kept
// hidden. Under the game lock.
class CBadgeDialog : public CFrame {
public:
    static constexpr int kBoardWidth = 360;
    static constexpr int kBoardHeight = 290;
    static constexpr int kTitleText = 53253;
    static constexpr int kEmptyText = 53254;
    static constexpr int kRows = 2;
    static constexpr int kColumns = 4;
    // View ids.
    static constexpr int kCloseId = 3501;
    static constexpr int kTableId = 3502;
    static constexpr int kEmptyId = 3503;
    static constexpr int kDscpId = 3504;

    CBadgeDialog();
    ~CBadgeDialog() override;

    void onCreate() override;
    int onEvent(int msg, CView* src, int a, int b) override;

    void showDialog();
    void hideDialog();
    void updateDialog();

    CBadgeListFrame* getTable() const { return m_pTable; }
    CTextView* getDscp() const { return m_pDscp; }
    CTextView* getEmptyText() const { return m_pEmpty; }

private:
    CButton* m_pClose = nullptr;
    CTextView* m_pTitle = nullptr;
    CBadgeListFrame* m_pTable;
    CTextView* m_pDscp;
    CTextView* m_pEmpty = nullptr;
};

} // namespace GEngine
