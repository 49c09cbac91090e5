#pragma once
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

// The message box's button on the lottery screen. It finds the screen again by
// its view id when clicked.
class CLotteryListener : public CUIMouseListener {
public:
    enum {
        KIND_PAY_QVB = 1,  // spin paid with QvB
        KIND_TICKET = 2,
        KIND_TOOL = 3,
        KIND_TOP_UP = 4,
        KIND_NONE = 5,
        KIND_REFRESH = 6,  // a new prize list for gold
    };

    explicit CLotteryListener(int kind) : m_nKind(kind) {}
    void mouseClicked(const CUIMouseEvent& ev) override;
    int getKind() const { return m_nKind; }

private:
    int m_nKind;
};

} // namespace GEngine
