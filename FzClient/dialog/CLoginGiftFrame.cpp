/*
 * Builds a full-screen frame around a panel that rises into place on its first showing and stays
 * put for later ones. showLoginGiftFrame refreshes the contents and asks for a layout; from then
 * on onDraw adds time, and requestLayout turns that time into a new top margin and asks for
 * another pass until the state is STATE_SHOWN. Nothing here sets the state back to STATE_SLIDING.
 */
#include "FzClient/dialog/CLoginGiftFrame.h"

#include <string>

#include "FzClient/commctrl/CommButton.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/dialog/CFrameCurGift.h"
#include "FzClient/dialog/CFrameGifts.h"
#include "FzClient/dialog/SlideIn.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CUIRelativeLayoutParams.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

namespace {
constexpr int kCloseSize = 32;
constexpr int kCloseTop = 5;
} // namespace

CLoginGiftFrame::CLoginGiftFrame() {
    CUIManager* ui = CUIManager::getInstance();
    setSize(ui->getWidth(), ui->getHeight());
}

void CLoginGiftFrame::onCreate() {
    m_pHolder = new CFrame();
    m_pHolder->setId(ID_HOLDER);
    m_pHolder->setSize(kPanelWidth, kPanelHeight);
    m_pHolder->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, this);
    addChild(m_pHolder);

    m_pPanel = new CView();
    m_pPanel->setId(ID_PANEL);
    m_pPanel->setSize(kPanelWidth, kPanelHeight);
    m_pPanel->setTextureId(TEX_PANEL, std::string());
    m_pPanel->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_PARENT_TOP, m_pHolder);
    // The panel starts a full holder height, 320, below its place; prepare takes the distance
    // covered off this margin.
    m_pPanel->getLayoutParams()->m_topMargin = kPanelHeight;
    m_pHolder->addChild(m_pPanel);

    m_pGifts = new CFrameGifts();
    m_pGifts->setId(ID_GIFTS);
    m_pGifts->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_PARENT_TOP, m_pPanel);
    m_pGifts->getLayoutParams()->m_topMargin = kRowTop;
    m_pPanel->addChild(m_pGifts);
    m_pCurGift = new CFrameCurGift();
    m_pCurGift->setId(ID_CUR_GIFT);
    m_pCurGift->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL, m_pPanel);
    m_pCurGift->getLayoutParams()->addRule(RULE_BELOW, m_pGifts);
    m_pPanel->addChild(m_pCurGift);

    m_pClose = makeCommButton(ID_CLOSE, TEX_CLOSE, TEX_CLOSE_PRESSED, PRESSED_OVER);
    m_pClose->setSize(kCloseSize, kCloseSize);
    m_pClose->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_PARENT_RIGHT, m_pPanel);
    m_pClose->getLayoutParams()->m_topMargin = kCloseTop;
    // Hidden until prepare ends the slide, so a click can't close the panel halfway up.
    m_pClose->setVisible(false);
    m_pPanel->addChild(m_pClose);
}

void CLoginGiftFrame::updateLoginGift() {
    if (m_pGifts)
        m_pGifts->updateState();
    if (m_pCurGift)
        m_pCurGift->updateState();
}

void CLoginGiftFrame::showLoginGiftFrame() {
    GENGINE_ASSERT_GAME_LOCK();
    updateLoginGift();
    setVisible(true);
    setModal(true);
    bringToTop();
    setLayoutPending(true);
}

void CLoginGiftFrame::hideLoginGiftFrame() {
    // A slide cut short by hiding starts from the bottom again at the next showing, as the state
    // is still STATE_SLIDING.
    m_fAnimTime = 0.0f;
    setVisible(false);
}

int CLoginGiftFrame::onEvent(int msg, CView* src, int, int) {
    if (msg == UI_EVENT_CLICK && src && src == m_pClose)
        hideLoginGiftFrame();
    return 0;
}

void CLoginGiftFrame::addTimeElapse(float ms) {
    if (m_nState == STATE_SLIDING)
        m_fAnimTime += ms;
}

void CLoginGiftFrame::onDraw(float dt, void* data) {
    addTimeElapse(dt);
    CFrame::onDraw(dt, data);
}

void CLoginGiftFrame::prepare() {
    if (!m_pPanel)
        return;
    // A distance of 100 gives a margin of 220; 350 would give -30, which is held at 0. From 320 on
    // the slide is over.
    const int d = slideInDistance(m_fAnimTime);
    const int margin = kPanelHeight - d;
    m_pPanel->getLayoutParams()->m_topMargin = margin < 0 ? 0 : margin;
    if (d > kPanelHeight - 1) {
        m_fAnimTime = 0.0f;
        m_nState = STATE_SHOWN;
        if (m_pClose)
            m_pClose->setVisible(true);
    }
}

void CLoginGiftFrame::requestLayout(bool withBrothers) {
    CViewGuard self(this);
    // The margin must change before the base class lays out the children, or this pass would still
    // use the old one. The guard is asked afterwards, before the state is read again, in case the
    // frame went during the layout.
    if (m_nState == STATE_SLIDING)
        prepare();
    CFrame::requestLayout(withBrothers);
    if (self && m_nState == STATE_SLIDING)
        setLayoutPending(true);
}

} // namespace GEngine
