#include "FzClient/MainScreenDialogs.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/dialog/CAdvertizeDialog.h"
#include "FzClient/mainFrame/IMainScreenActions.h"

namespace GEngine {

void MainScreenDialogs::showTaskFinished() {
    const TaskInfo* task = CDataPool::getInsance()->m_taskData.getCurMainTask();
    refuseMainAction("task-finished dialog", task ? static_cast<int>(task->ID) : 0);
}

void MainScreenDialogs::showGuidePictures(int first, int) { refuseMainAction("help pictures from picture", first); }

void MainScreenDialogs::showGuideDialog() { NavigateAction::showGuideDialog(); }

void MainScreenDialogs::showAdvertDialog() {
    if (CAdvertizeDialog* dialog = NavigateAction::createAdvertizeDialog()) dialog->showDialog();
}

} // namespace GEngine
