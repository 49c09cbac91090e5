/*
 * Records each answer a request screen is given as one line of text, the method's name followed by
 * its arguments, so a test can compare both which answers came and their order. The classes build
 * on one another and share a single list, so answers from different interfaces stay in one
 * sequence. The smallest screen lacks the optional interfaces, which lets a test see what happens
 * when a screen cannot take an answer.
 */
#pragma once
// Screens that record what the request delegate hands them on the main thread:
// one that gives every answer, one that gives only the required two.
#include <string>
#include <vector>

#include "IPhoneView/IRequestScreen.h"

namespace tillora::test {

class BareRequestScreen : public GEngine::IRequestScreen {
public:
    void successTip(const std::string& message) override { calls.push_back("successTip " + message); }
    void showErrorTip(const std::string& message) override { calls.push_back("showErrorTip " + message); }
    // Grows in call order and is never cleared here.
    std::vector<std::string> calls;
};

class FullRequestScreen : public BareRequestScreen,
                          public GEngine::IErrorArgsAnswer,
                          public GEngine::ILoginAnswer,
                          public GEngine::IOtherPlatLoginAnswer,
                          public GEngine::IAccountBindAnswer,
                          public GEngine::ICreateAccountAnswer,
                          public GEngine::IUserInfoAnswer,
                          public GEngine::IRegisterAnswer {
public:
    // The code follows the message after a space, so message "x" with code 5 is kept as
    // "showErrorTipWithArgs x 5".
    void showErrorTipWithArgs(const std::string& message, int code) override {
        calls.push_back("showErrorTipWithArgs " + message + " " + std::to_string(code));
    }
    void successlogin() override { calls.push_back("successlogin"); }
    void otherPlatLoginQvServerResult(int flag) override {
        calls.push_back("otherPlatLoginQvServerResult " + std::to_string(flag));
    }
    void onAccountBind(int usr, int status) override {
        calls.push_back("onAccountBind " + std::to_string(usr) + " " + std::to_string(status));
    }
    void onCreateNewAccout(int usr) override { calls.push_back("onCreateNewAccout " + std::to_string(usr)); }
    void getDetailUserInfo() override { calls.push_back("getDetailUserInfo"); }
    void successRegister() override { calls.push_back("successRegister"); }
};

// The registration screen: it hears a login as registerToLoginSuccess.
class RegisterRequestScreen : public FullRequestScreen, public GEngine::IRegisterLoginAnswer {
public:
    void registerToLoginSuccess() override { calls.push_back("registerToLoginSuccess"); }
};

} // namespace tillora::test
