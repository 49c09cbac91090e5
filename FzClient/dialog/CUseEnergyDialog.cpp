/*
 * Presents the automatic energy switch as a tick box and writes the player's choice back to the
 * data pool. showDialog reads the switch into the box and the state line; a click on the box or
 * its label flips the tick and hands it to processOption, which applies it only above kLowEnergy.
 * After a change, showState repaints the energy buttons of the main and breeding screens.
 * m_bTicked is what the box shows, so it can differ from the switch until the next showDialog.
 */
#include "FzClient/dialog/CUseEnergyDialog.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/ControlParts.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/dialog/NoticeViews.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/IBreedScreen.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace {

using namespace noticeviews;

constexpr int kTitleWidth = 120;
constexpr int kTitleHeight = 24;
constexpr int kEnergyTitleStyle = 5;
constexpr int kTitleLeft = 10;
constexpr int kTitleTop = 8;
constexpr int kStateWidth = 200;
constexpr int kStateHeight = 80;
constexpr int kStateTop = 60;
constexpr int kStateStyle = 6;
constexpr int kBoxSize = 32;
constexpr int kBoxLeft = 30;
constexpr int kLabelWidth = 80;
constexpr int kLabelHeight = 32;
constexpr int kLabelStyle = 33;
constexpr int kCloseSize = 32;

CDataPool& pool() { return *CDataPool::getInsance(); }

// The null check lets showState pass a screen's button getter straight in.
void paint(CView* view, int texture) {
    if (view) view->setTextureId(texture, std::string());
}

} // namespace

CUseEnergyDialog::CUseEnergyDialog()
    : m_pTitle(makeTitle(kTitleWidth, kTitleHeight, kEnergyTitleStyle)),
      m_pState(makeText(kStateWidth, kStateHeight, kNoStyle, kStateStyle, kFontSize)), m_pBox(new CView()),
      m_pLabel(makeText(kLabelWidth, kLabelHeight, kNoStyle, kLabelStyle, kFontSize, 1)),
      m_pClose(makeButton(ID_CLOSE, kSmallClose, kPressedSmall, kCloseSize, kCloseSize)) {
    m_pBox->setId(ID_BOX);
    m_pLabel->setId(ID_LABEL);
    m_pBox->setSize(kBoxSize, kBoxSize);
    m_pBox->setAlpha(1.0f);
}

CUseEnergyDialog::~CUseEnergyDialog() { deleteLooseParts(m_pTitle, m_pState, m_pBox, m_pLabel, m_pClose); }

void CUseEnergyDialog::onCreate() {
    makePanel(this, kWidth, kHeight);
    place(this, m_pTitle, {RULE_PARENT_TOP | RULE_PARENT_LEFT, nullptr, 0, kTitleLeft, kTitleTop});
    m_pTitle->setText(getErrStr(TEXT_TITLE));
    place(this, m_pState, {RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, nullptr, 0, 0, kStateTop});
    m_pState->setText(getErrStr(TEXT_OFF));
    // The box hangs below the state text and the label sits right of the box, so each anchor is
    // placed before the view that names it.
    place(this, m_pBox, {RULE_PARENT_LEFT, m_pState, RULE_BELOW, kBoxLeft}, true);
    // Gives the box its first texture, as the constructor sets only its id, size and alpha.
    setCheck(m_bTicked);
    place(this, m_pLabel, {0, m_pBox, RULE_RIGHT_OF | RULE_ALIGN_TOP}, true);
    m_pLabel->setText(getErrStr(TEXT_LABEL));
    place(this, m_pClose, {RULE_PARENT_TOP | RULE_PARENT_RIGHT}, true);
}

int CUseEnergyDialog::onEvent(int type, CView* sender, int, int) {
    if (type != UI_EVENT_CLICK || !sender) return 0;
    if (sender == m_pClose) {
        hideDialog();
    } else if (sender == m_pBox || sender == m_pLabel) {
        // The tick flips first because processOption takes m_bTicked as the wanted state.
        setCheck(!m_bTicked);
        processOption();
    }
    return 0;
}

void CUseEnergyDialog::showDialog(unsigned opener) {
    GENGINE_ASSERT_GAME_LOCK();
    m_opener = opener;
    // The tick comes from the switch and not from the last showing, so a tick that processOption
    // did not apply is gone when the dialog opens again.
    const bool on = pool().m_energyPool.getEnergyState();
    setCheck(on);
    m_pState->setText(getErrStr(on ? TEXT_ON : TEXT_OFF));
    setModal(true);
    setVisible(true);
    bringToTop();
}

void CUseEnergyDialog::setCheck(bool ticked) {
    m_bTicked = ticked;
    paint(m_pBox, ticked ? TEX_TICKED : TEX_UNTICKED);
}

void CUseEnergyDialog::hideDialog() {
    setModal(false);
    setVisible(false);
}

// With 999 energy this returns before the switch, the state line and the icons are touched; with
// 1000 all of them follow the tick.
void CUseEnergyDialog::processOption() {
    GENGINE_ASSERT_GAME_LOCK();
    CDataPool& p = pool();
    // Too little energy: the box shows the tick, the switch stays as it was.
    if (p.m_myUserInfo.uEnergy <= kLowEnergy) return;
    p.m_energyPool.setEnergyState(m_bTicked);
    showState(m_bTicked);
    // The breeding screen's compound state is refreshed only when the dialog was opened from
    // there; its button is repainted by showState for any opener.
    if (m_opener == OPENER_BREED)
        if (auto* breed = dynamic_cast<IBreedScreen*>(findInContent(NavigateAction::VIEW_ID_BREED)))
            breed->updateCompoundState();
}

void CUseEnergyDialog::showState(bool on) {
    m_pState->setText(getErrStr(on ? TEXT_ON : TEXT_OFF));
    // Either screen may be absent: the cast then gives null and that icon is skipped.
    if (auto* main = dynamic_cast<CMainFrame*>(findInContent(NavigateAction::VIEW_ID_MAIN)))
        paint(main->getEnergyBtn(), on ? TEX_MAIN_ON : TEX_MAIN_OFF);
    if (auto* breed = dynamic_cast<IBreedScreen*>(findInContent(NavigateAction::VIEW_ID_BREED)))
        paint(breed->getEnergyButton(), on ? TEX_BREED_ON : TEX_BREED_OFF);
}

CUseEnergyDialog* CUseEnergyDialog::existing() { return findDialog<CUseEnergyDialog>(kViewId); }

} // namespace GEngine
