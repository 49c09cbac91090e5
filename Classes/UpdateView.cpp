/*
 * Shows a running resource update and passes the player's choice on failure back to the updater.
 * startUpdate sets ResUpdate going, the file steps then move the bar and the label, and the view
 * ends in one of two ways: updateFinish, or the cancel button of the failure alert. Both endings
 * stop the updater and remove the view before they tell the owner, which is held weakly and may
 * already be gone.
 */
#include "Classes/UpdateView.h"

#include "Classes/UpdateProgress.h"
#include "FzClient/update/ResUpdate.h"
#include "IPhoneView/Transitions.h"
#include "IPhoneView/WaitView.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKProgressView.h"

namespace GEngine {

UpdateView::UpdateView(const SKRect& frame, std::weak_ptr<IUpdateViewOwner> controller)
    : SKView(frame), m_updateCtrView(std::move(controller)) {
    setTag(kTag);
    setBackgroundColor(SKColor::rgb(156, 222, 145));
    const double w = frame.width, h = frame.height;
    auto title = std::make_shared<SKLabel>(SKRect{0, h / 2 - 70, w, 30}, "资源升级");
    title->setTextAlignment(SK_TEXT_ALIGN_CENTER);
    addSubview(title);
    m_Progress = std::make_shared<SKProgressView>(SKRect{w / 2 - 150, h / 2, 300, 9});
    addSubview(m_Progress);
    m_FileText = std::make_shared<SKLabel>(SKRect{20, h / 2 + 20, w - 40, 30});
    m_FileText->setTextAlignment(SK_TEXT_ALIGN_CENTER);
    addSubview(m_FileText);
    m_WaitView = std::make_shared<WaitView>(SK_ACTIVITY_WHITE_LARGE, kListWaitTip);
    m_WaitView->setFrame({(w - WaitView::kWidth) / 2, (h - WaitView::kHeight) / 2, WaitView::kWidth, WaitView::kHeight});
    addSubview(m_WaitView);
}

UpdateView::~UpdateView() = default;

void UpdateView::startUpdate(int step) {
    ResUpdate* updater = ResUpdate::getInstance();
    if (step == UPDATE_STEP_CONFIG) {
        m_WaitView->startAnimateWithEgnoreEvent();
        // Remembers that the wait view is running, so that the first file to start can stop it;
        // the path without a list never starts it.
        m_bStepFromCfg = true;
        updater->startUpdateCfg();
        return;
    }
    updater->startDownloadNextRes();
}

void UpdateView::oneFileStartDown(const std::string& name, int) {
    if (m_bStepFromCfg) {
        m_WaitView->stopAnimating();
        m_bStepFromCfg = false;
    }
    m_FileText->setText(name);
    m_Progress->setProgress(0);
}

void UpdateView::oneFileDowning(const std::string& name, double received, double size) {
    m_Progress->setProgress(UpdateProgress::fraction(received, size));
    m_FileText->setText(UpdateProgress::label(name, received, size));
}

void UpdateView::showupdateFaile(const std::string& errorTip) {
    m_WaitView->stopAnimating();
    // This pointer shares the view's ownership count but points at its SKAlertViewDelegate base.
    // The alert gets it as a weak pointer, so an open alert does not keep the view alive.
    std::weak_ptr<SKAlertViewDelegate> self =
        std::shared_ptr<SKAlertViewDelegate>(shared_from_this(), static_cast<SKAlertViewDelegate*>(this));
    auto alert = std::make_shared<SKAlertView>(kAlertTitle, errorTip, self, kTextRetry,
                                               std::vector<std::string>{kTextCancel});
    m_UpdateFaileAlert = alert;
    alert->show();
}

void UpdateView::updateFinish() {
    // removeFromSuperview may drop the last other reference to the view, and members are still
    // used after it.
    std::shared_ptr<SKView> keep = shared_from_this();
    removeFromSuperview();
    ResUpdate::stopUpdate();
    // The wait view can still be running here when the list led to no file starting.
    m_WaitView->stopAnimating();
    if (std::shared_ptr<IUpdateViewOwner> controller = m_updateCtrView.lock()) controller->otherPlatAccHasBindVerify();
}

void UpdateView::alertViewClickedButtonAtIndex(SKAlertView&, int index) {
    // Index 0 is the retry button; any other index is treated as cancel. Retrying leaves the view
    // in place for the next steps.
    if (index == 0) {
        // The list again when the list failed, else the current file.
        if (ResUpdate::hasInstance()) ResUpdate::getInstance()->retry();
        return;
    }
    std::shared_ptr<SKView> keep = shared_from_this();
    ResUpdate::stopUpdate();
    // The parent is looked up while the view is still attached, so this comes before
    // removeFromSuperview.
    if (SKView* parent = superview()) {
        if (SKView* above = parent->superview()) animatePush(5, *above);
    }
    removeFromSuperview();
    if (std::shared_ptr<IUpdateViewOwner> controller = m_updateCtrView.lock()) controller->downloadCancelled();
}

} // namespace GEngine
