/*
 * Queues raw touches and, in a drain, turns them into messages for views or input for the 3D
 * scene. The import calls only append events; processEvent() takes them in order and sends types
 * 0, 1 and 2 to onMove, onDown and onUp. These hit-test the view tree, update the pressed, hover
 * and focus pointers and queue follow-ups of types 3 to 5 for a given view, which the same drain
 * passes to onViewMessage. Events left with a negative result go to handToScene. Views are held as
 * plain pointers, so RemoveMsg must run before a view is gone.
 */
#include "FzCore/ui/CUIEventManager.h"

#include <algorithm>

#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/scene/CBaseUserInput.h"
#include "FzCore/scene/ISceneManager.h"
#include "FzCore/ui/CUIKeyEvent.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CUIMouseEvent.h"
#include "FzCore/ui/CUIViewEvent.h"
#include "FzCore/ui/CView.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

CUIEventManager* CUIEventManager::s_instance = nullptr;
int CUIEventManager::s_downX = 0;
int CUIEventManager::s_downY = 0;

namespace {

// Keeps an event in the in-flight list while it is dispatched, so that RemoveMsg
// can clear its view when that view dies on the way.
class InFlight {
public:
    InFlight(std::vector<CUIEvent*>& list, CUIEvent* ev) : m_list(list), m_ev(ev) { m_list.push_back(ev); }
    // Removes the last matching entry, not the first. A mouse event passed to onViewMessage is
    // listed twice, by processEvent and again there, and the inner guard must leave the outer
    // entry in place.
    ~InFlight() {
        auto it = std::find(m_list.rbegin(), m_list.rend(), m_ev);
        if (it != m_list.rend())
            m_list.erase(std::next(it).base());
    }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;

private:
    std::vector<CUIEvent*>& m_list;
    CUIEvent* m_ev;
};

} // namespace

CUIEventManager* CUIEventManager::getInstance() {
    if (!s_instance)
        s_instance = new CUIEventManager();
    return s_instance;
}

CUIEventManager* CUIEventManager::peekInstance() {
    return s_instance;
}

void CUIEventManager::destroyInstance() {
    // The destructor sets s_instance to null itself, so a later getInstance() makes a fresh
    // manager.
    delete s_instance;
}

CUIEventManager::CUIEventManager() {
    s_downX = 0;
    s_downY = 0;
    install(this);
}

CUIEventManager::~CUIEventManager() {
    // Entries before m_queueHead were already taken by the drain, which deletes them itself, so
    // freeing starts at the head.
    for (size_t i = m_queueHead; i < m_queue.size(); ++i)
        delete m_queue[i];
    m_queue.clear();
    m_queueHead = 0;
    removeSceneManager();
    if (s_instance == this)
        s_instance = nullptr;
    uninstall(this);
}

void CUIEventManager::addSceneManager(ISceneManager* sceneManager) {
    if (!sceneManager)
        return;
    // Referencing before releasing matters when the same scene manager is added again: the other
    // order could drop its last reference.
    sceneManager->ref();
    if (m_pSceneMgr)
        m_pSceneMgr->release();
    m_pSceneMgr = sceneManager;
}

void CUIEventManager::removeSceneManager() {
    m_bSceneFinger = false;
    if (m_pSceneMgr) {
        ISceneManager* old = m_pSceneMgr;
        // The member is cleared before the release, so code run by that release no longer finds
        // the old scene manager here.
        m_pSceneMgr = nullptr;
        old->release();
    }
}

// ---- import --------------------------------------------------------------------

void CUIEventManager::importMouseDown(int x, int y) {
    m_bTouching = true;
    m_moveSkipCounter = 0;
    queueMouse(1, nullptr, x, y, 0);
}

void CUIEventManager::importMouseMove(int x, int y) {
    if (!m_bTouching)
        return;
    // With m_moveSkip at 2, moves 1, 4 and 7 are queued and those between are dropped. A down
    // resets the counter, so the first move of a touch is queued at once.
    if (m_moveSkipCounter == 0) {
        queueMouse(0, nullptr, x, y, 0);
        m_moveSkipCounter = m_moveSkip;
    } else {
        m_moveSkipCounter -= 1;
    }
}

void CUIEventManager::importMouseUp(int x, int y) {
    // Every up is queued with its own point, behind whatever moves came before it.
    m_bTouching = false;
    queueMouse(2, nullptr, x, y, 0);
}

void CUIEventManager::postEvent(CUIEvent* ev) {
    if (ev)
        m_queue.push_back(ev);
}

void CUIEventManager::postClick(CView* view) {
    if (!view)
        return;
    const Rect& r = view->getTouchRect();
    queueMouse(3, view, (r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2, 0);
}

void CUIEventManager::queueMouse(int type, CView* view, int x, int y, int extra) {
    m_queue.push_back(new CUIMouseEvent(type, view, x, y, extra));
}

// ---- drain and dispatch ----------------------------------------------------------

int CUIEventManager::processEvent() {
    if (m_bDraining) // a callback asking for a drain: the running one goes on
        return kNotConsumed;
    m_bDraining = true;
    int result = kNotConsumed;
    {
        CUIDeferredList::Scope pass;
        while (m_queueHead < m_queue.size()) {
            // The event leaves the queue before it is dispatched, so handlers may append to the
            // queue or call RemoveMsg. Taking the last entry resets the vector and the head at
            // once; ev stays valid because this loop deletes it only after dispatch.
            CUIEvent* ev = m_queue[m_queueHead++];
            if (m_queueHead == m_queue.size()) {
                m_queue.clear();
                m_queueHead = 0;
            }
            result = processEvent(ev);
            // kNotConsumed is the smallest int, so the test for a negative result catches it,
            // while 0 means the event was taken.
            if (result < 0)
                handToScene(*ev);
            delete ev;
        }
    }
    m_bDraining = false;
    return result;
}

int CUIEventManager::processEvent(CUIEvent* ev) {
    if (!ev)
        return kNotConsumed;
    CUIDeferredList::Scope pass;
    InFlight flight(m_inFlight, ev);
    const int type = ev->getType();
    CUIMouseEvent* mouse = ev->asMouseEvent();
    switch (type) {
    case 0:
        return mouse ? onMove(mouse) : kNotConsumed;
    case 1:
        return mouse ? onDown(mouse) : kNotConsumed;
    case 2:
        return mouse ? onUp(mouse) : kNotConsumed;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        return onViewMessage(ev);
    default:
        return kNotConsumed;
    }
}

// Delivers an event that already has its target: types 3 to 5 as mouse events, 6 and 7 as key
// events, the rest as view events. The view first gets processMsg and then the handler for its
// event class. The first call may destroy the view, so the guard is tested in between, and a
// vanished view counts as consumed.
int CUIEventManager::onViewMessage(CUIEvent* ev) {
    CView* target = ev->getView();
    if (!target)
        return kNotConsumed;
    const int type = ev->getType();
    CViewGuard guard(target);
    if (type <= 5) {
        // Dispatch on what the event really is: a tap posted as a view event gets a
        // proper mouse event at the view's centre.
        CUIMouseEvent* mouse = ev->asMouseEvent();
        CUIMouseEvent local(type, target, 0, 0, 0);
        if (!mouse) {
            const Rect& r = target->getTouchRect();
            local.setPoint((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
            mouse = &local;
        }
        // Listing the mouse event lets RemoveMsg clear its view even when it is the local one. The
        // guard is declared after local, so it is destroyed first and the list never keeps a
        // pointer to a dead stack object.
        InFlight flight(m_inFlight, mouse);
        target->processMsg(type, target, mouse->getPacked(), mouse->getExtra());
        if (!guard)
            return 0;
        return target->processMouseEvent(mouse);
    }
    if (type <= 7) {
        target->processMsg(type, target, 0, 0);
        if (!guard)
            return 0;
        if (CUIKeyEvent* key = dynamic_cast<CUIKeyEvent*>(ev))
            return target->processKeyEvent(key);
        return 0;
    }
    target->processMsg(type, target, 0, 0);
    if (!guard)
        return 0;
    if (CUIViewEvent* view = dynamic_cast<CUIViewEvent*>(ev))
        return target->processViewEvent(view);
    return 0;
}

CView* CUIEventManager::hitTest(int x, int y) const {
    CUIManager* ui = CUIManager::peekInstance();
    CView* root = ui ? ui->getRootView() : nullptr;
    return root ? root->getViewAt(x, y) : nullptr;
}

bool CUIEventManager::uiInputEnabled() const {
    CUIManager* ui = CUIManager::peekInstance();
    // Without a UI manager input counts as enabled; hitTest then finds no view, and touches fall
    // through to the scene.
    return !ui || ui->isUIInputEnabled();
}

void CUIEventManager::deliver(CView* view, CUIMouseEvent* ev) {
    CViewGuard guard(view);
    view->processMsg(0, view, ev->getX(), ev->getY());
    if (guard)
        view->processMouseEvent(ev);
}

int CUIEventManager::onDown(CUIMouseEvent* ev) {
    const int x = ev->getX();
    const int y = ev->getY();
    s_downX = x;
    s_downY = y;
    if (m_pPressed) // a second finger belongs to the 3D scene
        return kNotConsumed;
    CView* hit = hitTest(x, y);
    // With UI input off, a view under the finger still swallows the down without hearing of it;
    // only a down on bare ground goes on to the scene.
    if (!uiInputEnabled()) {
        m_pPressed = nullptr;
        m_pHover = nullptr;
        return hit ? 0 : kNotConsumed;
    }
    CViewGuard guard(hit);
    // Set before the focus callbacks run, so that RemoveMsg can clear it if one of them destroys
    // the view.
    m_pPressed = hit;
    if (m_pFocus && m_pFocus != hit) {
        CView* old = m_pFocus;
        CViewGuard oldGuard(old);
        old->onActivate(VIEW_STATE_DEACTIVATED);
        if (oldGuard)
            old->processMsg(6, old, 0, 0);
    }
    if (m_pFocus != hit) {
        // Read from the guard rather than from hit, because the old focus view's callbacks may
        // have destroyed the new one.
        m_pFocus = guard.get();
        if (guard) {
            hit->onActivate(VIEW_STATE_ACTIVATED);
            if (guard)
                hit->processMsg(5, hit, 0, 0);
        }
    }
    if (!hit)
        return kNotConsumed;
    if (!guard) // the view went away while it was being activated
        return 0;
    ev->setView(hit);
    // State 2 with no hover view means the down landed on the pressed view and no move has
    // followed yet. onMove relies on this to tell whether an enter or a leave is still due.
    m_hoverState = 2;
    hit->processMsg(1, hit, x, y);
    if (!guard)
        return 0;
    return hit->processMouseEvent(ev);
}

// Ends a touch and decides between click and swipe by the horizontal distance from the down. From
// x = 300, an up at 180 gives dx = -120, a swipe to the left; an up at 200 gives exactly -100,
// still a click if it is on the pressed view. The click or swipe is only queued here, so the up is
// handled first, and RemoveMsg drops it if the pressed view dies meanwhile.
int CUIEventManager::onUp(CUIMouseEvent* ev) {
    if (!m_pPressed && !m_pHover)
        return kNotConsumed;
    const int x = ev->getX();
    const int y = ev->getY();
    m_hoverState = 0;
    // A touch that began on the scene (no view pressed) ends there too, wherever it
    // is lifted; a view under the finger still hears the up.
    const bool sceneTouch = !m_pPressed && m_bSceneFinger;
    CView* hit = hitTest(x, y);
    if (!uiInputEnabled()) {
        m_pPressed = nullptr;
        m_pHover = nullptr;
        return hit && !sceneTouch ? 0 : kNotConsumed;
    }
    if (!hit) {
        CView* pressed = m_pPressed;
        m_pPressed = nullptr;
        m_pHover = nullptr;
        if (pressed) {
            // A swipe counts wherever the finger left, bare scene included.
            const int dx = x - s_downX;
            if (dx < -kSwipeDistance || dx > kSwipeDistance)
                queueMouse(3, pressed, x, y, dx < 0 ? SWIPE_TO_LEFT : SWIPE_TO_RIGHT);
            else
                pressed->resumeState(true);
        }
        return kNotConsumed;
    }
    ev->setView(hit);
    if (CView* pressed = m_pPressed) {
        const int dx = x - s_downX;
        if (dx >= -kSwipeDistance && dx <= kSwipeDistance) {
            if (hit == pressed)
                queueMouse(3, pressed, x, y, SWIPE_NONE);
            else
                pressed->resumeState(false);
        } else {
            // A swipe belongs to the view it started on, wherever the finger left.
            queueMouse(3, pressed, x, y, dx < 0 ? SWIPE_TO_LEFT : SWIPE_TO_RIGHT);
        }
    }
    CViewGuard guard(hit);
    hit->processMsg(0, hit, x, y);
    int result = 0;
    if (guard)
        result = hit->processMouseEvent(ev);
    // Cleared only after the up was handled, so a view asking for the pressed view during that
    // call still gets it.
    m_pPressed = nullptr;
    m_pHover = nullptr;
    return sceneTouch ? kNotConsumed : result;
}

// Compares the view under the finger (v) with the pressed view (p) and the last hover view (h).
// Type 4 is queued for a view the finger enters and 5 for one it leaves; the move itself is
// delivered only while v equals h. Down on A sets state 2, the first move over A only records the
// hover, and later ones are delivered. Sliding off to bare ground queues 5 for A and sets state 0;
// coming back queues 4 and restores 2.
int CUIEventManager::onMove(CUIMouseEvent* ev) {
    const int x = ev->getX();
    const int y = ev->getY();
    CView* v = hitTest(x, y);
    if (!uiInputEnabled()) {
        m_pPressed = nullptr;
        m_pHover = nullptr;
        return v ? 0 : kNotConsumed;
    }
    CView* p = m_pPressed;
    CView* h = m_pHover;
    if (!v && !p) {
        // The touch belongs to the 3D scene: it gets every move, also this one.
        if (h) {
            m_hoverState = 0;
            queueMouse(5, h, x, y, 0);
            m_pHover = nullptr;
        }
        return kNotConsumed;
    }
    if (!v) {
        if (p == h) {
            m_hoverState = 0;
            queueMouse(5, p, x, y, 0);
            m_pHover = nullptr;
        } else if (!h) {
            // No move was seen over p, so h is null and state 2 alone shows that p still needs its
            // leave. Setting 0 keeps further moves outside from queuing it again.
            if (m_hoverState == 2) {
                m_hoverState = 0;
                queueMouse(5, p, x, y, 0);
            }
        } else {
            m_hoverState = 0;
            queueMouse(5, h, x, y, 0);
            m_pHover = nullptr;
        }
        return 0;
    }
    ev->setView(v);
    if (!p) {
        if (v == h) {
            deliver(v, ev);
        } else if (!h) {
            m_hoverState = 1;
            queueMouse(4, v, x, y, 0);
            m_pHover = v;
        } else {
            queueMouse(5, h, x, y, 0);
            queueMouse(4, v, x, y, 0);
            m_pHover = v;
        }
        // With no view pressed, the move stays unconsumed even over a view, so a drag begun on the
        // scene continues there.
        return kNotConsumed;
    }
    if (v == p) {
        if (v == h) {
            deliver(v, ev);
        } else if (!h) {
            m_pHover = v;
            // In state 2 the down already told p that the finger is on it, so an enter is queued
            // only on a return from outside.
            if (m_hoverState == 0) {
                m_hoverState = 2;
                queueMouse(4, p, x, y, 0);
            }
        } else {
            m_hoverState = 2;
            queueMouse(5, h, x, y, 0);
            m_pHover = v;
            queueMouse(4, p, x, y, 0);
        }
        return 0;
    }
    if (v == h) {
        deliver(v, ev);
    } else if (!h) {
        if (m_hoverState == 2)
            queueMouse(5, p, x, y, 0);
        m_hoverState = 1;
        queueMouse(4, v, x, y, 0);
        m_pHover = v;
    } else {
        if (p == h)
            m_hoverState = 1;
        // The leave is queued before the enter, so the old view hears of the change first.
        queueMouse(5, h, x, y, 0);
        queueMouse(4, v, x, y, 0);
        m_pHover = v;
    }
    return 0;
}

void CUIEventManager::handToScene(const CUIEvent& ev) {
    const CUIMouseEvent* mouse = ev.asMouseEvent();
    if (!mouse || !m_pSceneMgr)
        return;
    const int type = ev.getType();
    if (type > 2)
        return;
    CBaseUserInput* input = m_pSceneMgr->getActivateInput();
    // A down that finds no active input returns before m_bSceneFinger is set, so it does not open
    // a touch for the scene.
    if (!input)
        return;
    CUIManager* ui = CUIManager::peekInstance();
    const int height = ui ? ui->getHeight() : 0;
    const int x = mouse->getX();
    const int y = height - mouse->getY();
    // Moves and ups follow a down the scene got; a touch that began on a view never
    // reaches the scene half-way (it would read as a drag or a tap there).
    if (type == 1) {
        m_bSceneFinger = true;
        input->importTouchDown(x, y, 0);
    } else if (type == 2) {
        if (!m_bSceneFinger)
            return;
        m_bSceneFinger = false;
        input->importTouchUp(x, y, 0);
    } else if (m_bSceneFinger) {
        input->importTouchMove(x, y);
    }
}

void CUIEventManager::RemoveMsg(const CView* view) {
    // Raw touches wait in the queue with a null view, so without this return a null argument would
    // erase them all.
    if (!view)
        return;
    if (m_pPressed == view)
        m_pPressed = nullptr;
    if (m_pHover == view)
        m_pHover = nullptr;
    if (m_pFocus == view)
        m_pFocus = nullptr;
    // The search starts at the head, since earlier entries are already taken and may be deleted.
    // Erasing behind it leaves m_queueHead valid; if nothing remains there, head equals size and
    // the drain loop ends.
    const auto first = m_queue.begin() + static_cast<std::ptrdiff_t>(m_queueHead);
    m_queue.erase(std::remove_if(first, m_queue.end(),
                                 [view](CUIEvent* ev) {
                                     if (ev->getView() != view) return false;
                                     delete ev;
                                     return true;
                                 }),
                  m_queue.end());
    // Events in dispatch are not ours to free here; they just lose their target.
    for (CUIEvent* ev : m_inFlight)
        if (ev->getView() == view)
            ev->setView(nullptr);
}

} // namespace GEngine
