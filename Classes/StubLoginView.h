#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Classes/ILoginView.h"

namespace GEngine {

class SKActivityIndicator;
class SKLabel;
class SKNotificationCenter;
class SKView;

// The login screen until the real one: one button, "进入游戏", which logs in with
// the demo account and then asks for the game. A failed login shows its reason
// and the button takes presses again.
class StubLoginView : public ILoginView {
public:
    static constexpr const char* kEnterTitle = "进入游戏";
    static constexpr const char* kLoggingIn = "正在登录游戏服务器...";
    static constexpr const char* kEntering = "正在进入游戏...";

    // Sends the login and calls done on the main thread with the result.
    using Done = std::function<void(bool ok, const std::string& error)>;
    using Login = std::function<void(Done done)>;

    StubLoginView(SKNotificationCenter& notifications, Login login, bool tryPlay);

    void startLoadGameWait() override;
    void stopLoadGaemWait() override;
    bool isTryPlay() const override { return m_tryPlay; }
    void initUseFirstAccount() override {}

    // The button's action.
    void enterPressed();
    bool isLoggingIn() const { return m_bLogin; }

protected:
    void loadView() override;

private:
    void showWait(const char* text);
    void hideWait();
    void loginEnded(bool ok, const std::string& error);

    SKNotificationCenter& m_notifications;
    Login m_login;
    bool m_tryPlay;
    bool m_bLogin = false;
    std::shared_ptr<SKView> m_wait;
    std::shared_ptr<SKLabel> m_waitText;
    std::shared_ptr<SKActivityIndicator> m_spinner;
    std::shared_ptr<SKLabel> m_error;
};

} // namespace GEngine
