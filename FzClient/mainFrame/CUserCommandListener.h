#pragma once
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CUserCommandFrame;

// A command button of the main screen's command bar: the bar and the command.
class CUserCommandListener : public CUIMouseListener {
public:
    CUserCommandListener(CUserCommandFrame* bar, int kind) : m_pBar(bar), m_nKind(kind) {}

    void mouseClicked(const CUIMouseEvent& ev) override;

    int getKind() const { return m_nKind; }

private:
    CUserCommandFrame* m_pBar; // holds the button that holds this listener
    int m_nKind;
};

} // namespace GEngine
