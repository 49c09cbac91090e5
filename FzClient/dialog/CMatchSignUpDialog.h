#pragma once
#include <cstdint>
#include <string>

#include "FzClient/protocol/RanchActDelegate.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CButton;
class CTextView;
class ItemMatchInfo;

// The match sign-up dialog (view id 33, not modal): the first match's name, up
// to five description lines and up to three buttons whose kinds the server
// gives. Kind 101 signs up in the game for a gold fee after a level check; every
// other kind opens the match's web page with the session appended (exit code
// 11). A tap on one of the first four lines shows it whole in the message box
// (view 36). Made once, kept hidden. Under the game lock.
class CMatchSignUpDialog : public CFrame {
public:
    static constexpr int kBoardWidth = 380;
    static constexpr int kBoardHeight = 260;
    static constexpr int kRows = 5;
    static constexpr int kButtons = 3;
    static constexpr int kSignUpType = 101;
    // View ids.
    static constexpr int kNameId = 3301;
    static constexpr int kCloseId = 3302;
    static constexpr int kButtonIdBase = 3310;  // + 0 left, 1 middle, 2 right
    static constexpr int kTitleIdBase = 3320;   // + row
    static constexpr int kLineIdBase = 3330;    // + row
    // Texts.
    static constexpr int kLineTitleText = 53345;
    static constexpr int kLevelText = 53258;
    static constexpr int kGoldText = 53255;
    static constexpr int kBoxTitle = 53119;
    static constexpr int kBoxContent = 53260;
    static constexpr int kDoneText = 53261;

    // The picture of a button kind (0 for a kind without one).
    static int getTextureId(int type);

    void onCreate() override;
    int onEvent(int msg, CView* src, int a, int b) override;

    void showDialog();
    void hidenDialog();
    void updateDialog();
    void updateText();
    void updateBtn();
    void BtnRelayout();

    void processBtnLeft() { processBtn(0); }
    void processBtnMiddle() { processBtn(1); }
    void processBtnRight() { processBtn(2); }
    void processDscp(int row);

    // The sign-up of a match: the level and gold checks, then act 3712. False
    // when nothing was sent.
    static bool applyMatch(uint32_t matchId);

    int getLaidOutCount() const { return m_nBtnCount; }
    CButton* getButton(int i) const { return i >= 0 && i < kButtons ? m_pBtn[i] : nullptr; }
    CTextView* getLineTitle(int row) const { return row >= 0 && row < kRows ? m_pTitle[row] : nullptr; }
    CTextView* getLineText(int row) const { return row >= 0 && row < kRows ? m_pLine[row] : nullptr; }
    CTextView* getName() const { return m_pName; }

private:
    void processBtn(int index);
    static const ItemMatchInfo* firstMatch();

    CView* m_pBoard = nullptr;
    CTextView* m_pName = nullptr;
    CTextView* m_pTitle[kRows] = {};
    CTextView* m_pLine[kRows] = {};
    CButton* m_pBtn[kButtons] = {};
    CButton* m_pClose = nullptr;
    int m_nBtnCount = 0;
};

// The sign-up box's button: sign up for the match kept here.
class CApplyMatchListener : public CUIMouseListener {
public:
    explicit CApplyMatchListener(uint32_t matchId) : m_nMatchId(matchId) {}
    void mouseClicked(const CUIMouseEvent& ev) override;

private:
    uint32_t m_nMatchId;
};

// The sign-up's reply: a toast, and the info centre's form shows the gold left.
class CMatchApplyDelegate : public RanchActDelegate {
public:
    void didApplyMatch() override;
};

} // namespace GEngine
