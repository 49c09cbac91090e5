/*
 * Runs the info centre: three panels share one place on the left, and the menu on the right
 * switches between them. The menu calls back into setInfoView, which hides all three panels, shows
 * one, tells the menu which type is current and refreshes the content. Later refreshes go through
 * frameContentUpdate, which goes by the panel that is visible. processDayGift stands apart and
 * works on the data pool alone.
 */
#include "FzClient/messFrame/CMessFrame.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/CTitleBarFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/IErrorPresenter.h"
#include "FzClient/mainFrame/MainUpdateControl.h"
#include "FzClient/messFrame/CMessItemFrame.h"
#include "FzClient/messFrame/CNewsListFrame.h"
#include "FzClient/messFrame/FormInfoFrame.h"
#include "FzClient/messFrame/TaskButtonDelegate.h"
#include "FzClient/messFrame/UserMesButtonFrame.h"
#include "FzClient/protocol/GoodsActionRequest.h"
#include "FzClient/taskFrame/TaskContentFrame.h"

namespace GEngine {

namespace {

// All panels get the same size and corner, so they cover each other and no more than one should be
// visible.
void placePanel(CView* panel, CView* content) {
    panel->setSize(CMessFrame::kPanelWidth, CMessFrame::kPanelHeight);
    if (CUIRelativeLayoutParams* lp = panel->getLayoutParams()) lp->addRule(RULE_PARENT_BOTTOM | RULE_PARENT_LEFT, content);
}

} // namespace

CMessFrame::CMessFrame()
    : QvMidFrame(kBackgroundTexture, kFormTitleTexture), m_pMessItem(new CMessItemFrame(this)),
      m_pFormInfo(new FormInfoFrame()), m_pMenu(new UserMesButtonFrame([this](int view) { setInfoView(view); })), m_pTask(new TaskContentFrame()) {
    // The two masks differ by one bit: 248 - 32 = 216, the section a visited ranch lacks.
    registerRetFlag(kOwnMask, kVisitedMask);
    m_pMessItem->setId(kMessPanelId);
    m_pFormInfo->setId(kFormPanelId);
}

// The constructor sets ids on the other two panels but not on the task tab, so the two constants
// have to agree.
static_assert(CMessFrame::kTaskPanelId == TaskContentFrame::kViewId, "the task tab keeps its own id");

static_assert(CMessFrame::VIEW_FORM == UserMesButtonFrame::kFormView && CMessFrame::VIEW_MESS == UserMesButtonFrame::kMessView &&
                  CMessFrame::VIEW_TASK == UserMesButtonFrame::kTaskView,
              "the menu names the centre's panels by number");

void CMessFrame::init() {
    // A second call would add the menu and the panels again; a form panel with a parent shows that
    // the first call got that far.
    if (isCreated() || m_pFormInfo->getParent()) return;
    // The base goes first because the content panel and the title bar used below come from it.
    QvMidFrame::init();
    CView* content = getPanel();
    m_pMenu->setSize(UserMesButtonFrame::kWidth, UserMesButtonFrame::kHeight);
    if (CUIRelativeLayoutParams* lp = m_pMenu->getLayoutParams()) {
        lp->addRule(RULE_PARENT_RIGHT, content);
        lp->addRule(RULE_BELOW, getTitleBar());
        lp->m_rightMargin = 13;
    }
    content->addChild(m_pMenu, 0, 0, true);
    for (CView* panel : {static_cast<CView*>(m_pMessItem), static_cast<CView*>(m_pFormInfo), static_cast<CView*>(m_pTask)}) {
        placePanel(panel, content);
        content->addChild(panel, 0, 0, true);
    }
    // The form panel is left visible as the first one. Hiding the message panel also runs its
    // state reset.
    m_pMessItem->setVisible(false);
    m_pTask->setVisible(false);
}

void CMessFrame::frameWillShow() {
    frameContentUpdate();
    m_pMenu->updataMesButton();
}

void CMessFrame::frameWillUpdate(int, int) { frameWillShow(); }

void CMessFrame::frameWillHiden(bool popped) {
    // A centre that is merely covered keeps its panel; only popping returns it to the form.
    if (!popped) return;
    setInfoView(VIEW_FORM);
    // This has to follow setInfoView, which has just set the menu's type to the form.
    m_pMenu->setLastType(UserMesButtonFrame::TYPE_NONE);
}

void CMessFrame::setInfoView(int view) {
    GENGINE_ASSERT_GAME_LOCK();
    // Hiding the message panel resets its tabs and request flags, even when VIEW_MESS is asked for
    // and it shows again below.
    m_pMessItem->setVisible(false);
    m_pFormInfo->setVisible(false);
    m_pTask->setVisible(false);
    CTitleBarFrame* title = getTitleBar();
    switch (view) {
    case VIEW_FORM:
        m_pFormInfo->setVisible(true);
        if (title) title->setTextureId(kFormTitleTexture, std::string());
        m_pMenu->setLastType(UserMesButtonFrame::TYPE_FORM);
        break;
    case VIEW_MESS:
        m_pMessItem->setVisible(true);
        m_pMessItem->setDefaultTabItemActive();
        if (title) title->setTextureId(kMessTitleTexture, std::string());
        m_pMenu->setLastType(UserMesButtonFrame::TYPE_MESS);
        break;
    case VIEW_TASK:
        m_pTask->setVisible(true);
        m_pMenu->setLastType(UserMesButtonFrame::TYPE_TASK);
        break;
    // For another number no panel is visible, so the content update at the end finds nothing to
    // refresh.
    default: break;
    }
    m_pMenu->updataMesButton();
    frameContentUpdate();
}

// Unlike setInfoView this does not hide the message panel first, so a panel already showing keeps
// its request flags and lists.
void CMessFrame::locateMessByIndex(int kind, int index) {
    GENGINE_ASSERT_GAME_LOCK();
    m_pMenu->setLastType(UserMesButtonFrame::TYPE_MESS);
    m_pFormInfo->setVisible(false);
    m_pTask->setVisible(false);
    m_pMessItem->setVisible(true);
    if (CTitleBarFrame* title = getTitleBar()) title->setTextureId(kMessTitleTexture, std::string());
    m_pMessItem->locateMessByIndex(kind, index);
    m_pMenu->updataMesButton();
}

void CMessFrame::frameContentUpdate() {
    if (m_pFormInfo->isVisible())
        updataFormInfo();
    else if (m_pMessItem->isVisible())
        updateMessFrame();
    else if (m_pTask->isVisible())
        updataTaskContent();
}

void CMessFrame::updataTaskContent() { m_pTask->updataTaskContent(); }

void CMessFrame::updataFormInfo() { m_pFormInfo->updataFormInfo(); }

void CMessFrame::updateMessFrame() {
    if (CNewsListFrame* list = m_pMessItem->getCurList())
        if (list->isCreated()) list->updateListFrame();
    m_pMenu->updataMesButton();
}

void CMessFrame::processDayGift() {
    GENGINE_ASSERT_GAME_LOCK();
    CDataPool* pool = CDataPool::getInsance();
    // A non-zero uDayGift means a gift is waiting.
    if (pool->m_myUserInfo.uDayGift != 0) {
        auto* request = new GoodsActionRequest(pool->getShownRanch(), pool->getCurRanchId());
        request->setDelegate(new TaskButtonDelegate());
        request->startDayGift();
        return;
    }
    bool found = false;
    const std::string text = getErrStr(kNoDayGiftText, &found);
    // The toast needs both a known text and a presenter; without either the call ends silently.
    if (found)
        if (IErrorPresenter* p = getErrorPresenter()) p->showToast(text, -1, false);
}

} // namespace GEngine
