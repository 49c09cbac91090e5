#pragma once
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CNewsFrame;

// A button of the news screen: a message kind to show (e_mess_act), or 0 to
// enter the game.
class CNewsListBtnListener : public CUIMouseListener {
public:
    static constexpr int kEnterGame = 0;

    CNewsListBtnListener(CNewsFrame* screen, int kind) : m_pScreen(screen), m_nKind(kind) {}
    void mouseClicked(const CUIMouseEvent& ev) override;
    // Synchronises the task tables, then loads the own ranch.
    void didEnterEvent();

    int getKind() const { return m_nKind; }

private:
    CNewsFrame* m_pScreen;  // owns the button that owns this
    int m_nKind;
};

} // namespace GEngine
