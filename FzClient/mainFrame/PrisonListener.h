#pragma once
#include "FzCore/ui/CUIMouseListener.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

class PrisonFrame;

// The bail box's confirm button: bails out for the ranch shown. The box may
// outlive the prison frame; its button then does nothing.
class PrisonListener : public CUIMouseListener {
public:
    explicit PrisonListener(PrisonFrame* frame);

    void mouseClicked(const CUIMouseEvent& ev) override;

private:
    PrisonFrame* m_pFrame; // not owned
    CViewGuard m_frame;
};

} // namespace GEngine
