#pragma once
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CSingleMainFrame;

// A button of the single-animal screen: the screen and the button kind
// (e_single_main_btn_type).
class CSingleMainListener : public CUIMouseListener {
public:
    CSingleMainListener(CSingleMainFrame* frame, int kind) : m_pFrame(frame), m_nKind(kind) {}

    void mouseClicked(const CUIMouseEvent& ev) override;

    int getKind() const { return m_nKind; }

private:
    CSingleMainFrame* m_pFrame;  // holds the button that holds this listener
    int m_nKind;
};

} // namespace GEngine
