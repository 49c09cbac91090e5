#pragma once

namespace GEngine {

class CView;

// Watches one view across a call that may destroy it (a listener, onEvent, a timer
// callback): alive() turns false when the view's destructor runs. Costs no
// allocation. Usually a stack object; a control may also keep one to watch a view
// it placed under another parent, which may destroy it first. Made and unmade in
// CView.cpp: the guards of a view are a list the view keeps.
class CViewGuard {
public:
    explicit CViewGuard(CView* view);
    ~CViewGuard();
    CViewGuard(const CViewGuard&) = delete;
    CViewGuard& operator=(const CViewGuard&) = delete;

    bool alive() const { return m_pView != nullptr; }
    explicit operator bool() const { return alive(); }
    // The view, or null once it was destroyed (or when none was given).
    CView* get() const { return m_pView; }

private:
    friend class CView;
    CView* m_pView;
    CViewGuard* m_pNext = nullptr;
};

} // namespace GEngine
