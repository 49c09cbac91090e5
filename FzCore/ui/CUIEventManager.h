#pragma once
#include <cstddef>
#include <vector>

#include "FzCore/base/CRefBase.h"
#include "FzCore/ui/IViewEvents.h"

namespace GEngine {

class CUIEvent;
class CUIMouseEvent;
class CView;
class ISceneManager;

// Turns raw touches into queued events, drains the queue once per frame, finds the
// view under the finger, tracks the pressed, hover and focused views, makes clicks
// and swipes, and hands touches no view takes to the 3D scene's input.
//
// Points are screen pixels with the origin at the bottom left; the 3D input gets
// them with y flipped back (screen height - y). The 3D input gets moves and ups
// only of a touch whose down it got.
//
// The import side (what the finger did) and the dispatch side (what the views were
// told) keep separate state: the import queues every down, move and up with its own
// point, in order, so several touches within one frame are all delivered.
class CUIEventManager : public CRefBase, private IViewEvents {
public:
    // Result of a handler that did not consume the event.
    static const int kNotConsumed = static_cast<int>(0x80000001u);
    // Horizontal distance beyond which a release is a swipe rather than a click.
    static const int kSwipeDistance = 100;

    // The manager, made on first use.
    static CUIEventManager* getInstance();
    // The manager when one exists, else null (never makes one).
    static CUIEventManager* peekInstance();
    // Deletes the manager (the device does this at teardown).
    static void destroyInstance();

    ~CUIEventManager() override;

    // Null is ignored; the new one is referenced, the old one released.
    void addSceneManager(ISceneManager* sceneManager);
    // Releases the scene manager (teardown).
    void removeSceneManager();
    ISceneManager* getSceneManager() const { return m_pSceneMgr; }

    void importMouseDown(int x, int y);
    // Only while a finger is down; thinned by the move skip setting.
    void importMouseMove(int x, int y);
    void importMouseUp(int x, int y);
    // Queues an event; the manager owns it from now on. Null is ignored.
    void postEvent(CUIEvent* ev);
    // Queues a tap on view, delivered as a click at its centre in the next drain.
    void postClick(CView* view);

    // Drains the queue, events queued meanwhile included; unconsumed downs, moves
    // and ups go to the 3D input. Returns the last result (not consumed when empty).
    int processEvent();
    // Dispatches one event by its type.
    int processEvent(CUIEvent* ev);

    // A view is being destroyed: forget it everywhere and drop its queued events.
    void RemoveMsg(const CView* view);

    CView* getPressedView() const { return m_pPressed; }
    CView* getHoverView() const { return m_pHover; }
    CView* getFocusView() const { return m_pFocus; }
    // 0 none, 1 finger over a view other than the pressed one, 2 over the pressed one.
    int getHoverState() const { return m_hoverState; }
    // A finger is down, as far as the import knows.
    bool isTouching() const { return m_bTouching; }
    // Queue one move, then skip the next n.
    void setMoveSkip(int n) { m_moveSkip = n < 0 ? 0 : n; }
    size_t getQueueSize() const { return m_queue.size() - m_queueHead; }

    // Where the last handled down was (the click and swipe rule measures from it).
    static int getDownX() { return s_downX; }
    static int getDownY() { return s_downY; }

private:
    CUIEventManager();
    CUIEventManager(const CUIEventManager&) = delete;
    CUIEventManager& operator=(const CUIEventManager&) = delete;

    int onDown(CUIMouseEvent* ev);
    int onUp(CUIMouseEvent* ev);
    int onMove(CUIMouseEvent* ev);
    int onViewMessage(CUIEvent* ev);
    void queueMouse(int type, CView* view, int x, int y, int extra);
    void deliver(CView* view, CUIMouseEvent* ev);
    void handToScene(const CUIEvent& ev);
    CView* hitTest(int x, int y) const;
    bool uiInputEnabled() const;
    // What the views reach of the manager.
    void queueViewEvent(CUIEvent* ev) override { postEvent(ev); }
    void forgetView(const CView* view) override { RemoveMsg(view); }
    const CView* pressedView() const override { return m_pPressed; }

    static CUIEventManager* s_instance;
    static int s_downX;
    static int s_downY;

    // Queued events from m_queueHead on. A vector that is emptied, never freed,
    // keeps its storage from frame to frame, so queuing touches takes no heap.
    std::vector<CUIEvent*> m_queue;
    size_t m_queueHead = 0;
    // Events being dispatched right now (they are out of the queue).
    std::vector<CUIEvent*> m_inFlight;
    CView* m_pPressed = nullptr;
    CView* m_pHover = nullptr;
    CView* m_pFocus = nullptr;
    int m_moveSkipCounter = 0;
    int m_moveSkip = 0;
    int m_hoverState = 0;
    bool m_bTouching = false;
    bool m_bDraining = false;
    // The 3D input got a down and no up yet.
    bool m_bSceneFinger = false;
    ISceneManager* m_pSceneMgr = nullptr;
};

} // namespace GEngine
