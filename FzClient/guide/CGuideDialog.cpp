/*
 * Builds the guide's message box, picks its texts from the guide data and shows it from a clock
 * tick rather than at once. showDialog chooses the texts and arms the clock; the tick disarms it
 * and brings the box to the top. The OK button then looks at the guide data again to decide how
 * the guide goes on: the next step, the player's own ranch, or the menu that ends a guest's trial.
 */
#include "FzClient/guide/CGuideDialog.h"

#include <cstdio>
#include <string>

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/guide/CNewGuideFrame.h"
#include "FzClient/guide/GuideClock.h"
#include "FzClient/guide/GuideRules.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CUIRelativeLayoutParams.h"

namespace GEngine {

namespace {

const int kPanelWidth = 300;
const int kPanelHeight = 160;
const int kTitleWidth = 140;
const int kTitleHeight = 20;
const int kTitleFont = 11;
const int kTitleStyle = 33;
const int kContentWidth = 240;
const int kContentHeight = 100;
const int kContentFont = 10;
const int kContentStyle = 34;
const int kOkWidth = 80;
const int kOkHeight = 32;
const int kOkBottom = 10;
// The button is placed from the panel's left edge, and (300 - 80) / 2 = 110 centres it.
const int kOkLeft = 110;

} // namespace

CGuideDialog::CGuideDialog() : m_clock(new GuideClock(kClockMs)) {
    CUIManager* ui = CUIManager::getInstance();
    setSize(ui->getWidth(), ui->getHeight());
}

// Defined here, where GuideClock is a complete type, as the unique_ptr needs to delete it.
CGuideDialog::~CGuideDialog() = default;

void CGuideDialog::onCreate() {
    m_pPanel = new CView();
    m_pPanel->setId(ID_PANEL);
    m_pPanel->setSize(kPanelWidth, kPanelHeight);
    m_pPanel->setTextureId(TEX_PANEL, std::string());
    m_pPanel->setAlpha(1.0f);
    m_pPanel->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, this);
    addChild(m_pPanel);
    m_pTitle = new CTextView(1);
    m_pTitle->setId(ID_TITLE);
    m_pTitle->setSize(kTitleWidth, kTitleHeight);
    m_pTitle->setFontSize(kTitleFont);
    m_pTitle->setTextViewStyle(kTitleStyle);
    m_pTitle->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_PARENT_TOP, m_pPanel);
    m_pPanel->addChild(m_pTitle);
    m_pContent = new CTextView(5);
    m_pContent->setId(ID_CONTENT);
    m_pContent->setSize(kContentWidth, kContentHeight);
    m_pContent->setFontSize(kContentFont);
    m_pContent->setTextViewStyle(kContentStyle);
    m_pContent->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL, m_pPanel);
    m_pContent->getLayoutParams()->addRule(RULE_BELOW, m_pTitle);
    m_pPanel->addChild(m_pContent);
    m_pOk = makeCommButton(ID_OK, TEX_OK, TEX_OK_PRESSED);
    m_pOk->setSize(kOkWidth, kOkHeight);
    m_pOk->getLayoutParams()->addRule(RULE_PARENT_BOTTOM | RULE_PARENT_LEFT, m_pPanel);
    m_pOk->getLayoutParams()->m_bottomMargin = kOkBottom;
    m_pOk->getLayoutParams()->m_leftMargin = kOkLeft;
    m_pPanel->addChild(m_pOk);
}

// The texts come first: when they are missing, neither the modal state nor the clock is touched.
bool CGuideDialog::showDialog() {
    if (!updateDialog())
        return false;
    setModal(true);
    createTime();
    return true;
}

bool CGuideDialog::updateDialog() {
    const CGuideData& data = CDataPool::getInsance()->m_guideData;
    int title = guiderules::kEndTitle;
    int content = guiderules::kEndContent;
    // An ended guide keeps the end texts set above and does not ask for the phase. Otherwise an
    // unknown phase returns before the members or the views change.
    if (!data.isEnded() && !guiderules::phaseTexts(data.getPhase(), title, content)) {
        std::fprintf(stderr, "guide dialog: phase %u has no texts\n", data.getPhase());
        return false;
    }
    m_nTitleText = title;
    m_nContentText = content;
    // Before onCreate there are no text views, and just the text numbers are stored.
    if (m_pTitle)
        m_pTitle->setText(getErrStr(title));
    if (m_pContent)
        m_pContent->setText(getErrStr(content));
    return true;
}

void CGuideDialog::createTime() {
    // The listener is made once; later calls arm the same clock again.
    if (!m_clock->made())
        m_clock->make(new GuideTime(this));
    m_clock->arm();
}

void CGuideDialog::clearState() { m_clock->disarm(); }

bool CGuideDialog::isClockRunning() const { return m_clock->armed(); }

void GuideTime::OnTimeElpase(float ms) {
    m_fWaited += ms;
    // The waited time is not reset here, so once it has reached 100 ms each later tick shows the
    // box at once.
    if (m_pDialog && m_fWaited >= CGuideDialog::kShowAfterMs)
        m_pDialog->onTick(ms);
}

void CGuideDialog::onTick(float) {
    // Disarmed first, so one showDialog brings the box up once.
    clearState();
    setVisible(true);
    bringToTop();
}

int CGuideDialog::onEvent(int msg, CView* src, int, int) {
    if (msg == UI_EVENT_CLICK && src && src == m_pOk)
        processOK();
    return 0;
}

// The last step's views are cleared in each case. A running guide gets its clock armed, which
// brings the next step; an ended one either leaves for the own ranch, with the waiting view up
// while it is requested, or opens the guest's menu.
void CGuideDialog::processOK() {
    CDataPool* pool = CDataPool::getInsance();
    CNewGuideFrame* guide = NavigateAction::createNewGuideFrame();
    if (guide)
        guide->clearFrame();
    const CGuideData& data = pool->m_guideData;
    if (!data.isEnded()) {
        if (guide)
            guide->createTimer();
    } else if (data.getRegistered() != 0) {
        if (CUIManager* ui = CUIManager::peekInstance())
            ui->showWaitingView(true);
        if (guide)
            guide->hiden();
        RanchActRequest* request = new RanchActRequest(WHOSE_OWN_RANCH, pool->getLoginUserId());
        request->InitMyFarm();
    } else if (guide) {
        guide->finishTrial();
    }
    setVisible(false);
}

void CGuideDialog::hidenDialog() { setVisible(false); }

} // namespace GEngine
