#pragma once

namespace GEngine {

class CView;
class CUIMouseEvent;

// One queued UI event: its type (eEventType) and target view (null for raw input).
// The event manager owns queued events.
class CUIEvent {
public:
    CUIEvent(int type, CView* view) : m_type(type), m_pView(view) {}
    virtual ~CUIEvent() = default;

    int getType() const { return m_type; }
    void setType(int type) { m_type = type; }
    CView* getView() const { return m_pView; }
    void setView(CView* view) { m_pView = view; }

    // The event as a mouse event when it is one; dispatch uses this instead of
    // trusting the type code.
    virtual const CUIMouseEvent* asMouseEvent() const { return nullptr; }
    virtual CUIMouseEvent* asMouseEvent() { return nullptr; }

protected:
    int m_type;
    CView* m_pView;
};

} // namespace GEngine
