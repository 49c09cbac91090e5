#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Classes/ServerReach.h"
#include "Classes/UpdateCtlView.h"
#include "IPhoneView/IRequestScreen.h"

namespace GEngine {

class SKButton;
class SKTextField;

// Registers a new account of the game's own account system. From the login
// screen it then logs in with the new account and goes on as a login does
// (the base class's verdicts and bind check); from the trial ranch (code 27)
// it turns the guest's trial ranch into his own when the guide is over, and
// goes back to the running game. Rules and reply tables are RegisterRules'.
// Main thread only; replies come through a FarmViewDelegate holding the
// screen weakly, so a reply for a screen that has gone is dropped.
class AccountRegisterView : public UpdateCtlView,
                            public IRequestScreen,
                            public IErrorArgsAnswer,
                            public IRegisterAnswer,
                            public IRegisterLoginAnswer {
public:
    static constexpr const char* kTitle = "注册账号";
    static constexpr const char* kTextRegister = "注册";
    static constexpr const char* kTextBack = "返回";
    static constexpr const char* kTextRegistering = "注册中请稍候...";
    static constexpr const char* kTextLoggingIn = "注册成功，正在登录中...";
    // Seconds between the press and the request, so the wait view is drawn.
    static constexpr double kStartDelay = 0.2;
    // The fields, for a script or a test to tap.
    static constexpr int kNameTag = 21;
    static constexpr int kPasswordTag = 22;
    static constexpr int kAgainTag = 23;
    static constexpr int kInviteTag = 24;
    // Where the screen moves up to while the phone's keyboard covers a low field.
    static constexpr double kAgainShift = -23;
    static constexpr double kInviteShift = -60;

    struct Services {
        // The device id every registration and login sends.
        std::string deviceId;
        // The reachability probe before the registration; none: reachable.
        ServerReach::Probe probe;
        // Whether the game client runs (the trial ranch's hand-over); none: it does not.
        std::function<bool()> clientExists;
    };

    AccountRegisterView(SKApplication& app, PlatCenter& center, Services services);
    ~AccountRegisterView() override;

    bool isFromTryPlay() const { return m_isFromTryPlay; }
    void setIsFromTryPlay(bool fromTryPlay) { m_isFromTryPlay = fromTryPlay; }
    bool m_bReg() const { return m_registering; }

    // Checks the form and starts the registration.
    void onRegistActionClick();
    // Hides the keyboard and leaves; from the trial ranch the game resumes.
    void onBtnBackClick();
    void hiddenKeyBoard();
    // The phone's keyboard: the repeated password and the invitation move the
    // screen up; leaving the moved field moves it back. Nothing on a desktop.
    void textFieldDidBeginEditing(SKTextField& field);
    void textFieldDidEndEditing(SKTextField& field);

    // Answers of the requests.
    void successRegister() override;
    void registerToLoginSuccess() override;
    void successTip(const std::string& message) override { showTip(message); }
    void showErrorTip(const std::string& message) override { showTip(message); }
    void showErrorTipWithArgs(const std::string& message, int code) override;
    // The base class's check and hand-over, then this screen leaves.
    void otherPlatAccHasBindVerify() override;

    // ILoginView: the login screen keeps these.
    bool isTryPlay() const override { return false; }
    void initUseFirstAccount() override {}

    SKTextField& nameField() const { return *m_txtName; }
    SKTextField& passwordField() const { return *m_txtPassword; }
    SKTextField& againField() const { return *m_txtPasswordAgian; }
    SKTextField& inviteField() const { return *m_txtInvitePeople; }

protected:
    void loadView() override;

private:
    struct Form;
    std::shared_ptr<AccountRegisterView> self();
    std::weak_ptr<IRequestScreen> requestScreen();
    void runRegisterDelay(std::shared_ptr<Form> form);
    void sendRegister(Form& form);
    // The trial ranch becomes the new player's when the guide is over.
    void handOverTrialRanch();
    void leave(bool animated);
    std::shared_ptr<SKButton> button(const SKRect& frame, const std::string& title, void (AccountRegisterView::*press)());

    Services m_services;
    std::shared_ptr<SKTextField> m_txtName, m_txtPassword, m_txtPasswordAgian, m_txtInvitePeople;
    // The field that moved the screen, else null.
    SKTextField* m_txtCurrent = nullptr;
    bool m_registering = false;
    bool m_isFromTryPlay = false;
};

} // namespace GEngine
