#pragma once
#include "FzClient/mainFrame/IMainScreenDialogs.h"

namespace GEngine {

// What the main screen and its refresh open of other screen folders: the
// task-finished box, the help pages, the guide's phase dialog and the advert
// dialog. The client installs one for its lifetime. Under the game lock.
class MainScreenDialogs : public IMainScreenDialogs {
public:
    void showTaskFinished() override;
    void releaseTaskFinished() override;
    void showGuidePictures(int first, int last) override;
    void showGuideDialog() override;
    void showAdvertDialog() override;
};

} // namespace GEngine
