#pragma once
#include "FzClient/mainFrame/IMainScreenDialogs.h"

namespace GEngine {

// What the main screen and its refresh open of the dialog folders: the advert
// dialog. The task-finished dialog and the help pictures are not part of this
// build (logged); the guide phase dialog opens through navigation. The client
// installs one for its lifetime. Under the game lock.
class MainScreenDialogs : public IMainScreenDialogs {
public:
    void showTaskFinished() override;
    void releaseTaskFinished() override {}
    void showGuidePictures(int first, int last) override;
    void showGuideDialog() override;
    void showAdvertDialog() override;
};

} // namespace GEngine
