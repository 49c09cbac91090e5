/*
 * Shows whether the player has VIP and leads to the VIP item in the shop. showDialog first has
 * updateDialog read uVip and set the four texts, then makes the box visible and brings it to the
 * top. onCreate only lays the views out, so the texts are empty until updateDialog has run. The
 * buy link closes the box and opens the shop.
 */
#include "FzClient/dialog/CVipDialog.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/ControlParts.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/dialog/NoticeViews.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace {

using namespace noticeviews;

constexpr int kTitleWidth = 200;
constexpr int kTitleHeight = 32;
constexpr int kTitleTop = 5;
constexpr int kVipTitleStyle = 9;
constexpr int kTextWidth = 240;
constexpr int kTextHeight = 60;
constexpr int kTextTop = 10;
constexpr int kLineHeight = 20;
constexpr int kVipTop = 5;
constexpr int kBuyTop = 15;
constexpr int kCloseSize = 32;

} // namespace

CVipDialog::CVipDialog()
    : m_pTitle(makeTitle(kTitleWidth, kTitleHeight, kVipTitleStyle)), m_pText(makeBody(kTextWidth, kTextHeight)),
      m_pVip(makeText(kTextWidth, kLineHeight, kNoStyle, kTitleStyle, kFontSize, 1)),
      m_pBuy(makeText(kTextWidth, kLineHeight, kNoStyle, kTitleStyle, kNoStyle, 1)),
      m_pClose(makeButton(ID_CLOSE, kSmallClose, kPressedSmall, kCloseSize, kCloseSize)) {
    // The link is a text view and not a button, so it gets its id here, while the close button
    // gets its own from makeButton.
    m_pBuy->setId(ID_BUY);
    m_pBuy->setTextColor(kLinkColour);
}

CVipDialog::~CVipDialog() { deleteLooseParts(m_pTitle, m_pText, m_pVip, m_pBuy, m_pClose); }

void CVipDialog::onCreate() {
    makePanel(this, kWidth, kHeight);
    place(this, m_pTitle, {RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, nullptr, 0, 0, kTitleTop});
    // Each line hangs below the one before it, so a change to one height or gap moves all the
    // lines under it.
    place(this, m_pText, {RULE_CENTER_HORIZONTAL, m_pTitle, RULE_BELOW, 0, kTextTop});
    place(this, m_pVip, {RULE_CENTER_HORIZONTAL, m_pText, RULE_BELOW, 0, kVipTop});
    place(this, m_pBuy, {RULE_CENTER_HORIZONTAL, m_pVip, RULE_BELOW, 0, kBuyTop}, true);
    place(this, m_pClose, {RULE_PARENT_TOP | RULE_PARENT_RIGHT}, true);
}

int CVipDialog::onEvent(int type, CView* sender, int, int) {
    if (type != UI_EVENT_CLICK || !sender) return 0;
    if (sender == m_pClose)
        hideDialog();
    else if (sender == m_pBuy)
        processBuy();
    return 0;
}

void CVipDialog::showDialog() {
    updateDialog();
    setVisible(true);
    bringToTop();
}

void CVipDialog::updateDialog() {
    GENGINE_ASSERT_GAME_LOCK();
    const uint32_t vip = CDataPool::getInsance()->m_myUserInfo.uVip;
    m_pTitle->setText(getErrStr(TEXT_TITLE));
    m_pText->setText(getErrStr(TEXT_BODY));
    // Zero means no VIP and has its own text; any other value, such as 3, is put into the TEXT_VIP
    // format.
    m_pVip->setText(vip != 0 ? getFmtStr(TEXT_VIP, vip) : getErrStr(TEXT_NO_VIP));
    m_pBuy->setText(getErrStr(TEXT_BUY));
}

void CVipDialog::hideDialog() { setVisible(false); }

void CVipDialog::processBuy() {
    // Hidden first, so that the box does not stay visible over the shop.
    hideDialog();
    NavigateAction::showShopById(static_cast<e_shop_act>(kShopTab), kVipItem, nullptr);
}

} // namespace GEngine
