#pragma once
#include <memory>
#include <string>

#include "Platform/shellkit/SKAlertView.h"
#include "Platform/shellkit/SKView.h"

namespace GEngine {

class SKLabel;
class SKProgressView;
class WaitView;

// What the update view asks of the screen it covers.
class IUpdateViewOwner {
public:
    virtual ~IUpdateViewOwner() = default;
    // Everything is in place: the bind check and the game.
    virtual void otherPlatAccHasBindVerify() = 0;
    // The player cancelled a failed download.
    virtual void downloadCancelled() = 0;
};

// The resource-update overlay of a login attempt: a bar, the current file with
// its percent ("file:12.5%"), its own wait view while the resource list comes,
// and the failure alert with "重试" and "取消". Main thread only; every value it
// shows arrives as an argument of the step that shows it.
class UpdateView : public SKView, public SKAlertViewDelegate {
public:
    // Its tag inside the screen's view.
    static constexpr int kTag = 117;
    static constexpr const char* kAlertTitle = "提示";
    static constexpr const char* kListWaitTip = "获取下载列表中...";
    static constexpr const char* kTextRetry = "重试";
    static constexpr const char* kTextCancel = "取消";

    UpdateView(const SKRect& frame, std::weak_ptr<IUpdateViewOwner> controller);
    ~UpdateView() override;

    // Step 1: the list first, behind the wait view; any other: the files held bad.
    void startUpdate(int step);
    void oneFileStartDown(const std::string& name, int size);
    void oneFileDowning(const std::string& name, double received, double size);
    // The failure alert with the updater's text.
    void showupdateFaile(const std::string& errorTip);
    // Everything is in place: the view leaves, the updater stops and the
    // controller runs the bind check.
    void updateFinish();
    void alertViewClickedButtonAtIndex(SKAlertView& alert, int index) override;

    SKProgressView& progressView() const { return *m_Progress; }
    SKLabel& fileText() const { return *m_FileText; }
    WaitView& listWait() const { return *m_WaitView; }
    SKAlertView* failureAlert() const { return m_UpdateFaileAlert.lock().get(); }
    bool stepFromCfg() const { return m_bStepFromCfg; }

    const char* className() const override { return "UpdateView"; }
    // The overlay takes the touches meant for the screen below.
    bool touchBegan(SKPoint) override { return true; }

private:
    std::shared_ptr<SKProgressView> m_Progress;
    std::weak_ptr<SKAlertView> m_UpdateFaileAlert;
    std::shared_ptr<SKLabel> m_FileText;
    std::shared_ptr<WaitView> m_WaitView;
    std::weak_ptr<IUpdateViewOwner> m_updateCtrView;
    bool m_bStepFromCfg = false;
};

} // namespace GEngine
