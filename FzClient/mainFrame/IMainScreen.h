#pragma once
#include "FzClient/data/WhoseRanch.h"
#include "FzCore/ui/CView.h"

namespace GEngine {

class CMainFrame;
class CUserCommandFrame;

// What the main screen's own parts (the command bars and their pop-ups, the act
// state bar, the info panel) ask of the screen they sit on. CMainFrame implements
// it. A part finds it as its parent view, so a part placed anywhere else asks
// nothing. Under the game lock.
class IMainScreen {
public:
    virtual ~IMainScreen() = default;
    // The screen itself, as the main-screen actions take it.
    virtual CMainFrame* asMainFrame() = 0;
    virtual CUserCommandFrame* getOwnCommandBar() const = 0;
    // Null until a visited ranch was first shown.
    virtual CUserCommandFrame* getFridCommandBar() const = 0;
    // A command bar's pop-up opened or closed: the buttons it covers go or come back.
    virtual void secondBarOpened(e_whose_ranch whose) = 0;
    virtual void secondBarClosed(e_whose_ranch whose) = 0;

    // The main screen part sits on, or null.
    static IMainScreen* of(const CView* part) {
        return part ? dynamic_cast<IMainScreen*>(part->getParentView()) : nullptr;
    }
};

} // namespace GEngine
