#pragma once
#include <string>

namespace GEngine {

// A screen that sends requests with a FarmViewDelegate: what every such screen
// answers (the success and error alerts). The other results go to the optional
// answers below; a screen that has none of one is skipped for that result.
// Main thread only.
class IRequestScreen {
public:
    virtual ~IRequestScreen() = default;
    virtual void successTip(const std::string& message) = 0;
    virtual void showErrorTip(const std::string& message) = 0;
};

// Result codes with their message.
class IErrorArgsAnswer {
public:
    virtual ~IErrorArgsAnswer() = default;
    virtual void showErrorTipWithArgs(const std::string& message, int code) = 0;
};

// A login reply: a registration screen hears registerToLoginSuccess, any other
// screen successlogin.
class ILoginAnswer {
public:
    virtual ~ILoginAnswer() = default;
    virtual void successlogin() = 0;
};

class IRegisterLoginAnswer {
public:
    virtual ~IRegisterLoginAnswer() = default;
    virtual void registerToLoginSuccess() = 0;
};

// The login screen only: the game server's answer to a store-platform login.
class IOtherPlatLoginAnswer {
public:
    virtual ~IOtherPlatLoginAnswer() = default;
    virtual void otherPlatLoginQvServerResult(int flag) = 0;
};

class IAccountBindAnswer {
public:
    virtual ~IAccountBindAnswer() = default;
    virtual void onAccountBind(int usr, int status) = 0;
};

class ICreateAccountAnswer {
public:
    virtual ~ICreateAccountAnswer() = default;
    virtual void onCreateNewAccout(int usr) = 0;
};

class IUserInfoAnswer {
public:
    virtual ~IUserInfoAnswer() = default;
    virtual void getDetailUserInfo() = 0;
};

class IRegisterAnswer {
public:
    virtual ~IRegisterAnswer() = default;
    virtual void successRegister() = 0;
};

} // namespace GEngine
