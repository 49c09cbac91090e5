#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Classes/LoginFlow.h"
#include "Classes/SinaDelegate.h"
#include "Classes/UpdateCtlView.h"
#include "IPhoneView/IRequestScreen.h"

namespace GEngine {

class Account;
class AccountBindView;
class SKButton;
class SKLabel;
class SKTextField;
class SKView;

// The root screen and the start of every road into the game: the game's own
// accounts (name, password, remember-password, the remembered accounts), guest
// play, the store platform's login, the microblog login, registration and,
// with several platforms allowed, the platform chooser. Which press does what
// is LoginFlow's; the reply's verdicts are the base class's. Main thread only.
class LoginView : public UpdateCtlView,
                  public IRequestScreen,
                  public IErrorArgsAnswer,
                  public ILoginAnswer,
                  public IOtherPlatLoginAnswer,
                  public IMicroblogAnswer {
public:
    static constexpr const char* kTextLogin = "登录";
    static constexpr const char* kTextTryPlay = "试玩";
    static constexpr const char* kTextRegister = "注册";
    static constexpr const char* kTextRemember = "记住密码";
    static constexpr const char* kTextPlatformLogin = "平台账号登录";
    static constexpr const char* kTextChoosePlatform = "切换平台";
    static constexpr const char* kTextAccounts = "▼";
    static constexpr int kRetryAlertTag = 1;
    // The two fields, for a script or a test to tap.
    static constexpr int kNameTag = 11;
    static constexpr int kPasswordTag = 12;

    struct Services {
        // The device id every login sends.
        std::string deviceId;
        // The application's version, shown as "V…".
        std::string version;
        // The reachability probe before an account login; none: taken as reachable.
        std::function<void(std::function<void(bool)> done)> probe;
        // Ends the application (status 0).
        std::function<void()> quit;
    };

    LoginView(SKApplication& app, PlatCenter& center, Services services);
    ~LoginView() override;

    void initViewByPlat();
    void initUseFirstAccount() override;
    void initAccountInfoForView(const std::string& name, const std::string& password, bool passRem, bool autoLogin);

    void onLoginClick();
    void onTryPlay();
    void onZADererClick();
    void onRegistClick();
    void onPlatSelecterClick();
    void onAccoutSelecterClick();
    void onBtnCheckClick();
    void hiddenKeyBoard();

    // The store platform's login finished.
    void NDSNSLoginOk(bool result, int error);
    // The microblog's credential check: accepted, refused with the service's
    // code, or not reached.
    void successToSina() override;
    void microblogRefused(const std::string& message, int code) override;
    void microblogUnreachable(const std::string& message) override;

    // Answers of the login request.
    void successTip(const std::string& message) override { showTip(message); }
    void showErrorTip(const std::string& message) override;
    void showErrorTipWithArgs(const std::string& message, int code) override;
    void successlogin() override;
    void otherPlatLoginQvServerResult(int flag) override;

    bool isTryPlay() const override { return m_flow.isTryPlay(); }
    bool isLogin() const { return m_flow.isLogin(); }
    bool remChecked() const { return m_bRemChecked; }
    int curPlatType() const { return m_curPlatType; }
    SKTextField& nameField() const { return *m_txtName; }
    SKTextField& passwordField() const { return *m_txtPassword; }
    SKLabel& versionLabel() const { return *m_labVersion; }
    SKLabel& platLabel() const { return *m_labPlat; }
    SKView& defaultPanel() const { return *m_viewDefault; }
    SKView& platformPanel() const { return *m_viewND; }
    // The binding screen over this one while it is shown.
    std::weak_ptr<AccountBindView> bindScreen() const { return m_bindView; }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void alertOther(SKAlertView& alert, int index) override;
    void downloadCancelled() override;
    void openBindScreen() override;

private:
    std::shared_ptr<LoginView> self();
    std::weak_ptr<IRequestScreen> requestScreen();
    // The step LoginFlow answered for a press.
    void act(const tag_login_step& step, const std::string& name, const std::string& password);
    void runLoginActionDelay(std::shared_ptr<tag_login_values> values);
    void runTryPlayActionDelay();
    void sendLogin(e_login_road road, tag_login_values& values);
    void openPlatformLogin();
    void openRegisterScreen();
    std::shared_ptr<SKButton> button(const SKRect& frame, const std::string& title, void (LoginView::*press)());

    Services m_services;
    LoginFlow m_flow;
    std::shared_ptr<SKTextField> m_txtName, m_txtPassword;
    std::shared_ptr<SKLabel> m_labPlat, m_labVersion;
    std::shared_ptr<SKView> m_viewND, m_viewDefault;
    std::shared_ptr<SKButton> m_btnCheck, m_btnPlat;
    int m_curPlatType = 0;
    bool m_bRemChecked = false;
    std::shared_ptr<SinaDelegate> m_sina;
    std::shared_ptr<AccountBindView> m_bindView;
};

} // namespace GEngine
