/*
 * Shows a run of help pages, one texture id for each page, in a panel on a dimmed modal holder.
 * showGuideFrame is the way in: it retires an earlier holder, builds the new tree and starts the
 * page timer if there are several pages. The panel slides in over repeated layout passes, and then
 * the close button and, for several pages, the counter appear. Pages turn by timer, arrows or
 * clicks, and s_pTurning names the panel that the one timer belongs to.
 */
#include "FzClient/dialog/CGuideFrame.h"

#include <cstdio>
#include <string>

#include "FzClient/NavigateAction.h"
#include "FzClient/animalList/DialogParts.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/commctrl/SpinEventDelegate.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/dialog/SlideIn.h"
#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CUIMouseListener.h"
#include "FzCore/ui/CUIRelativeLayoutParams.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

namespace {

constexpr float kDimAlpha = 0.7f;
constexpr int kPageWidth = 430;
constexpr int kPageHeight = 256;
constexpr int kCounterHeight = 32;
constexpr int kCounterTop = 4;
constexpr int kSpinWidth = 120;
constexpr int kSpinHeight = 32;
constexpr int kCloseSize = 32;

// The counter's arrows turn the pages.
class CSpinListener : public SpinEventDelegate {
public:
    explicit CSpinListener(CGuideFrame* panel) : m_pPanel(panel) {}
    void didIncrEvent(SpinFrame*) override { m_pPanel->nextPage(); }
    void didDecrEvent(SpinFrame*) override { m_pPanel->prevPage(); }

private:
    CGuideFrame* m_pPanel;  // owns the spinner that owns this
};

class CExitButtonListener : public CUIMouseListener {
public:
    explicit CExitButtonListener(CGuideFrame* panel) : m_pPanel(panel) {}
    void mouseClicked(const CUIMouseEvent&) override { m_pPanel->close(); }

private:
    CGuideFrame* m_pPanel;  // owns the button that owns this
};

// Hidden, out of the way of a newer help view's id, and deleted once the running
// pass is over: it may be the panel whose button is being clicked.
void retireHolder(CView* holder) {
    holder->setVisible(false);
    holder->setId(-1);
    CUIDeferredList::retire(holder);
}

CView* contentView() {
    CUIManager* ui = CUIManager::peekInstance();
    return ui ? ui->getContentView() : nullptr;
}

} // namespace

// All panels use the same timer id, so this pointer decides whose ticks count and who may kill the
// timer. Null when no panel is turning.
CGuideFrame* CGuideFrame::s_pTurning = nullptr;

CGuideFrame::CGuideFrame(int first, int last) : m_nFirst(first), m_nLast(last), m_nPage(first) {
    setId(ID_PANEL);
    setSize(kPanelWidth, kPanelHeight);
}

CGuideFrame::~CGuideFrame() {
    // An older panel retired after a newer one took the timer leaves it running.
    stopTurning();
}

// A retired holder has given up its id, so a panel waiting for deletion isn't found here.
CGuideFrame* CGuideFrame::current() {
    CView* content = contentView();
    CView* holder = content ? content->getChildViewById(NavigateAction::VIEW_ID_HELP_OVERLAY) : nullptr;
    return holder ? dynamic_cast<CGuideFrame*>(holder->findViewById(ID_PANEL)) : nullptr;
}

CGuideFrame* CGuideFrame::showGuideFrame(int first, int last) {
    GENGINE_ASSERT_GAME_LOCK();
    // Equal ends are valid and mean a single page.
    if (first > last) {
        std::fprintf(stderr, "help pages: %d to %d is no page\n", first, last);
        return nullptr;
    }
    CUIManager* ui = CUIManager::peekInstance();
    CView* content = contentView();
    if (!ui || !content)
        return nullptr;
    // The old holder has to lose its id before the new one takes it, or a lookup could find the
    // wrong one.
    if (CView* old = content->getChildViewById(NavigateAction::VIEW_ID_HELP_OVERLAY))
        retireHolder(old);
    CFrame* holder = createGuideFrame(first, last);
    holder->setId(NavigateAction::VIEW_ID_HELP_OVERLAY);
    ui->addContentView(holder);
    holder->setVisible(true);
    CGuideFrame* panel = dynamic_cast<CGuideFrame*>(holder->findViewById(ID_PANEL));
    // A single page needs no timer. Otherwise this panel takes the timer over, and from then on an
    // older panel's stopTurning has no effect.
    if (panel && first != last) {
        ui->setTimer(kTimerId, kTurnMs, &CGuideFrame::TimerProc, panel, 0, 0);
        s_pTurning = panel;
    }
    return panel;
}

CFrame* CGuideFrame::createGuideFrame(int first, int last) {
    CUIManager* ui = CUIManager::getInstance();
    CFrame* holder = new CFrame();
    holder->setSize(ui->getWidth(), ui->getHeight());
    holder->setColor(0.0f, 0.0f, 0.0f);
    holder->setAlpha(kDimAlpha);
    holder->setModal(true);
    // Positions inside are counted in a 480 x 320 area centred on the real screen. The nesting of
    // holder, screen and panel must stay as it is, because holder() climbs exactly two parents.
    CFrame* screen = new CFrame();
    screen->setSize(480, 320);
    screen->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, holder);
    holder->addChild(screen);
    CGuideFrame* panel = new CGuideFrame(first, last);
    panel->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_PARENT_TOP, screen);
    // The starting point of the slide; requestLayout lowers this margin step by step.
    panel->getLayoutParams()->m_topMargin = kStartMargin;
    screen->addChild(panel);
    return holder;
}

void CGuideFrame::onCreate() {
    m_pPage = new CView();
    m_pPage->setId(ID_PAGE);
    m_pPage->setSize(kPageWidth, kPageHeight);
    m_pPage->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_PARENT_TOP, this);
    addChild(m_pPage);

    m_pCounter = new CFrame();
    m_pCounter->setId(ID_COUNTER);
    m_pCounter->setSize(kPanelWidth, kCounterHeight);
    m_pCounter->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL, this);
    m_pCounter->getLayoutParams()->addRule(RULE_BELOW, m_pPage);
    m_pCounter->getLayoutParams()->m_topMargin = kCounterTop;
    // Hidden, like the close button, until the slide is over.
    m_pCounter->setVisible(false);
    addChild(m_pCounter);
    m_pSpin = new SpinFrame(SPIN_TYPE_PAGER);
    m_pSpin->setId(ID_SPIN);
    m_pSpin->setSize(kSpinWidth, kSpinHeight);
    m_pSpin->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, m_pCounter);
    m_pCounter->addChild(m_pSpin);
    m_pSpin->setEventDelegate(new CSpinListener(this));

    m_pClose = makeCommButton(ID_CLOSE, TEX_CLOSE, TEX_CLOSE_PRESSED, PRESSED_OVER);
    m_pClose->setSize(kCloseSize, kCloseSize);
    m_pClose->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_PARENT_RIGHT, this);
    m_pClose->addMouseListener(new CExitButtonListener(this));
    m_pClose->setVisible(false);
    addChild(m_pClose);

    // Comes last because it writes to the page and the spinner made above.
    showPage(m_nFirst);
}

void CGuideFrame::showPage(int page) {
    m_nPage = page;
    if (m_pPage)
        m_pPage->setTextureId(page, std::string());
    if (m_pSpin) {
        // The page number is the texture id itself, and the counter shows its place in the run:
        // with a first page of 500, page 502 is number 3.
        m_pSpin->setSpinText(dialogparts::pageText(page - m_nFirst + 1, pageCount()));
    }
}

void CGuideFrame::nextPage() {
    if (m_nFirst == m_nLast)
        return;
    // Wraps from the last page to the first; prevPage wraps the other way.
    showPage(m_nPage >= m_nLast ? m_nFirst : m_nPage + 1);
}

void CGuideFrame::prevPage() {
    if (m_nFirst == m_nLast)
        return;
    showPage(m_nPage <= m_nFirst ? m_nLast : m_nPage - 1);
}

bool CGuideFrame::isTurning() const {
    CUIManager* ui = CUIManager::peekInstance();
    // Needs both: the panel must own the timer and the manager must still be running it.
    return s_pTurning == this && ui && ui->isTimerValid(kTimerId);
}

void CGuideFrame::stopTurning() {
    // Only the owner may kill the shared timer. Clearing the pointer makes a second call, such as
    // the destructor's after close, do nothing.
    if (s_pTurning != this)
        return;
    s_pTurning = nullptr;
    if (CUIManager* ui = CUIManager::peekInstance())
        ui->killTimer(kTimerId);
}

void CGuideFrame::TimerProc(int id, int, int, void* data) {
    // The pointer is compared before it is used. The destructor clears s_pTurning, so a late tick
    // for a deleted panel ends here without touching it.
    if (id != kTimerId || !data || data != s_pTurning)
        return;
    CGuideFrame* panel = static_cast<CGuideFrame*>(data);
    // The timer stops on the last page, where nextPage would wrap to the first. With four pages,
    // three ticks turn and the fourth ends the turning.
    if (panel->m_nPage >= panel->m_nLast)
        panel->stopTurning();
    else
        panel->nextPage();
}

CView* CGuideFrame::holder() const {
    CView* screen = getParentView();
    return screen ? screen->getParentView() : nullptr;
}

void CGuideFrame::close() {
    // The holder is deleted later, not now, so without this the timer could go on turning a hidden
    // panel.
    stopTurning();
    if (CView* h = holder())
        retireHolder(h);
}

int CGuideFrame::onEvent(int msg, CView* src, int, int extra) {
    if (msg != UI_EVENT_CLICK)
        return 0;
    // Any touch stops the turning for good.
    stopTurning();
    // The close button is a direct child too and would otherwise turn a page; its own listener
    // does the closing.
    if (!src || src == m_pClose)
        return 0;
    // Only the panel and its direct children turn pages here. The spinner lies one level deeper,
    // inside the counter, so a click on an arrow isn't counted twice.
    if (src == this || src->getParentView() == this) {
        // Only SWIPE_TO_LEFT goes back; a plain tap or another swipe goes forward.
        if (extra == SWIPE_TO_LEFT)
            prevPage();
        else
            nextPage();
    }
    return 0;
}

void CGuideFrame::onDraw(float dt, void* data) {
    // Collects the time from which requestLayout works out how far the panel has slid.
    m_fAnimTime += dt;
    CFrame::onDraw(dt, data);
}

void CGuideFrame::requestLayout(bool withBrothers) {
    // Tells after the base layout whether the panel still exists, before its members are read
    // again.
    CViewGuard self(this);
    if (m_bAnimating) {
        const int d = slideInDistance(m_fAnimTime);
        int margin = kStartMargin - d;
        if (margin < kEndMargin)
            margin = kEndMargin;
        getLayoutParams()->m_topMargin = margin;
        // The end is judged by the distance, not by the clamped margin: the slide is over once d
        // reaches kStartMargin.
        if (d > kStartMargin - 1) {
            m_fAnimTime = 0.0f;
            m_bAnimating = false;
            if (m_pCounter)
                m_pCounter->setVisible(m_nFirst != m_nLast);
            if (m_pClose)
                m_pClose->setVisible(true);
        }
    }
    CFrame::requestLayout(withBrothers);
    // Asks for another pass while the slide runs; without it the panel could stop halfway and its
    // close button stay hidden.
    if (self && m_bAnimating)
        setLayoutPending(true);
}

} // namespace GEngine
