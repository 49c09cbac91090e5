#pragma once
#include <functional>
#include <memory>
#include <string>

#include "IPhoneView/IRequestScreen.h"
#include "Platform/shellkit/SKButton.h"
#include "Platform/shellkit/SKViewController.h"

namespace GEngine {

class OSInputRequest;
class PlatCenter;
class SKApplication;
class SKLabel;
class SKTextField;
class SKView;
class WaitView;

// Over the login screen after a store-platform or microblog login that no game
// account is tied to yet: the player creates a new game account for that login
// or binds an existing one by name and password, or gives up. Main thread only.
//
// The screen underneath holds it while it is shown; when it goes (the game, or
// back) its view leaves the login screen at once and the holder lets it go
// from the main queue afterwards, never inside the handler that closes it. The
// microblog name and password the data pool keeps for its requests are wiped
// once the login is bound or given up.
class AccountBindView : public SKViewController,
                        public IRequestScreen,
                        public IErrorArgsAnswer,
                        public IAccountBindAnswer,
                        public ICreateAccountAnswer {
public:
    static constexpr const char* kAlertTitle = "提示";
    static constexpr const char* kTextOk = "确定";
    static constexpr const char* kTextInfoStore = "绑定后可用91账号管理原牧场";
    static constexpr const char* kTextInfoMicroblog = "绑定后可用新浪微博账号管理原牧场";
    static constexpr const char* kTextTitle = "绑定游戏账号";
    static constexpr const char* kTextBind = "绑定原账号";
    static constexpr const char* kTextCreate = "创建新账号";
    static constexpr const char* kTextBack = "返回";
    static constexpr const char* kTextCreating = "账户生成中,请稍候...";
    static constexpr const char* kTextBinding = "账户绑定中,请稍候...";
    static constexpr const char* kTextFieldsEmpty = "账户名或者密码不能为空";
    static constexpr const char* kUpdateViewKey = "updateView";
    // The screen's view and its two fields, for a script or a test to find.
    static constexpr int kViewTag = 118;
    static constexpr int kNameTag = 21;
    static constexpr int kPasswordTag = 22;

    struct Services {
        // The device id the new account's request sends.
        std::string deviceId;
        // The store platform's login again for the login screen underneath;
        // empty when the screen underneath is not the login screen.
        std::function<void()> reopenPlatformLogin;
        // Run from the main queue after the screen left: its holder lets it go.
        std::function<void(AccountBindView& gone)> release;
    };

    // Made and shown over the view with the ripple transition; the caller holds
    // it until its release runs.
    static std::shared_ptr<AccountBindView> open(SKApplication& app, PlatCenter& center, SKView& over,
                                                 Services services);
    AccountBindView(SKApplication& app, PlatCenter& center, Services services);
    ~AccountBindView() override;

    void onCreateNewAccountClick();
    void onBindOldAccountClick();
    void onBtnBackClick();
    void hiddenKeyBoard();

    // Replies of the two requests.
    void onCreateNewAccout(int usr) override;
    void onAccountBind(int usr, int status) override;
    void successTip(const std::string& message) override { showErrorTip(message); }
    void showErrorTip(const std::string& message) override;
    void showErrorTipWithArgs(const std::string& message, int) override { showErrorTip(message); }

    // The wait view, made on first use; each showing carries its own tip.
    void startWaitView(const std::string& tip);
    void stopWaitView();

    // Gone from the screen (its release may still be waiting on the main queue).
    bool closed() const { return m_closed; }
    WaitView* waitView() const { return m_WaitView.get(); }
    SKTextField& nameField() const { return *m_txtName; }
    SKTextField& passwordField() const { return *m_txtPassword; }
    SKLabel& infoLabel() const { return *m_labInfo; }

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    std::weak_ptr<IRequestScreen> requestScreen();
    std::shared_ptr<SKButton> button(const SKRect& frame, const std::string& title, void (AccountBindView::*press)(),
                                     e_SKButtonStyle style = SK_BUTTON_ROUNDED_RECT);
    // The request with a delegate on this screen.
    OSInputRequest* newRequest();
    // Leaves the login screen: its view now, the screen from the main queue.
    void close();
    void enterGame();

    SKApplication& m_app;
    PlatCenter& m_center;
    Services m_services;
    int m_platType;
    std::shared_ptr<SKTextField> m_txtName, m_txtPassword;
    std::shared_ptr<SKLabel> m_labInfo;
    std::shared_ptr<WaitView> m_WaitView;
    bool m_closed = false;
};

} // namespace GEngine
