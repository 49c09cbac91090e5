/*
 * Offers to expand the player's own ranch for gold or for QvB. createExpendDialog builds the
 * title, the price text and three buttons, and gives each button an ExpendListener that turns a
 * click into the matching process method. Both ways of paying compare the balance with the price
 * in m_myUserInfo before the act is sent through CommandAction. Neither hides the box itself;
 * processClose does.
 */
#include "FzClient/dialog/ExpendDialog.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/dialog/PayDialogBtnListener.h"
#include "FzClient/mainFrame/CommandAction.h"
#include "FzClient/shopFrame/ShopRules.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {
namespace {

constexpr int kBoardTexture = 8088;
constexpr int kTitleWidth = 320;
constexpr int kTitleHeight = 32;
constexpr int kTitleTop = 4;
constexpr int kNeedWidth = 280;
constexpr int kNeedHeight = 96;
constexpr int kNeedTop = 50;
constexpr int kNeedStyle = 38;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 32;
constexpr int kButtonTop = 10;

CDataPool& pool() { return *CDataPool::getInsance(); }

} // namespace

// The need text is made here, before the other parts, so m_pNeed is valid even before onCreate.
ExpendDialog::ExpendDialog() : m_pNeed(new CTextView(-1)) {
    setSize(kWidth, kHeight);
    setTextureId(kBoardTexture, std::string());
    setAlpha(1.0f);
}

void ExpendDialog::onCreate() {
    createExpendDialog();
}

void ExpendDialog::createExpendDialog() {
    // A need text built before went with the children.
    if (m_pNeed && m_pNeed->getParentView() == this) m_pNeed = nullptr;
    // The parent had to be asked before this call, since a need text that was a child may not be
    // touched after it.
    removeAllChilds();
    m_pTitle = new CStatic();
    m_pTitle->setSize(kTitleWidth, kTitleHeight);
    m_pTitle->setStyle(STATIC_TEXT_CENTER);
    m_pTitle->setCaption(getErrStr(TEXT_TITLE));
    m_pTitle->getLayoutParams()->setMargin(0, kTitleTop, 0, 0);
    m_pTitle->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, this);
    addChild(m_pTitle, 0, 0, false);
    // The first build uses the constructor's text; a later build has dropped that one and makes a
    // new one.
    if (!m_pNeed) m_pNeed = new CTextView(-1);
    m_pNeed->setSize(kNeedWidth, kNeedHeight);
    m_pNeed->setTextViewStyle(kNeedStyle);
    m_pNeed->getLayoutParams()->setMargin(0, kNeedTop, 0, 0);
    m_pNeed->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, this);
    addChild(m_pNeed, 0, 0, false);
    // With buttons 80 wide, the left margins put them at 30 to 110, 140 to 220 and 240 to 320.
    const struct {
        int id, texture, left;
        e_expend_button_btn_type kind;
    } buttons[] = {
        {kGoldId, kGoldTexture, 30, EXPEND_BTN_GOLD},
        {kQvBId, kQvBTexture, 140, EXPEND_BTN_QVB},
        {kCloseId, kCloseTexture, 240, EXPEND_BTN_CLOSE},
    };
    for (const auto& b : buttons) {
        CButton* button = makeCommButton(b.id, b.texture, NavigateAction::kCommPressedTexture);
        button->setSize(kButtonWidth, kButtonHeight);
        button->getLayoutParams()->setMargin(b.left, kButtonTop, 0, 0);
        button->getLayoutParams()->addRule(RULE_PARENT_LEFT, this);
        // The buttons hang below the need text, which is why it is added before them.
        button->getLayoutParams()->addRule(RULE_BELOW, m_pNeed);
        // Each button has a listener of its own, as the kind stored in it is what tells the clicks
        // apart.
        button->addMouseListener(new ExpendListener(this, b.kind));
        addChild(button, 0, 0, true);
    }
    updataNeed();
}

// The prices are read at the time of the call, so the text keeps the old ones until this runs
// again.
void ExpendDialog::updataNeed() {
    const tag_user_info& own = pool().m_myUserInfo;
    m_pNeed->setText(getFmtStr(TEXT_NEED, own.uUpGold, own.uUpQvB));
}

void ExpendDialog::processClose() { setVisible(false); }

void ExpendDialog::processQvBExpend() {
    CDataPool& p = pool();
    const tag_user_info& own = p.m_myUserInfo;
    // A balance equal to the price is enough.
    if (own.uQvB >= own.uUpQvB) {
        // The flag picks the currency: true pays with QvB, false in processGoldExpend pays with
        // gold.
        CommandAction(own.uUserID, WHOSE_OWN_RANCH).ExpendMyFarm(true, nullptr);
    } else if (shoprules::spinnerOffersTopUp(p.m_nChannel, p.m_nPayChannelOpen)) {
        // Too little QvB leads to an offer to top up where the channel allows it, otherwise to a
        // plain notice.
        CUIManager::getInstance()->showMessageBox(getErrStr(TEXT_TOP_UP_TITLE), getErrStr(TEXT_QVB_SHORT),
                                                  std::string(), new PayDialogBtnListener());
    } else {
        showErrCode(TEXT_NO_PAYMENT);
    }
}

void ExpendDialog::processGoldExpend() {
    const tag_user_info& own = pool().m_myUserInfo;
    // As with QvB, an exact balance is enough: at a price of 500, 500 gold goes on and 499 stops
    // here.
    if (own.uGold < own.uUpGold) {
        showErrCode(TEXT_GOLD_SHORT);
        return;
    }
    CommandAction(own.uUserID, WHOSE_OWN_RANCH).ExpendMyFarm(false, nullptr);
}

void ExpendListener::mouseClicked(const CUIMouseEvent&) {
    switch (m_eKind) {
    case EXPEND_BTN_GOLD: m_pDialog->processGoldExpend(); break;
    case EXPEND_BTN_CLOSE: m_pDialog->processClose(); break;
    case EXPEND_BTN_QVB: m_pDialog->processQvBExpend(); break;
    }
}

} // namespace GEngine
