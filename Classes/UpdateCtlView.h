#pragma once
#include <memory>
#include <string>

#include "Classes/ILoginView.h"
#include "Classes/UpdateDelegate.h"
#include "Classes/UpdateView.h"
#include "Classes/VerdictRules.h"
#include "Platform/shellkit/SKAlertView.h"

namespace GEngine {

class PlatCenter;
class SKApplication;
class WaitView;

// The verdicts of a login reply as the player meets them: the application's
// and the resources' alerts, the update view with its download, and once both
// allow it the bind check and "LoginToGameNotify". The base of the screens a
// login starts from. Main thread only; the updater's news arrives through an
// UpdateDelegate, which carries the worker's values in what it posts.
class UpdateCtlView : public ILoginView, public SKAlertViewDelegate, public IVerdictAnswer, public IUpdateViewOwner {
public:
    static constexpr const char* kAlertTitle = "提示";
    static constexpr const char* kTextOk = "确定";
    // The update view inside the screen's view.
    static constexpr int kUpdateViewTag = UpdateView::kTag;
    static constexpr const char* kUpdateViewKey = "updateView";
    static constexpr const char* kTextLoggingIn = "正在登录游戏服务器...";
    static constexpr const char* kTextEnteringGame = "正在进入游戏...";

    UpdateCtlView(SKApplication& app, PlatCenter& center);
    ~UpdateCtlView() override;

    // The wait view, made once with its first tip, shown blocking every event.
    void startWaitView(const std::string& tip);
    void stopWaitView();
    WaitView* waitView() const { return m_WaitView.get(); }
    // "提示" with the message and "确定"; the wait view stops first.
    void showTip(const std::string& message);
    // "提示" with two buttons and a tag; its buttons come to alertOther.
    void showTipOtherButton(const std::string& message, int tag, const std::string& cancelTitle,
                            const std::string& otherTitle);

    // The updater's verdicts as read on the worker when the reply came.
    void verdictsArrived(int versionCode, int validCode, int step) override;
    // The verdict entry: the application's alert, or the resources' one.
    void updateCtrl();
    void appNeedUpdate();
    void sourceNeedUpdate();
    void alertViewClickedButtonAtIndex(SKAlertView& alert, int index) override;
    // Shows the update view and starts the download for the step.
    void toUpdateView();
    // The bind check after the verdicts, then the game or the binding screen.
    void otherPlatAccHasBindVerify() override;

    int versionCode() const { return m_versionCode; }
    int validCode() const { return m_validCode; }
    int updateStep() const { return m_step; }
    SKAlertView* verdictAlert() const { return m_AlertView.lock().get(); }
    UpdateView* updateView() const { return m_UpdateView.get(); }

    // ILoginView: the wait view "正在进入游戏..." and the update view leaving.
    void startLoadGameWait() override;
    void stopLoadGaemWait() override;
    void removeUpdateView() override;

protected:
    // A new update view for this login attempt and an UpdateDelegate on it as
    // the updater's delegate; the verdicts start again from "nothing to do".
    void prepareUpdate();
    // A login reported without an update element: with nothing to do, the
    // flow goes on as the updater's finish would take it.
    void loginReported();
    // Stops the updater, with its delegate.
    static void stopUpdater();
    // Alerts other than the verdict alert.
    virtual void alertOther(SKAlertView& alert, int index);
    // The binding screen over this one (the login screen's; others have none).
    virtual void openBindScreen();
    // A cancelled download: the platform's own login again where it has one.
    void downloadCancelled() override {}
    SKApplication& app() const { return m_app; }
    PlatCenter& center() const { return m_center; }

private:
    void showVerdict(const tag_verdict_alert& verdict);

    SKApplication& m_app;
    PlatCenter& m_center;
    int m_versionCode = VerdictRules::kNothingToDo;
    int m_validCode = VerdictRules::kStartValidCode;
    int m_step = VerdictRules::kStartStep;
    e_verdict_tip m_eTipType = VERDICT_TIP_NONE;
    std::weak_ptr<SKAlertView> m_AlertView;
    std::shared_ptr<WaitView> m_WaitView;
    std::shared_ptr<UpdateView> m_UpdateView;
};

} // namespace GEngine
