/*
 * Shows the first match of the data pool as a name, rows of text and buttons, and signs the player
 * up for it. updateDialog refills the views built by onCreate; onEvent finds which view was
 * clicked and hands on its index. A sign-up runs from processBtn, with the level check, through a
 * message box to CApplyMatchListener and applyMatch, with the gold check, and ends in
 * CMatchApplyDelegate when the reply comes. The match is looked up afresh for each click, and only
 * its id is carried through the box.
 */
#include "FzClient/dialog/CMatchSignUpDialog.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/animalList/DialogParts.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/dialog/CMsgDialog.h"
#include "FzClient/mainFrame/MainFrameHelper.h"
#include "FzClient/messFrame/CMessFrame.h"
#include "FzClient/messFrame/MatchPage.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace {

constexpr int kLineTitleColour = 6303920;

// The static table of button kinds and their pictures.
struct MatchBtn {
    int type;
    int texture;
};
// The pictures don't run in the order of the kinds (102 has 2100059, 103 has 2100058), so the
// number can't be worked out from the kind.
constexpr MatchBtn kMatchBtn[] = {{101, 2100057}, {102, 2100059}, {103, 2100058}, {104, 2100060}};

} // namespace

int CMatchSignUpDialog::getTextureId(int type) {
    for (const MatchBtn& b : kMatchBtn)
        if (b.type == type) return b.texture;
    return 0;
}

// Null when the pool holds no match; the callers test for it and keep the pointer no longer than
// one call.
const ItemMatchInfo* CMatchSignUpDialog::firstMatch() {
    return CDataPool::getInsance()->m_matchData.valueMatchInfoByIndex(0);
}

void CMatchSignUpDialog::onCreate() {
    m_pBoard = dialogparts::addBoard(this, kBoardWidth, kBoardHeight);
    setPassThrough(true);
    m_pName = dialogparts::addTitle(m_pBoard, 300, 32, RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, 0, 6);
    m_pName->setId(kNameId);
    m_pName->setFontSize(12);
    // Row 0 hangs below the name and each later row below the line before it. Across the board a
    // row takes 10 + 100 + 250 = 360 of the 380 width.
    CView* above = m_pName;
    for (int row = 0; row < kRows; ++row) {
        CTextView* title = new CTextView(1);
        title->setId(kTitleIdBase + row);
        title->setSize(100, 20);
        title->setAlpha(0.0f);
        title->setTextColor(kLineTitleColour);
        title->setFontSize(10);
        title->setTextViewStyle(17);
        title->getLayoutParams()->setMargin(10, 5, 0, 0);
        title->getLayoutParams()->addRule(RULE_PARENT_LEFT, m_pBoard);
        title->getLayoutParams()->addRule(RULE_BELOW, above);
        m_pBoard->addChild(title, 0, 0, false);
        CTextView* line = new CTextView(1);
        line->setId(kLineIdBase + row);
        line->setSize(250, 20);
        line->setAlpha(0.0f);
        line->setFontSize(10);
        line->setTextViewStyle(6);
        line->getLayoutParams()->setMargin(0, 5, 0, 0);
        line->getLayoutParams()->addRule(RULE_RIGHT_OF, title);
        line->getLayoutParams()->addRule(RULE_BELOW, above);
        // The first four lines open the whole text.
        m_pBoard->addChild(line, 0, 0, row < kRows - 1);
        m_pTitle[row] = title;
        m_pLine[row] = line;
        above = line;
    }
    // Placeholders at first: hidden, all at the left edge and with the same picture. BtnRelayout
    // moves them once the number of buttons is known, and updateBtn gives them their pictures and
    // shows them.
    for (int i = 0; i < kButtons; ++i) {
        m_pBtn[i] = dialogparts::addButton(m_pBoard, dialogparts::kCloseTexture, dialogparts::kPressed, 64, 32,
                                           RULE_PARENT_LEFT, m_pBoard, 0, 10, 0, 0);
        m_pBtn[i]->setId(kButtonIdBase + i);
        m_pBtn[i]->setVisible(false);
    }
    m_pClose = dialogparts::addCloseButton(m_pBoard);
    m_pClose->setId(kCloseId);
}

int CMatchSignUpDialog::onEvent(int msg, CView* src, int, int) {
    if (msg != UI_EVENT_CLICK || !src) return 0;
    if (src == m_pClose) {
        hidenDialog();
        return 0;
    }
    for (int i = 0; i < kButtons; ++i)
        if (src == m_pBtn[i]) {
            processBtn(i);
            return 0;
        }
    for (int row = 0; row < kRows - 1; ++row)
        if (src == m_pLine[row]) {
            processDscp(row);
            return 0;
        }
    return 0;
}

void CMatchSignUpDialog::showDialog() {
    GENGINE_ASSERT_GAME_LOCK();
    updateDialog();
    setVisible(true);
    bringToTop();
}

void CMatchSignUpDialog::hidenDialog() { setVisible(false); }

void CMatchSignUpDialog::updateDialog() {
    updateText();
    updateBtn();
}

void CMatchSignUpDialog::updateText() {
    const ItemMatchInfo* match = firstMatch();
    // Without a match, or before onCreate, the earlier text stays.
    if (!match || !m_pName) return;
    m_pName->setText(match->Name);
    for (int row = 0; row < kRows; ++row) {
        const tag_text_dscp_type* line = match->valueMatchDscpItemByIndex(row);
        m_pTitle[row]->setVisible(line != nullptr);
        m_pLine[row]->setVisible(line != nullptr);
        if (!line) continue;
        m_pTitle[row]->setText(line->Title);
        m_pLine[row]->setText(line->Dscp);
    }
}

void CMatchSignUpDialog::updateBtn() {
    const ItemMatchInfo* match = firstMatch();
    if (!match || !m_pBtn[0]) return;
    // The count starts at 0, so the first match with buttons gets a layout, and later refreshes
    // get one only when the number changes. This must come before the loop below, because
    // BtnRelayout resets every button's picture.
    if (match->getBtnSize() != m_nBtnCount) {
        m_nBtnCount = match->getBtnSize();
        BtnRelayout();
    }
    for (int i = 0; i < kButtons; ++i) {
        const tag_match_btn_type* btn = match->valueMatchBtnItemByIndex(i);
        m_pBtn[i]->setVisible(btn != nullptr);
        if (!btn) continue;
        // A kind without a picture draws nothing rather than a missing one.
        if (const int texture = getTextureId(btn->Type))
            m_pBtn[i]->setTextureId(texture, std::string());
        else
            m_pBtn[i]->setTexture(nullptr);
    }
}

void CMatchSignUpDialog::BtnRelayout() {
    CView* below = m_pLine[kRows - 2];
    for (int i = 0; i < kButtons; ++i) {
        CButton* b = m_pBtn[i];
        CUIRelativeLayoutParams* lp = b->getLayoutParams();
        // What the earlier count set has to go first: after a layout for two, the middle button
        // would still carry its right margin of 60 and its rule for the right edge.
        lp->clearRules();
        lp->setMargin(0, 10, 0, 0);
        lp->addRule(RULE_BELOW, below);
        b->setTextureId(dialogparts::kCloseTexture, std::string());
        b->setMouseDownTexture(dialogparts::kPressed, 1, std::string());
    }
    CUIRelativeLayoutParams* left = m_pBtn[0]->getLayoutParams();
    CUIRelativeLayoutParams* middle = m_pBtn[1]->getLayoutParams();
    CUIRelativeLayoutParams* right = m_pBtn[2]->getLayoutParams();
    // With buttons 64 wide on a board of 380, two stand at 60 to 124 and 256 to 320, three at 20
    // to 84, 158 to 222 and 296 to 360. A count above three is laid out like three, and only the
    // first three entries are used.
    switch (m_nBtnCount) {
    case 1: left->addRule(RULE_CENTER_HORIZONTAL, m_pBoard); break;
    case 2:
        left->m_leftMargin = 60;
        left->addRule(RULE_PARENT_LEFT, m_pBoard);
        middle->m_rightMargin = 60;
        middle->addRule(RULE_PARENT_RIGHT, m_pBoard);
        break;
    default:
        left->m_leftMargin = 20;
        left->addRule(RULE_PARENT_LEFT, m_pBoard);
        middle->addRule(RULE_CENTER_HORIZONTAL, m_pBoard);
        right->m_rightMargin = 20;
        right->addRule(RULE_PARENT_RIGHT, m_pBoard);
        break;
    }
    setLayoutPending(true);
}

void CMatchSignUpDialog::processBtn(int index) {
    GENGINE_ASSERT_GAME_LOCK();
    const ItemMatchInfo* match = firstMatch();
    const tag_match_btn_type* btn = match ? match->valueMatchBtnItemByIndex(index) : nullptr;
    if (!btn) return;
    CDataPool* pool = CDataPool::getInsance();
    if (btn->Type != kSignUpType) {
        MatchPage::open(btn->Url);
        return;
    }
    // A level equal to the limit passes. The cast to a wide signed type keeps a negative parameter
    // from turning into a huge unsigned limit.
    if (static_cast<long long>(pool->m_myUserInfo.uLevel) < pool->getParam(CDataPool::PARAM_MATCH_LEVEL)) {
        showLevelErr(kLevelText, pool->getParam(CDataPool::PARAM_MATCH_LEVEL));
        return;
    }
    // The listener gets the id, not the match, so the answer still names the same match if the
    // pool's list has changed by then.
    if (CUIManager* ui = CUIManager::peekInstance())
        ui->showMessageBox(getErrStr(kBoxTitle), getFmtStr(kBoxContent, pool->getParam(CDataPool::PARAM_MATCH_FEE)),
                           std::string(), new CApplyMatchListener(match->ID));
}

void CMatchSignUpDialog::processDscp(int row) {
    const ItemMatchInfo* match = firstMatch();
    const tag_text_dscp_type* line = match ? match->valueMatchDscpItemByIndex(row) : nullptr;
    if (!line) return;
    if (CMsgDialog* box = NavigateAction::createMsgDialog()) box->showMsgDialog(getErrStr(kLineTitleText), line->Dscp);
}

// True means only that the request was made; the result comes to CMatchApplyDelegate. Gold is
// tested here, after the player has agreed, so the amount held at that moment counts: with a fee
// of 500, 499 is refused and 500 goes through.
bool CMatchSignUpDialog::applyMatch(uint32_t matchId) {
    GENGINE_ASSERT_GAME_LOCK();
    CDataPool* pool = CDataPool::getInsance();
    const int fee = pool->getParam(CDataPool::PARAM_MATCH_FEE);
    if (static_cast<long long>(pool->m_myUserInfo.uGold) < fee) {
        showLevelErr(kGoldText, fee);
        return false;
    }
    auto* request = new RanchActRequest(pool->getShownRanch(), pool->getCurRanchId());
    request->setDelegate(new CMatchApplyDelegate());
    request->ApplyMatch(matchId);
    return true;
}

void CApplyMatchListener::mouseClicked(const CUIMouseEvent&) {
    if (CUIManager* ui = CUIManager::peekInstance()) ui->hideMessageBox();
    // The result is not needed here, as applyMatch itself tells the player when the gold falls
    // short.
    CMatchSignUpDialog::applyMatch(m_nMatchId);
}

void CMatchApplyDelegate::didApplyMatch() {
    GENGINE_ASSERT_GAME_LOCK();
    showErrCode(CMatchSignUpDialog::kDoneText);
    // A centre never opened has no form to refresh.
    if (auto* centre = dynamic_cast<CMessFrame*>(MainFrameHelper::contentChild(NavigateAction::VIEW_ID_MESS)))
        centre->updataFormInfo();
}

} // namespace GEngine
