#pragma once
#include "FzClient/commctrl/CPageFrame.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

// The mouse listener of a page-bar button: a click asks the bar's delegate for
// the next or previous page.
class PagetBtnListener : public CUIMouseListener {
public:
    PagetBtnListener(CPageFrame* bar, e_page_btn_type type) : m_pBar(bar), m_type(type) {}

    void mouseClicked(const CUIMouseEvent& ev) override;

private:
    CPageFrame* m_pBar; // the bar that owns the button
    e_page_btn_type m_type;
};

} // namespace GEngine
