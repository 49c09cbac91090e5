#pragma once
#include <functional>
#include <memory>
#include <string>

#include "FzClient/update/ResUpdateDelegate.h"

namespace GEngine {

class SKMainQueue;
class UpdateView;

// Where a login reply's verdicts go on the main thread.
class IVerdictAnswer {
public:
    virtual ~IVerdictAnswer() = default;
    virtual void verdictsArrived(int versionCode, int validCode, int step) = 0;
};

// The resource updater's delegate for one login attempt. Its callbacks run on
// HTTP workers; each posts the step to the main thread without waiting, with
// the worker's values (codes, file name, sizes, the failure text made UTF-8 and
// cut at a whole character) carried in the closure, never left in shared
// fields. Controller and view are held weakly: news for a screen gone is
// dropped. The updater owns the delegate.
class UpdateDelegate : public ResUpdateDelegate {
public:
    UpdateDelegate(std::weak_ptr<IVerdictAnswer> controller, std::weak_ptr<UpdateView> view, SKMainQueue& queue);

    void verifyNotify(int version, int code) override;
    void configFileFinish() override {}
    void getConfigFileFaile(const char* text) override;
    void oneFileStartDown(std::string& name, int size) override;
    void oneFileDowning(std::string& name, int length, int written, int total) override;
    void oneFileDownFinish(std::string&) override {}
    void oneFileDownFaile(std::string& name, const char* text) override;
    void allFileDownFinish() override {}
    void updateFinish() override;

private:
    void toView(std::function<void(UpdateView&)> step);

    std::weak_ptr<IVerdictAnswer> m_controller;
    std::weak_ptr<UpdateView> m_view;
    SKMainQueue& m_queue;
    // The size announced for the current file, for its progress steps.
    int m_fileSize = 0;
};

} // namespace GEngine
