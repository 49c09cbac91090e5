/*
 * Tells how long a track will stay and clears it with a cleaning tool, or leads to the shop when
 * none is held. updataDialog looks the tool up in the pack and keeps the count in m_nHeldTools; OK
 * goes by that count and not by the pack, so what it does matches the text on screen. A clearing
 * goes out as a RanchActRequest, and its ClearTrackToolDelegate hides the dialog when the reply
 * comes.
 */
#include "FzClient/dialog/ClearTrackToolDialog.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/animalList/DialogParts.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {
namespace {

constexpr int kTitleWidth = 128;
constexpr int kTitleHeight = 32;
constexpr int kTitleFontStyle = 4;
constexpr int kTitleStyle = 41;
constexpr int kContentWidth = 200;
constexpr int kContentHeight = 60;
constexpr int kContentTop = 60;
constexpr int kContentFont = 10;
constexpr int kContentStyle = 10;
constexpr int kButtonWidth = 64;
constexpr int kButtonHeight = 32;
constexpr int kButtonTop = 10;
constexpr int kButtonSide = 64;

// Only the margin on the side named by the rule is set by the callers. On the 300 wide panel the
// OK button covers 64 to 128 and the close button 172 to 236, since 300 - 64 - 64 = 172.
CButton* addButton(CView* panel, CView* below, int id, int texture, int rule, int left, int right) {
    CButton* button = makeCommButton(id, texture, NavigateAction::kCommPressedTexture);
    button->setSize(kButtonWidth, kButtonHeight);
    button->getLayoutParams()->setMargin(left, kButtonTop, right, 0);
    button->getLayoutParams()->addRule(rule, panel);
    button->getLayoutParams()->addRule(RULE_BELOW, below);
    panel->addChild(button, 0, 0, true);
    return button;
}

} // namespace

// The buttons stay null until onCreate makes them.
ClearTrackToolDialog::ClearTrackToolDialog()
    : m_pTitle(new CTextView(1)), m_pContent(new CTextView(-1)), m_pOk(nullptr), m_pClose(nullptr) {}

void ClearTrackToolDialog::onCreate() {
    CView* panel = dialogparts::addBoard(this, kPanelWidth, kPanelHeight);
    m_pTitle->setSize(kTitleWidth, kTitleHeight);
    m_pTitle->setFontStyle(kTitleFontStyle);
    m_pTitle->setTextViewStyle(kTitleStyle);
    m_pTitle->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, panel);
    panel->addChild(m_pTitle, 0, 0, false);
    m_pContent->setSize(kContentWidth, kContentHeight);
    m_pContent->setFontSize(kContentFont);
    m_pContent->setTextViewStyle(kContentStyle);
    m_pContent->getLayoutParams()->setMargin(0, kContentTop, 0, 0);
    m_pContent->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, panel);
    panel->addChild(m_pContent, 0, 0, false);
    m_pOk = addButton(panel, m_pContent, kOkId, kOkTexture, RULE_PARENT_LEFT, kButtonSide, 0);
    m_pClose = addButton(panel, m_pContent, kCloseId, kCloseTexture, RULE_PARENT_RIGHT, 0, kButtonSide);
}

int ClearTrackToolDialog::onEvent(int msg, CView* src, int, int) {
    // A null sender is turned away here, so it cannot match a button pointer that is still null.
    if (msg != UI_EVENT_CLICK || !src) return 0;
    if (src == m_pClose)
        hidenDialog();
    else if (src == m_pOk)
        processOK();
    return 0;
}

void ClearTrackToolDialog::showDialog() {
    GENGINE_ASSERT_GAME_LOCK();
    // The texts and the held count are renewed before the box is seen, as processOK relies on the
    // count.
    updataDialog();
    setVisible(true);
    setModal(true);
    bringToTop();
}

void ClearTrackToolDialog::updataDialog() {
    CDataPool& pool = *CDataPool::getInsance();
    const tag_base_pack_data* tool = pool.m_packageInfo.valuePackElementById(PACK_ACT_TOOL, kCleaningTool);
    std::string left;
    // The time left is the end time less the present one: an end at 1000 and a clock at 400 give
    // 600 seconds to put into words.
    CDataPool::TimetoNow(pool.getCurUserInfo().nTrackEndTime - mainrules::nowSeconds(), left);
    std::string text = getFmtStr(TEXT_TRACK_STAYS, left);
    // No entry in the pack and an entry with a count of zero both mean that no tool is held.
    if (tool && tool->uNum > 0) {
        m_nHeldTools = tool->uNum;
        text += getErrStr(TEXT_USE_TOOL);
        m_pTitle->setText(getErrStr(TEXT_USE_TITLE));
    } else {
        m_nHeldTools = 0;
        text += getErrStr(TEXT_BUY_TOOL);
        m_pTitle->setText(getErrStr(TEXT_BUY_TITLE));
    }
    m_pContent->setText(text);
}

void ClearTrackToolDialog::hidenDialog() { setVisible(false); }

void ClearTrackToolDialog::processOK() {
    if (m_nHeldTools != 0)
        processClear();
    else
        processBuy();
}

// The dialog stays up while the request runs, unlike processBuy, which hides it at once.
void ClearTrackToolDialog::processClear() {
    CDataPool& pool = *CDataPool::getInsance();
    // Read once, so that the request's ranch kind and its ranch id belong together.
    const e_whose_ranch whose = pool.getShownRanch();
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showWaitingView(true);
    auto* request = new RanchActRequest(whose, pool.getCurRanchId(whose));
    // Set before clearTrack, so that the delegate is in place when the reply comes.
    request->setDelegate(new ClearTrackToolDelegate());
    request->clearTrack();
}

void ClearTrackToolDialog::processBuy() {
    hidenDialog();
    NavigateAction::showShopById(SHOP_ACT_TOOL, kCleaningTool, this);
}

void ClearTrackToolDelegate::didClearTrack(e_whose_ranch whose, unsigned int exp) {
    // The dialog may have gone with the client meanwhile: found again by its id.
    CUIManager* ui = CUIManager::peekInstance();
    // The manager, the content view and the dialog may each be missing; then there is nothing to
    // hide.
    CView* content = ui ? ui->getContentView() : nullptr;
    if (CView* dialog = content ? content->getChildViewById(NavigateAction::VIEW_ID_CLEAR_TRACK_TOOL) : nullptr)
        dialog->setVisible(false);
    // The common handling of a clearing runs whether or not the dialog was found.
    CommandActDelegate::didClearTrack(whose, exp);
}

} // namespace GEngine
