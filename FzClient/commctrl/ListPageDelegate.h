#pragma once
#include "FzClient/commctrl/PageEventDelegate.h"
#include "FzClient/commctrl/SpinEventDelegate.h"

namespace GEngine {

class ListFrame;

// Pages a list from its page bar or its spinner: next on the next button and the
// plus button, previous on the previous button and the minus button.
class ListPageDelegate : public PageEventDelegate, public SpinEventDelegate {
public:
    explicit ListPageDelegate(ListFrame* list) : m_pList(list) {}

    void didNexEvent() override;
    void didPrevEvent() override;
    void didIncrEvent(SpinFrame* spinner) override;
    void didDecrEvent(SpinFrame* spinner) override;

private:
    ListFrame* m_pList; // owns the pager that owns this delegate
};

} // namespace GEngine
