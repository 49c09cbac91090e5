/*
 * Passes the main screen's requests on to the dialog classes and to NavigateAction, keeping no
 * state of its own, so whether anything appears is decided behind each call.
 */
#include "FzClient/MainScreenDialogs.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/dialog/CAdvertizeDialog.h"
#include "FzClient/dialog/CGuideFrame.h"
#include "FzClient/dialog/CTaskFinish.h"

namespace GEngine {

void MainScreenDialogs::showTaskFinished() { CTaskFinish::getInsance()->showFinishDialog(); }

void MainScreenDialogs::releaseTaskFinished() { CTaskFinish::releaseInstance(); }

void MainScreenDialogs::showGuidePictures(int first, int last) { CGuideFrame::showGuideFrame(first, last); }

void MainScreenDialogs::showGuideDialog() { NavigateAction::showGuideDialog(); }

void MainScreenDialogs::showAdvertDialog() {
    // The factory returns null when the advert screen is refused, and then nothing opens.
    if (CAdvertizeDialog* dialog = NavigateAction::createAdvertizeDialog()) dialog->showDialog();
}

} // namespace GEngine
