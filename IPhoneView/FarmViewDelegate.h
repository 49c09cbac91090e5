#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "FzClient/protocol/OSInputDelegate.h"
#include "IPhoneView/IRequestScreen.h"

namespace GEngine {

class SKMainQueue;

// The request delegate of the native and login-side screens. Its callbacks run
// on the HTTP worker; each hands its result to the screen on the main thread
// through the main queue without waiting, as a closure holding copies (texts
// made UTF-8 and cut at a whole character) and a weak handle to the screen, so
// a reply for a screen closed meanwhile is dropped. The request deletes the
// delegate after its last callback. The queue must outlive the request (the
// application's queue lives for the process).
class FarmViewDelegate : public OSInputDelegate {
public:
    // Caps of the converted texts: transport failures and result codes.
    static constexpr size_t kHttpTextBytes = 255;
    static constexpr size_t kRequestTextBytes = 511;

    FarmViewDelegate(std::weak_ptr<IRequestScreen> screen, SKMainQueue& queue);

    void didSetting() override;
    void didSendMsgGM() override;
    void didLeaveMess() override;
    void didUseBar() override;
    void didSuccessLogin() override;
    void didZADererResult(int flag) override;
    void didBindAccount(int usr, int status) override;
    void didCreateNewQvAccount(int usr) override;
    void didMyPassword() override;
    void didAddFriend() override;
    void didFetchUserInfo() override;
    void didSuccessRegister(tag_login_info& login, unsigned int uid) override;
    void didFailWithError(eHttpError error, const char* text) override;
    void xmlBaseFormatError(const char* text) override;
    void didRequestError(e_error_code code, const char* text) override;
    void didApplyMatch() override;
    void didSupportFriend() override;
    void didModifySign() override;

    // A GBK text as UTF-8 of at most maxBytes, cut at a whole character; empty
    // for null or for bytes that are not GBK.
    static std::string utf8Text(const char* gbk, size_t maxBytes);
    // The message a result code shows: the server's own text for 90001, else the
    // text table's text for the code, else the server's text, else empty.
    static std::string requestErrorText(e_error_code code, const char* text);

private:
    void post(std::function<void(IRequestScreen&)> call);
    void postSuccessTip(const char* message);

    std::weak_ptr<IRequestScreen> m_screen;
    SKMainQueue& m_queue;
};

} // namespace GEngine
