#pragma once
#include "FzCore/base/CInstallSlot.h"

namespace GEngine {

// The dialogs and overlays of other screens that the main screen and its refresh
// open: the task-finished dialog, the help pictures, the guide phase dialog and
// the advert dialog. Installed by the layer that builds them. Called under the
// game lock (frame thread, or reply handling on an HTTP worker).
class IMainScreenDialogs {
public:
    virtual ~IMainScreenDialogs() = default;
    // The current main task was finished.
    virtual void showTaskFinished() = 0;
    // The main screen goes: the task-finished dialog goes with it.
    virtual void releaseTaskFinished() = 0;
    // The help pictures first to last (one picture when they are equal).
    virtual void showGuidePictures(int first, int last) = 0;
    // The newcomer guide entered a new phase.
    virtual void showGuideDialog() = 0;
    // The data pool holds adverts.
    virtual void showAdvertDialog() = 0;
};

// Installs the dialogs (not owned); null removes them. Without them the main
// screen logs what it would have opened.
inline void setMainScreenDialogs(IMainScreenDialogs* dialogs) { CInstallSlot<IMainScreenDialogs>::install(dialogs); }
inline IMainScreenDialogs* getMainScreenDialogs() { return CInstallSlot<IMainScreenDialogs>::installed(); }

} // namespace GEngine
