/*
 * Runs the newcomer guide step by step over the game's screens. A clock tick waits until the
 * step's real views are visible, then either shows a full-screen tip or lays copies of those views
 * on an overlay with a tip and an arrow. A tap on a copy is passed to the real view and moves the
 * guide to the next step. The step, its type and its texts are members that loadStep replaces, so
 * whatever needs the current step must run before getNextStepParams. When the run is over, a
 * finish request is sent, and its answer opens the guide dialog.
 */
#include "FzClient/guide/CNewGuideFrame.h"

#include "FzClient/guide/GuideClock.h"

#include <cstdio>

#include "FzClient/CCamera.h"
#include "FzClient/ExitCode.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/CArrow.h"
#include "FzClient/commctrl/CFrameStack.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/commctrl/QvFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzClient/protocol/RanchActDelegate.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIEventManager.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CUIRelativeLayoutParams.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

namespace {

const int kRegisterSize = 48;
const int kFullTipWidth = 260;
const int kFullTipTop = 10;
const int kTipFontSize = 10;
const int kTipTextStyle = 34;
const int kTipLines = 3;
const int kMenuWidth = 200;
const int kMenuHeight = 140;
const int kMenuBtnWidth = 120;
const int kMenuBtnHeight = 36;
const int kMenuBtnOffset = 30;

// Answers the finish confirmation; without an answer (the request failed) the
// guide offers to send it again instead of staying blocked.
class CFinishGuideDelegate : public RanchActDelegate {
public:
    explicit CFinishGuideDelegate(CNewGuideFrame* frame) : m_frame(frame) {}
    ~CFinishGuideDelegate() override {
        // Destruction is how a failure is noticed, so an answer has to be marked to keep it from
        // counting as one.
        if (m_bAnswered)
            return;
        if (auto* frame = dynamic_cast<CNewGuideFrame*>(m_frame.get()))
            frame->onFinishFailed();
    }
    void didFinishGuide() override {
        m_bAnswered = true;
        if (auto* frame = dynamic_cast<CNewGuideFrame*>(m_frame.get()))
            frame->onFinishConfirmed();
    }

private:
    // The answer may come after the frame is gone; the guard then yields null and nothing is
    // called.
    CViewGuard m_frame;
    bool m_bAnswered = false;
};

// The retry box's button: sends the finish confirmation again.
class CRetryFinishListener : public CUIMouseListener {
public:
    explicit CRetryFinishListener(CNewGuideFrame* frame) : m_frame(frame) {}
    void mouseClicked(const CUIMouseEvent&) override {
        // Closed before sending, since a further failure opens a new box through onFinishFailed.
        if (CUIManager* ui = CUIManager::peekInstance())
            ui->hideMessageBox();
        if (auto* frame = dynamic_cast<CNewGuideFrame*>(m_frame.get()))
            frame->sendFinish();
    }

private:
    CViewGuard m_frame;
};

// Old rules and the right and bottom margins are dropped, so left and top alone decide the place.
void placeAt(CView* view, CView* parent, int left, int top) {
    CUIRelativeLayoutParams* lp = view->getLayoutParams();
    lp->clearRules();
    lp->addRule(RULE_PARENT_LEFT | RULE_PARENT_TOP, parent);
    lp->m_leftMargin = left;
    lp->m_topMargin = top;
    lp->m_rightMargin = lp->m_bottomMargin = 0;
}

// Null while there is no UI manager, no content view or no main screen in it; the callers cope
// with each.
CView* mainScreenView() {
    CUIManager* ui = CUIManager::peekInstance();
    CView* content = ui ? ui->getContentView() : nullptr;
    return content ? content->getChildViewById(NavigateAction::VIEW_ID_MAIN) : nullptr;
}

} // namespace

CNewGuideFrame::CNewGuideFrame() : m_clock(new GuideClock(kClockMs)) {
    CUIManager* ui = CUIManager::getInstance();
    setSize(ui->getWidth(), ui->getHeight());
    setColor(0.0f, 0.0f, 0.0f);
    setAlpha(kDimAlpha);
    setModal(true);
    // Made hidden; show() starts it.
    setVisible(false);
}

// Defined here because the unique_ptr needs the complete GuideClock to delete it.
CNewGuideFrame::~CNewGuideFrame() = default;

void CNewGuideFrame::onCreate() {
    m_pOverlay = new CView();
    m_pOverlay->setId(ID_OVERLAY);
    m_pOverlay->setSize(getWidth(), getHeight());
    m_pOverlay->setAlpha(0.0f);
    m_pOverlay->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, this);
    addChild(m_pOverlay);
    m_pOverlay->setVisible(false);
    // A child of the frame and not of the overlay, so clearing the overlay between steps leaves it
    // in place.
    m_pRegBtn = makeCommButton(ID_REGISTER, TEX_REGISTER, TEX_REGISTER_PRESSED);
    m_pRegBtn->setSize(kRegisterSize, kRegisterSize);
    m_pRegBtn->getLayoutParams()->addRule(RULE_PARENT_RIGHT | RULE_PARENT_BOTTOM, this);
    addChild(m_pRegBtn);
    m_pRegBtn->setVisible(false);
}

// True just for a new run. On a run already started it shows the frame again and keeps the current
// step. The clock is not armed here.
bool CNewGuideFrame::show() {
    const bool fresh = !m_bStarted;
    if (fresh)
        initGuide();
    m_bStarted = true;
    setVisible(true);
    if (m_pRegBtn)
        m_pRegBtn->setVisible(false);
    return fresh;
}

// Finds the first step of the current phase that can be shown. The place in the run is kept by the
// guide data, so valueNextExecStep goes on from there, here and later in getNextStepParams.
void CNewGuideFrame::initGuide() {
    CGuideData& data = CDataPool::getInsance()->m_guideData;
    m_nPhase = data.getPhase();
    m_pStep = nullptr;
    const tag_exec_step* entry = data.valueExecStepByPhase(m_nPhase);
    // Entries the guide cannot show are passed over, like when advancing.
    while (entry && !loadStep(entry->nStep))
        entry = data.valueNextExecStep();
    if (entry && m_pStep)
        m_nPhase = static_cast<unsigned>(m_pStep->TaskID);
}

bool CNewGuideFrame::loadStep(unsigned stepNumber) {
    const CGuideData& data = CDataPool::getInsance()->m_guideData;
    // Step numbers count from 1 and the index from 0, so step 3 reads index 2; number 0 means no
    // step and must not reach the subtraction.
    const tag_guide_step_info* step = stepNumber ? data.valueGuideStepInfoByIndex(stepNumber - 1) : nullptr;
    if (!step) {
        std::fprintf(stderr, "guide: run entry %u has no step, passed over\n", stepNumber);
        return false;
    }
    if (!guiderules::isKnownStepType(step->StepType)) {
        std::fprintf(stderr, "guide: step %u has type %d, passed over\n", stepNumber, step->StepType);
        return false;
    }
    // Members change only after both checks, so a refused step leaves the former one whole.
    m_pStep = step;
    m_nStepType = step->StepType;
    m_nTipText = step->TipText;
    m_nToastText = step->ToastText;
    return true;
}

// Ends the run and undoes what it changed: the clock is stopped, picking is allowed again and the
// step mode is reset. With m_bStarted cleared, the next show() starts over from initGuide.
void CNewGuideFrame::hiden() {
    clearState();
    if (CCamera* camera = CCamera::peekInstance())
        camera->setPickable(true);
    if (CDataPool* pool = CDataPool::peekInstance())
        pool->m_guideData.setStepMode(0);
    // Only a main screen that this guide hid is shown again; one hidden by something else stays
    // hidden.
    if (m_bMainHidden)
        setMainScreenVisible(true);
    m_bMainHidden = false;
    m_bStarted = false;
    m_bFinishAfterTip = false;
    // A later run starts from an empty overlay, not the last step's copies.
    clearFrame();
    if (m_pOverlay)
        m_pOverlay->setVisible(false);
    setVisible(false);
}

// Makes the listener on first use and arms the clock each time. The time already waited is left as
// it is; the places that finish a wait set it back to zero.
void CNewGuideFrame::createTimer() {
    if (!m_clock->made()) {
        m_pTime = new CGuideTime(this);
        m_clock->make(m_pTime);
    }
    m_clock->arm();
}

void CNewGuideFrame::clearState() { m_clock->disarm(); }

bool CNewGuideFrame::isClockRunning() const { return m_clock->armed(); }

float CNewGuideFrame::getWaited() const { return m_pTime ? m_pTime->getWaited() : 0.0f; }

void CGuideTime::OnTimeElpase(float ms) {
    if (m_pFrame)
        m_pFrame->onTick(ms);
}

// Adds up the time and acts in two stages. Past kClockMs it checks whether the guide is still
// running, and from kDelayMs on it either finishes the run or shows the loaded step.
void CNewGuideFrame::onTick(float elapsedMs) {
    if (!m_pTime)
        return;
    float waited = m_pTime->getWaited() + elapsedMs;
    m_pTime->setWaited(waited);
    if (waited <= kClockMs)
        return;
    CDataPool* pool = CDataPool::getInsance();
    if (!pool->isGuideRunning()) {
        // The server ended the guide: nothing more to show.
        hiden();
        return;
    }
    if (waited < kDelayMs)
        return;
    if (m_bFinishAfterTip) {
        // The last full-screen tip stays until the player's guide step differs from the one noted
        // when the tip came up.
        if (pool->getGuideStep() == m_nStepAtTip) {
            // Set back to kClockMs rather than zero, so the next tick passes the first check
            // straight away and only the rest of the delay is waited again. The clock stays armed.
            m_pTime->setWaited(kClockMs);
            return;
        }
        m_bFinishAfterTip = false;
        clearState();
        m_pTime->setWaited(0.0f);
        sendFinish();
        return;
    }
    // The panel a step points at may not be open yet; the check is repeated until it is.
    if (!isSourceReady()) {
        m_pTime->setWaited(kClockMs);
        return;
    }
    // Disarmed before updateGuide, which may arm the clock again for the step after a full-screen
    // tip; the other way round, that new wait would be cancelled.
    clearState();
    bringToTop();
    updateGuide();
    m_bTapsAccepted = true;
    m_pTime->setWaited(0.0f);
}

// A full-screen step needs no view. A pointing step needs each of its views present and visible,
// and also the outermost panel of the first one.
bool CNewGuideFrame::isSourceReady() {
    if (!m_pStep)
        return false;
    if (m_nStepType == guiderules::kStepFullScreen)
        return true;
    if (m_nStepType != guiderules::kStepPoint || m_pStep->views.empty())
        return false;
    for (const tag_view_info& path : m_pStep->views) {
        CView* view = findViewbyIdFlow(path);
        if (!view || !view->isVisible())
            return false;
    }
    // For a path of 20, 3 the loop above asked view 3 whether it is visible; this asks panel 20.
    const tag_view_info& first = m_pStep->views.front();
    if (first.ViewID.empty())
        return false;
    CUIManager* ui = CUIManager::peekInstance();
    CView* top = ui && ui->getContentView() ? ui->getContentView()->getChildViewById(first.ViewID.front()) : nullptr;
    return top && top->isVisible();
}

// Walks down from the content view, one id for each level; an empty path or a missing level gives
// null.
CView* CNewGuideFrame::findViewbyIdFlow(const tag_view_info& path) {
    CUIManager* ui = CUIManager::peekInstance();
    CView* view = ui ? ui->getContentView() : nullptr;
    if (!view || path.ViewID.empty())
        return nullptr;
    for (int id : path.ViewID) {
        view = view->getChildViewById(id);
        if (!view)
            return nullptr;
    }
    return view;
}

void CNewGuideFrame::showRegisterBtnIfGuest() {
    if (!m_pRegBtn)
        return;
    CDataPool* pool = CDataPool::getInsance();
    CView* main = mainScreenView();
    // The button appears for a guest on the own ranch, and only while the main screen is the top
    // frame.
    const bool onTop = main && CFrameStack::get().top() == main;
    m_pRegBtn->setVisible(pool->m_guideData.getRegistered() == 0 && mainrules::isOwnRanch(*pool) && onTop);
}

void CNewGuideFrame::setMainScreenVisible(bool visible) {
    if (CView* main = mainScreenView())
        main->setVisible(visible);
}

// Frame and overlay change together, as either one would otherwise still catch the touches meant
// for the screens below.
void CNewGuideFrame::takeTouches(bool take) {
    setPassThrough(!take);
    setModal(take);
    if (m_pOverlay)
        m_pOverlay->setPassThrough(!take);
}

// Shows the loaded step. A full-screen step also moves on to the next one right away, since its
// tip has no copy to tap; a pointing step waits for the tap.
void CNewGuideFrame::updateGuide() {
    showRegisterBtnIfGuest();
    CDataPool* pool = CDataPool::getInsance();
    if (m_nStepType == guiderules::kStepFullScreen) {
        pool->m_guideData.setStepMode(1);
        clearFrame();
        if (CView* main = mainScreenView()) {
            // Noted only when it was visible, so hiden() knows whether to bring it back.
            if (main->isVisible()) {
                main->setVisible(false);
                m_bMainHidden = true;
            }
        }
        m_pOverlay->setVisible(true);
        setAlpha(0.0f);
        m_bTransparent = true;
        // Made before getNextStepParams below, which replaces m_nTipText with the next step's
        // text.
        createTipView(kFullTipWidth, 0, kFullTipTop, true);
        m_pTip->setPadding(10, 10, 0, 0);
        takeTouches(false);
        switch (getNextStepParams()) {
        case guiderules::NextStep::SamePhase:
            createTimer();
            break;
        case guiderules::NextStep::NewPhase:
            // The tip stays; the phase dialog's OK arms the clock.
            m_bTapsAccepted = true;
            break;
        case guiderules::NextStep::RunOver:
            m_bFinishAfterTip = true;
            // Noted here for onTick, which sends the finish request once the player's step has
            // moved away from this value.
            m_nStepAtTip = pool->getGuideStep();
            createTimer();
            break;
        }
        return;
    }
    pool->m_guideData.setStepMode(0);
    // Coming from a full-screen tip, the dimming and the hold on touches are restored before the
    // copies are laid out.
    if (m_bTransparent) {
        setAlpha(kDimAlpha);
        takeTouches(true);
        m_bTransparent = false;
    }
    m_pOverlay->setVisible(true);
    guideRelayout();
}

// Adds a new tip without removing an old one, so clearFrame has to run first. When centred, left
// is not used.
void CNewGuideFrame::createTipView(int width, int left, int top, bool centred) {
    m_pTip = new CTextView(kTipLines);
    m_pTip->setId(ID_TIP);
    m_pTip->setSize(width, guiderules::kTipHeight);
    if (centred) {
        m_pTip->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_PARENT_TOP, m_pOverlay);
        m_pTip->getLayoutParams()->m_topMargin = top;
    } else {
        placeAt(m_pTip, m_pOverlay, left, top);
    }
    m_pTip->setTextureId(TEX_TIP, std::string());
    m_pTip->setAlpha(1.0f);
    m_pTip->setFontSize(kTipFontSize);
    m_pTip->setTextViewStyle(kTipTextStyle);
    m_pTip->setText(getErrStr(m_nTipText));
    m_pOverlay->addChild(m_pTip);
}

// The arrow is stopped while its pointer is still valid, before the overlay drops its children.
// The pointers and both copy lists are then emptied together, so none of them outlives the views.
void CNewGuideFrame::clearFrame() {
    if (m_pArrow)
        m_pArrow->clearState();
    if (m_pOverlay)
        m_pOverlay->removeAllChilds();
    m_copies.clear();
    m_copyPaths.clear();
    m_pArrow = nullptr;
    m_pTip = nullptr;
}

// Keeps the order of the copies; one that is gone appears as null.
std::vector<CView*> CNewGuideFrame::getCopies() const {
    std::vector<CView*> out;
    for (const auto& guard : m_copies)
        out.push_back(guard->get());
    return out;
}

// Rebuilds the overlay for the current step: a copy of each listed view at the same place on the
// screen, then a tip and an arrow beside the first. A view that cannot be found or copied ends the
// loop, and the copies made so far stay.
void CNewGuideFrame::guideRelayout() {
    clearFrame();
    if (!m_pStep)
        return;
    CUIManager* ui = CUIManager::getInstance();
    const int screenW = ui->getWidth();
    const int screenH = ui->getHeight();
    int left = 0, top = 0, width = 0, height = 0;
    for (const tag_view_info& path : m_pStep->views) {
        CView* view = findViewbyIdFlow(path);
        if (!view)
            break;
        CView* copy = dynamic_cast<CView*>(view->Copy());
        if (!copy)
            break;
        const int texture = view->getTextureIdOrNone();
        if (texture == guiderules::kCopiedTexture)
            copy->setTextureId(guiderules::kCopyTexture, std::string());
        // Laid out before position and size are read, so both are current.
        ui->requestLayout(screenW, screenH);
        const CPoint2di pos = view->getPos();
        const int x = pos.x;
        // Positions count upwards from the bottom while margins count from the top: on a screen
        // 320 high, a pos.y of 300 becomes a top margin of 20.
        const int y = screenH - pos.y;
        // The laid-out size: a view that fills its parent must not give a copy
        // that fills the overlay and takes every tap.
        const int w = view->getWidth();
        const int h = view->getHeight();
        // The first view alone sets the rectangle that the arrow and tip are laid out around.
        if (m_copies.empty()) {
            left = x;
            top = y;
            width = w;
            height = h;
        }
        copy->setSize(w, h);
        placeAt(copy, m_pOverlay, x, y);
        copy->setVisible(true);
        m_pOverlay->addChild(copy);
        m_copies.push_back(std::unique_ptr<CViewGuard>(new CViewGuard(copy)));
        // Kept in step with m_copies, as onEvent uses one index for both. It points into the
        // step's own view list, which must stay in place while the copies are shown.
        m_copyPaths.push_back(&path);
    }
    if (m_nStepType != guiderules::kStepPoint || m_copies.empty())
        return;
    m_arrowTip = guiderules::layoutArrowTip(left, top, width, height, screenW, screenH);
    createTipView(guiderules::kTipWidth, m_arrowTip.tipX, m_arrowTip.tipY, false);
    m_pTip->setPadding(8, 8, 5, 5);
    m_pArrow = new CArrow(static_cast<unsigned>(m_arrowTip.direction), kArrowAmplitude);
    m_pArrow->setId(ID_ARROW);
    m_pArrow->setSize(guiderules::kArrowSize, guiderules::kArrowSize);
    placeAt(m_pArrow, m_pOverlay, m_arrowTip.arrowX, m_arrowTip.arrowY);
    m_pArrow->setTextureId(m_arrowTip.arrowTexture, std::string());
    // The origin is unsigned, so a negative place is held at 0; a -5 would otherwise turn into a
    // huge number.
    m_pArrow->setOriginPosX(static_cast<unsigned>(m_arrowTip.arrowX < 0 ? 0 : m_arrowTip.arrowX));
    m_pArrow->setOriginPosY(static_cast<unsigned>(m_arrowTip.arrowY < 0 ? 0 : m_arrowTip.arrowY));
    m_pOverlay->addChild(m_pArrow);
    m_pArrow->createTimer();
}

int CNewGuideFrame::onEvent(int msg, CView* src, int, int) {
    if (msg != UI_EVENT_CLICK || !src)
        return 0;
    if (src == m_pRegBtn) {
        processRegBtn();
        return 0;
    }
    for (size_t i = 0; i < m_copies.size(); ++i) {
        CView* copy = m_copies[i]->get();
        // A tap may land on the copy itself or on a direct child of it; deeper descendants do not
        // count.
        if (!copy || (src != copy && src->getParentView() != copy))
            continue;
        // The real view is looked up again: its panel may have been rebuilt.
        if (CView* target = findViewbyIdFlow(*m_copyPaths[i]))
            CUIEventManager::getInstance()->postClick(target);
        // Comes after the path is used, because going on to the next step can change the guide's
        // state.
        processClickBtn();
        break;
    }
    return 0;
}

void CNewGuideFrame::processClickBtn() {
    if (!m_bTapsAccepted)
        return;
    if (m_nStepType == guiderules::kStepFullScreen)
        updateGuide();
    else
        updateStep();
}

void CNewGuideFrame::updateStep() {
    // Shown before getNextStepParams, which loads the next step's toast over this one. Zeroing the
    // member keeps the same toast from appearing twice.
    if (m_nToastText != 0) {
        if (CUIManager* ui = CUIManager::peekInstance())
            ui->showToastView(getErrStr(m_nToastText), 0, false);
        m_nToastText = 0;
    }
    m_pOverlay->setVisible(false);
    switch (getNextStepParams()) {
    // Within a phase the clock brings the next step, and taps are refused until onTick has shown
    // it.
    case guiderules::NextStep::SamePhase:
        createTimer();
        m_bTapsAccepted = false;
        break;
    // A new phase does not arm the clock here; the OK button of the phase dialog does that through
    // createTimer.
    case guiderules::NextStep::NewPhase:
        m_bTapsAccepted = true;
        if (m_pArrow)
            m_pArrow->clearState();
        break;
    case guiderules::NextStep::RunOver:
        m_bTapsAccepted = false;
        sendFinish();
        break;
    }
}

// Moves to the next step that can be shown and tells whether the phase rose on the way. From phase
// 2, an unusable entry of phase 3 followed by a good one of phase 3 gives NewPhase: the second
// entry raises nothing, but the flag from the first is kept. With no entries left it gives
// RunOver, and the last loaded step stays.
guiderules::NextStep CNewGuideFrame::getNextStepParams() {
    CGuideData& data = CDataPool::getInsance()->m_guideData;
    bool raised = false;
    for (;;) {
        const tag_exec_step* entry = data.valueNextExecStep();
        if (!entry)
            return guiderules::NextStep::RunOver;
        // A passed-over entry still moves the phase on.
        if (entry->nPhase > m_nPhase) {
            m_nPhase = entry->nPhase;
            raised = true;
        }
        if (loadStep(entry->nStep))
            return raised ? guiderules::NextStep::NewPhase : guiderules::NextStep::SamePhase;
    }
}

void CNewGuideFrame::sendFinish() {
    CDataPool* pool = CDataPool::getInsance();
    m_bFinishPending = true;
    RanchActRequest* request = new RanchActRequest(WHOSE_OWN_RANCH, pool->getLoginUserId());
    // The delegate reports either the answer or, when it is destroyed without one, the failure;
    // both clear m_bFinishPending.
    request->setDelegate(new CFinishGuideDelegate(this));
    request->FinishGuideConfirm();
}

// The dialog chooses its texts from the guide data, so it shows the closing ones only if the data
// says the guide has ended.
void CNewGuideFrame::onFinishConfirmed() {
    m_bFinishPending = false;
    NavigateAction::showGuideDialog();
}

void CNewGuideFrame::onFinishFailed() {
    m_bFinishPending = false;
    if (CUIManager* ui = CUIManager::peekInstance())
        ui->showMessageBox(getErrStr(TEXT_RETRY_TITLE), getFmtStr(TEXT_RETRY, getErrStr(TEXT_RETRY_TITLE)),
                           std::string(), new CRetryFinishListener(this));
}

// Asks first; the exit code is set only when the box's button is clicked.
void CNewGuideFrame::processRegBtn() {
    if (CUIManager* ui = CUIManager::peekInstance())
        ui->showMessageBox(getErrStr(TEXT_REGISTER_TITLE), getErrStr(TEXT_REGISTER), std::string(),
                           new GuideListener(GuideListener::CONFIRM_REGISTER));
}

// Each choice sets the program's exit code. Only the confirmation came from a message box and has
// one to close; the other two are buttons of the trial menu.
void GuideListener::mouseClicked(const CUIMouseEvent&) {
    switch (m_type) {
    case CONFIRM_REGISTER:
        ExitCode::s_RetCode = kCodeRegister;
        if (CUIManager* ui = CUIManager::peekInstance())
            ui->hideMessageBox();
        break;
    case BACK_TO_LOGIN:
        ExitCode::s_RetCode = kCodeLogin;
        break;
    case REGISTER:
        ExitCode::s_RetCode = kCodeRegister;
        break;
    default:
        break;
    }
}

// Replaces the guide's content with a guest's closing menu: back to login or register. It draws on
// the overlay, so onCreate must have run.
void CNewGuideFrame::finishTrial() {
    clearFrame();
    setAlpha(0.0f);
    CFrameStack::get().pop();
    setAlpha(kTrialOverAlpha);
    CView* holder = new CView();
    holder->setId(ID_TRIAL_HOLDER);
    holder->setSize(kMenuWidth, kMenuHeight);
    holder->setAlpha(0.0f);
    holder->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, m_pOverlay);
    // The holder only groups the buttons, so touches beside them pass through it.
    holder->setPassThrough(true);
    m_pOverlay->addChild(holder);
    struct Item {
        int id, texture, pressed, margin, type;
    };
    // Both buttons share the same centring rule, and top margins of -30 and 30 move them apart.
    const Item items[] = {
        {ID_BACK_TO_LOGIN, TEX_BACK_TO_LOGIN, TEX_BACK_TO_LOGIN_PRESSED, -kMenuBtnOffset, GuideListener::BACK_TO_LOGIN},
        {ID_TRIAL_REGISTER, TEX_TRIAL_REGISTER, TEX_TRIAL_REGISTER_PRESSED, kMenuBtnOffset, GuideListener::REGISTER},
    };
    for (const Item& item : items) {
        CButton* b = makeCommButton(item.id, item.texture, item.pressed);
        b->setSize(kMenuBtnWidth, kMenuBtnHeight);
        b->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, holder);
        b->getLayoutParams()->m_topMargin = item.margin;
        b->addMouseListener(new GuideListener(item.type));
        holder->addChild(b);
    }
    m_pOverlay->setVisible(true);
    // Marks the dimming and the hold on touches as given up, so a later pointing step restores
    // them in updateGuide.
    m_bTransparent = true;
    setPassThrough(true);
    m_pOverlay->setPassThrough(true);
    // With touches passing through the frame, picking in the scene is turned off for the menu;
    // hiden() turns it on again.
    if (CCamera* camera = CCamera::peekInstance())
        camera->setPickable(false);
}

} // namespace GEngine
