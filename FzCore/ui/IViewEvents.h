#pragma once

namespace GEngine {

class CUIEvent;
class CView;

// The touch dispatch as a view reaches it: a view queues its own events there,
// asks whether it is the pressed view, and says when it goes. The event manager
// installs itself here for as long as it exists; with none installed a view
// has nobody to tell.
class IViewEvents {
public:
    // The installed dispatch, or null.
    static IViewEvents* current() { return s_current; }

    // Queues an event; the dispatch owns it from now on.
    virtual void queueViewEvent(CUIEvent* ev) = 0;
    // The view is being destroyed: forget it and drop what is queued for it.
    virtual void forgetView(const CView* view) = 0;
    // The view the finger went down on, or null.
    virtual const CView* pressedView() const = 0;

protected:
    IViewEvents() = default;
    ~IViewEvents() = default;
    IViewEvents(const IViewEvents&) = delete;
    IViewEvents& operator=(const IViewEvents&) = delete;
    static void install(IViewEvents* events) { s_current = events; }
    static void uninstall(const IViewEvents* events) {
        if (s_current == events)
            s_current = nullptr;
    }

private:
    inline static IViewEvents* s_current = nullptr;
};

} // namespace GEngine
