#pragma once
#include <cstddef>

#include "FzCore/ui/CMemPool.h"
#include "FzCore/ui/CUIEvent.h"

namespace GEngine {

// A touch event: a raw down/move/up from the import, or a click/enter/leave made by
// dispatch. Screen pixels, origin bottom left. extra is the swipe kind of a click.
// Made for every touch, so it lives in a pool.
class CUIMouseEvent : public CUIEvent {
public:
    CUIMouseEvent(int type, CView* view, int x, int y, int extra = 0)
        : CUIEvent(type, view), m_x(x), m_y(y), m_extra(extra) {}

    int getX() const { return m_x; }
    int getY() const { return m_y; }
    int getExtra() const { return m_extra; }
    void setPoint(int x, int y) {
        m_x = x;
        m_y = y;
    }
    void setExtra(int extra) { m_extra = extra; }
    // The position packed as onEvent and processMsg receive it: y << 16 | x.
    int getPacked() const { return static_cast<int>((static_cast<unsigned>(m_y) << 16) | (static_cast<unsigned>(m_x) & 0xFFFFu)); }

    const CUIMouseEvent* asMouseEvent() const override { return this; }
    CUIMouseEvent* asMouseEvent() override { return this; }

    static void* operator new(size_t size) { return mp.alloc(size); }
    static void operator delete(void* p, size_t size) { mp.free(p, size); }

    static CMemPool mp;

private:
    int m_x;
    int m_y;
    int m_extra;
};

} // namespace GEngine
