/*
 * Carries request results to the native screen that asked for them. The answer methods copy what
 * they need into a closure, and post() queues it for the main queue, where it runs only if the
 * screen still exists. Plain successes become a tip; answers that only some screens give are found
 * by a cast and skipped by the others. Server text is converted from GBK and cut to a byte limit
 * before it is queued.
 */
#include "IPhoneView/FarmViewDelegate.h"

#include "FzClient/data/CLanguage.h"
#include "FzClient/data/TextCodec.h"
#include "FzClient/protocol/IInputScreens.h"
#include "Platform/shellkit/SKMainQueue.h"
#include "Platform/shellkit/SKUtf8.h"

namespace GEngine {

namespace {

// The closure for an answer only some screens give: skipped by the others.
template <class Answer, class Call>
std::function<void(IRequestScreen&)> ifAnswers(Call call) {
    // The cast waits until the closure runs, when post() is holding the screen alive.
    return [call](IRequestScreen& screen) {
        if (auto* answer = dynamic_cast<Answer*>(&screen)) call(*answer);
    };
}

// After a match sign-up or a friend's support, on the worker under the game lock.
void refreshInfoForm() {
    if (IInputScreens* screens = getInputScreens()) screens->infoFormChanged();
}

} // namespace

FarmViewDelegate::FarmViewDelegate(std::weak_ptr<IRequestScreen> screen, SKMainQueue& queue)
    : m_screen(std::move(screen)), m_queue(queue) {}

void FarmViewDelegate::post(std::function<void(IRequestScreen&)> call) {
    // Captures a copy of the weak pointer and not this, so the closure still works after the
    // delegate is gone. lock() then holds the screen for the length of the call.
    m_queue.post([screen = m_screen, call = std::move(call)] {
        if (auto alive = screen.lock()) call(*alive);
    });
}

void FarmViewDelegate::postSuccessTip(const char* message) {
    // Copied because the closure runs later and the caller's buffer may be gone by then.
    const std::string text(message);
    post([text](IRequestScreen& screen) { screen.successTip(text); });
}

void FarmViewDelegate::didSetting() { postSuccessTip("修改成功"); }
void FarmViewDelegate::didSendMsgGM() { postSuccessTip("反馈成功"); }
void FarmViewDelegate::didLeaveMess() { postSuccessTip("留言成功"); }
void FarmViewDelegate::didUseBar() { postSuccessTip("喊喇叭成功"); }
void FarmViewDelegate::didMyPassword() { postSuccessTip("修改密码成功"); }
void FarmViewDelegate::didAddFriend() { postSuccessTip("查找牧友成功,是否前去逛逛"); }
void FarmViewDelegate::didModifySign() { postSuccessTip("修改签名成功"); }

void FarmViewDelegate::didSuccessLogin() {
    post([](IRequestScreen& screen) {
        // The order matters: a screen that gives both answers gets only the registration one.
        if (auto* reg = dynamic_cast<IRegisterLoginAnswer*>(&screen))
            reg->registerToLoginSuccess();
        else if (auto* login = dynamic_cast<ILoginAnswer*>(&screen))
            login->successlogin();
    });
}

void FarmViewDelegate::didZADererResult(int flag) {
    post(ifAnswers<IOtherPlatLoginAnswer>([flag](IOtherPlatLoginAnswer& a) { a.otherPlatLoginQvServerResult(flag); }));
}

void FarmViewDelegate::didBindAccount(int usr, int status) {
    post(ifAnswers<IAccountBindAnswer>([usr, status](IAccountBindAnswer& a) { a.onAccountBind(usr, status); }));
}

void FarmViewDelegate::didCreateNewQvAccount(int usr) {
    post(ifAnswers<ICreateAccountAnswer>([usr](ICreateAccountAnswer& a) { a.onCreateNewAccout(usr); }));
}

void FarmViewDelegate::didFetchUserInfo() {
    post(ifAnswers<IUserInfoAnswer>([](IUserInfoAnswer& a) { a.getDetailUserInfo(); }));
}

void FarmViewDelegate::didSuccessRegister(tag_login_info&, unsigned int) {
    // The login info is not passed on; the screen learns only that registration succeeded.
    post(ifAnswers<IRegisterAnswer>([](IRegisterAnswer& a) { a.successRegister(); }));
}

void FarmViewDelegate::didFailWithError(eHttpError, const char* text) {
    // Converted before queueing, since the text may not outlive this call. If nothing converts,
    // the tip is the prefix alone.
    const std::string message = "HTTP错误:" + utf8Text(text, kHttpTextBytes);
    post([message](IRequestScreen& screen) { screen.showErrorTip(message); });
}

void FarmViewDelegate::xmlBaseFormatError(const char*) {
    post([](IRequestScreen& screen) { screen.showErrorTip("格式出错"); });
}

void FarmViewDelegate::didRequestError(e_error_code code, const char* text) {
    const std::string message = requestErrorText(code, text);
    const int number = code;
    // A screen without IErrorArgsAnswer hears nothing of the error. FarmView has it and shows the
    // message.
    post(ifAnswers<IErrorArgsAnswer>(
        [message, number](IErrorArgsAnswer& a) { a.showErrorTipWithArgs(message, number); }));
}

void FarmViewDelegate::didApplyMatch() {
    postSuccessTip("报名成功");
    // Runs at once on the calling thread, while the tip above is only queued, so the form may be
    // refreshed before the tip shows.
    refreshInfoForm();
}

void FarmViewDelegate::didSupportFriend() {
    postSuccessTip("成功支持好友");
    refreshInfoForm();
}

std::string FarmViewDelegate::utf8Text(const char* gbk, size_t maxBytes) {
    std::string utf8;
    // Null or text that does not convert gives an empty string, not the raw bytes.
    if (!gbk || !gbkToUtf8(std::string(gbk), utf8)) return std::string();
    // The limit counts bytes after conversion. A common Chinese character takes two bytes in GBK
    // and three in UTF-8, so 20 of them grow from 40 bytes to 60.
    return SKUtf8::truncateBytes(utf8, maxBytes);
}

std::string FarmViewDelegate::requestErrorText(e_error_code code, const char* text) {
    const bool hasServerText = text && *text;
    // For other codes the local table wins over the server's text. That text is used for
    // ERROR_CODE_SERVER_TEXT or a code the table lacks; with neither, the result is empty.
    if (code != ERROR_CODE_SERVER_TEXT) {
        bool found = false;
        const std::string table = getErrStr(code, &found);
        if (found) return utf8Text(table.c_str(), kRequestTextBytes);
    }
    return hasServerText ? utf8Text(text, kRequestTextBytes) : std::string();
}

} // namespace GEngine
