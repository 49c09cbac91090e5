#pragma once
#include "FzClient/commctrl/PageEventDelegate.h"
#include "FzClient/commctrl/SpinEventDelegate.h"

namespace GEngine {

class TableFrame;

// Pages a table from its page bar or its spinner.
class TablePageDelegate : public PageEventDelegate, public SpinEventDelegate {
public:
    explicit TablePageDelegate(TableFrame* table) : m_pTable(table) {}

    void didNexEvent() override;
    void didPrevEvent() override;
    void didIncrEvent(SpinFrame* spinner) override;
    void didDecrEvent(SpinFrame* spinner) override;

private:
    TableFrame* m_pTable; // owns the pager that owns this delegate
};

} // namespace GEngine
