#pragma once
#include "FzClient/mainFrame/IMainScreenActions.h"
#include "FzCore/ui/CUIMouseListener.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

class CMainFrame;

// The listener of every button of the main screen (and of the boxes it shows):
// the screen and the kind of button. A click goes to the installed main-screen
// actions. A box may outlive the screen; its button then does nothing.
class MainBtnListener : public CUIMouseListener {
public:
    MainBtnListener(CMainFrame* frame, e_main_btn_type kind);

    void mouseClicked(const CUIMouseEvent& ev) override;

    // The screen, or null once it is gone.
    CMainFrame* getFrame() const;
    e_main_btn_type getKind() const { return m_eKind; }

private:
    CMainFrame* m_pFrame; // not owned
    CViewGuard m_frame;
    e_main_btn_type m_eKind;
};

} // namespace GEngine
