/*
 * Shows the first advert of the pool's list and removes it from there on closing, so that the next
 * showing finds the one behind it. updateDialog copies the texts and remembers the advert's id and
 * whether it has an address; Relayout then arranges the buttons from that flag. A click on the
 * link leaves only a return code for the shell, while the close button runs hidenDialog.
 */
#include "FzClient/dialog/CAdvertizeDialog.h"

#include "FzClient/ExitCode.h"
#include "FzClient/commctrl/ControlParts.h"
#include "FzClient/data/AdvertizeData.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/dialog/NoticeViews.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace {

using namespace noticeviews;

constexpr int kTitleWidth = 320;
constexpr int kTitleHeight = 32;
constexpr int kTextWidth = 280;
constexpr int kTextHeight = 120;

AdvertizeData& adverts() { return CDataPool::getInsance()->m_advertizeData; }

} // namespace

CAdvertizeDialog::CAdvertizeDialog()
    : m_pTitle(makeTitle(kTitleWidth, kTitleHeight)), m_pText(makeBody(kTextWidth, kTextHeight)), m_pLink(makeButton(ID_LINK, TEX_LINK, kPressed)),
      m_pClose(makeButton(ID_CLOSE, kCloseText, kPressed)) {}

CAdvertizeDialog::~CAdvertizeDialog() { deleteLooseParts(m_pTitle, m_pText, m_pLink, m_pClose); }

void CAdvertizeDialog::onCreate() {
    makePanel(this, kWidth, kHeight);
    place(this, m_pTitle, {RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL});
    place(this, m_pText, {RULE_CENTER_HORIZONTAL, m_pTitle, RULE_BELOW});
    place(this, m_pLink, {RULE_PARENT_LEFT, m_pText, RULE_BELOW, kButtonSide}, true);
    // This centred place is provisional: the Relayout call below replaces the close button's rules
    // according to m_bWithLink.
    place(this, m_pClose, {RULE_CENTER_HORIZONTAL, m_pText, RULE_BELOW}, true);
    Relayout();
}

int CAdvertizeDialog::onEvent(int type, CView* sender, int, int) {
    if (type != UI_EVENT_CLICK || !sender) return 0;
    if (sender == m_pLink)
        ExitCode::s_RetCode = kPromotionCode;  // the dialog stays
    else if (sender == m_pClose)
        hidenDialog();
    return 0;
}

void CAdvertizeDialog::showDialog() {
    updateDialog();
    setVisible(true);
    bringToTop();
}

void CAdvertizeDialog::updateDialog() {
    GENGINE_ASSERT_GAME_LOCK();
    const tag_base_advertize* first = adverts().valueAdvertizeInfoByIndex(0);
    if (!first) return;
    m_bShowing = true;
    // The id is kept rather than index 0, because after a change of the list another advert may
    // stand first, and hidenDialog must discard the one that was shown.
    m_shownId = first->ID;
    m_bWithLink = !first->Url.empty();
    m_pTitle->setText(first->Title);
    m_pText->setText(first->Context);
    Relayout();
}

void CAdvertizeDialog::Relayout() {
    setLayoutPending(true);
    m_pLink->setVisible(m_bWithLink);
    CUIRelativeLayoutParams* lp = m_pClose->getLayoutParams();
    // Rules add up, so without clearing, the button would keep the centre rule of an earlier
    // layout beside the right-edge rule. With a link, both buttons sit 64 in from their own edge.
    lp->clearRules();
    lp->addRule(RULE_BELOW, m_pText);
    if (m_bWithLink) {
        lp->addRule(RULE_PARENT_RIGHT, this);
        lp->setMargin(0, 0, kButtonSide, 0);
    } else {
        lp->addRule(RULE_CENTER_HORIZONTAL, this);
        lp->setMargin(0, 0, 0, 0);
    }
    m_pClose->setLayoutPending(true);
}

void CAdvertizeDialog::hidenDialog() {
    GENGINE_ASSERT_GAME_LOCK();
    // The flag keeps a second call, or one before any advert was shown, from erasing by a stale
    // id.
    if (m_bShowing) adverts().eraseInfoById(m_shownId);
    m_bShowing = false;
    setVisible(false);
}

} // namespace GEngine
