#pragma once
#include "FzClient/http/HttpTypes.h"
#include "FzClient/protocol/ErrorCode.h"

namespace GEngine {

struct tag_login_info;

// What the login, account, settings and payment requests report to the shell.
// Called on the HTTP worker; the request deletes the delegate. The payment and
// billing callbacks do nothing unless overridden; the others must be
// implemented.
class OSInputDelegate {
public:
    virtual ~OSInputDelegate() = default;
    virtual void didSetting() = 0;
    virtual void didSendMsgGM() = 0;
    virtual void didLeaveMess() = 0;
    virtual void didUseBar() = 0;
    virtual void didSuccessLogin() = 0;
    virtual void didZADererResult(int usr) = 0;
    virtual void didBindAccount(int usr, int status) = 0;
    virtual void didCreateNewQvAccount(int usr) = 0;
    virtual void didMyPassword() = 0;
    // A friend search was answered.
    virtual void didAddFriend() = 0;
    virtual void didFetchUserInfo() = 0;
    virtual void didGFanPay(int status, const char* text) { (void)status, (void)text; }
    virtual void didGetOrder(const char* order) { (void)order; }
    virtual void didD189hiPay(const char* text) { (void)text; }
    virtual void didD189hiPayQuery(int status) { (void)status; }
    virtual void didSuccessRegister(tag_login_info& login, unsigned int uid) = 0;
    virtual void didFailWithError(eHttpError error, const char* text) = 0;
    virtual void xmlBaseFormatError(const char* text) = 0;
    virtual void didRequestError(e_error_code code, const char* text) = 0;
    virtual void didApplyMatch() = 0;
    virtual void didSupportFriend() = 0;
    virtual void didGetInfoBillInfo() {}
    virtual void didConfirmInAppBilling() {}
    virtual void didGetFeedGift() {}
    virtual void didGetGfanOrderId() {}
    virtual void didModifySign() = 0;
};

} // namespace GEngine
