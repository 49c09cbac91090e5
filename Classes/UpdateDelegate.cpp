/*
 * Turns the resource updater's callbacks into steps queued for the main thread. The verdicts go to
 * the IVerdictAnswer, while file progress, failures and the finish go through toView to the
 * UpdateView. A step carries copies of what it needs and locks its weak pointer only when it runs,
 * so a screen closed in the meantime is skipped. The announced file size is the one value kept
 * from one callback to a later one.
 */
#include "Classes/UpdateDelegate.h"

#include <cstdio>

#include "Classes/VerdictRules.h"
#include "Classes/UpdateProgress.h"
#include "Classes/UpdateView.h"
#include "FzClient/update/ResUpdate.h"
#include "Platform/shellkit/SKMainQueue.h"

namespace GEngine {

UpdateDelegate::UpdateDelegate(std::weak_ptr<IVerdictAnswer> controller, std::weak_ptr<UpdateView> view,
                               SKMainQueue& queue)
    : m_controller(std::move(controller)), m_view(std::move(view)), m_queue(queue) {}

// The closure copies m_view instead of capturing this, so the step does not depend on the delegate
// still existing when the queue reaches it.
void UpdateDelegate::toView(std::function<void(UpdateView&)> step) {
    std::weak_ptr<UpdateView> view = m_view;
    m_queue.post([view, step] {
        if (std::shared_ptr<UpdateView> v = view.lock()) step(*v);
    });
}

void UpdateDelegate::verifyNotify(int version, int) {
    // The updater is still the one calling: its verdicts are read here, with
    // the reply, and travel with the step.
    int validCode = VerdictRules::kStartValidCode;
    // Without an updater these start values travel instead, and sourceAlert answers valid code
    // 10000 with no alert.
    int step = VerdictRules::kStartStep;
    if (ResUpdate::hasInstance()) {
        validCode = ResUpdate::getInstance()->getCfgValidCode();
        step = ResUpdate::getInstance()->getUpdateStep();
    }
    std::weak_ptr<IVerdictAnswer> controller = m_controller;
    m_queue.post([controller, version, validCode, step] {
        if (std::shared_ptr<IVerdictAnswer> c = controller.lock()) c->verdictsArrived(version, validCode, step);
    });
}

void UpdateDelegate::getConfigFileFaile(const char* text) {
    const std::string tip = UpdateProgress::configFailTip(text ? text : "");
    toView([tip](UpdateView& v) { v.showupdateFaile(tip); });
}

void UpdateDelegate::oneFileStartDown(std::string& name, int size) {
    std::fprintf(stderr, "%d\n", size);
    m_fileSize = size;
    // name refers to the caller's string, so the queued step needs its own copy.
    const std::string file = name;
    toView([file, size](UpdateView& v) { v.oneFileStartDown(file, size); });
}

void UpdateDelegate::oneFileDowning(std::string& name, int, int written, int) {
    const std::string file = name;
    // The size was stored by oneFileStartDown, which has to come first for each file.
    const double received = written, size = m_fileSize;
    toView([file, received, size](UpdateView& v) { v.oneFileDowning(file, received, size); });
}

void UpdateDelegate::oneFileDownFaile(std::string& name, const char* text) {
    const std::string tip = UpdateProgress::fileFailTip(name, text ? text : "");
    toView([tip](UpdateView& v) { v.showupdateFaile(tip); });
}

void UpdateDelegate::updateFinish() {
    toView([](UpdateView& v) { v.updateFinish(); });
}

} // namespace GEngine
