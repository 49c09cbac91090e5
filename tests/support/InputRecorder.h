/*
 * Turns the callbacks of one request into lines of text in a Recorder, so a test can compare what
 * happened, and in which order, as plain strings. Callbacks without values add their bare name,
 * the others append their values separated by spaces. The delegate keeps no state of its own, and
 * its destructor reports the end, which is what Recorder::waitGone waits for.
 */
#pragma once
// What a login, account or input request tells its delegate, in order.
#include "FzClient/data/tag_login_info.h"
#include "FzClient/protocol/OSInputDelegate.h"
#include "tests/support/HttpRecorder.h"

#include <string>

namespace tillora::test {

// Reports every callback as its name with its values ("didBindAccount 3 200",
// "didRequestError 20002 <text>"); the recorder hears when the request deletes
// it. Texts are recorded as they come (GBK from the envelope).
class RecordingInput : public GEngine::OSInputDelegate {
public:
    explicit RecordingInput(httptest::Recorder& r) : m_r(r) {}
    // Runs after the last callback, so a test woken by waitGone finds the list of events complete.
    ~RecordingInput() override { m_r.gone(); }

    void didSetting() override { m_r.add("didSetting"); }
    void didSendMsgGM() override { m_r.add("didSendMsgGM"); }
    void didLeaveMess() override { m_r.add("didLeaveMess"); }
    void didUseBar() override { m_r.add("didUseBar"); }
    void didSuccessLogin() override { m_r.add("didSuccessLogin"); }
    void didZADererResult(int usr) override { m_r.add("didZADererResult " + std::to_string(usr)); }
    void didBindAccount(int usr, int status) override {
        m_r.add("didBindAccount " + std::to_string(usr) + " " + std::to_string(status));
    }
    void didCreateNewQvAccount(int usr) override { m_r.add("didCreateNewQvAccount " + std::to_string(usr)); }
    void didMyPassword() override { m_r.add("didMyPassword"); }
    void didAddFriend() override { m_r.add("didAddFriend"); }
    void didFetchUserInfo() override { m_r.add("didFetchUserInfo"); }
    void didGFanPay(int status, const char* text) override {
        m_r.add("didGFanPay " + std::to_string(status) + " " + (text ? text : "(null)"));
    }
    // The account and user id come from the login record, the last number from the separate
    // argument. Account "ann" with uUserID 5 and uid 9 gives "didSuccessRegister ann 5 9", so a
    // test can tell the two ids apart.
    void didSuccessRegister(GEngine::tag_login_info& login, unsigned int uid) override {
        m_r.add("didSuccessRegister " + login.strAccount + " " + std::to_string(login.uUserID) + " " +
                std::to_string(uid));
    }
    // The error is written as its number. A null text becomes "(null)", because a null pointer
    // must not be appended to a std::string.
    void didFailWithError(GEngine::eHttpError error, const char* text) override {
        m_r.add("didFailWithError " + std::to_string(error) + " " + (text ? text : "(null)"));
    }
    // A null text leaves nothing after the name here, so the event then ends in a space instead of
    // "(null)".
    void xmlBaseFormatError(const char* text) override { m_r.add(std::string("xmlBaseFormatError ") + (text ? text : "")); }
    void didRequestError(GEngine::e_error_code code, const char* text) override {
        m_r.add("didRequestError " + std::to_string(code) + " " + (text ? text : "(null)"));
    }
    void didApplyMatch() override { m_r.add("didApplyMatch"); }
    void didSupportFriend() override { m_r.add("didSupportFriend"); }
    void didGetInfoBillInfo() override { m_r.add("didGetInfoBillInfo"); }
    void didGetFeedGift() override { m_r.add("didGetFeedGift"); }
    void didGetGfanOrderId() override { m_r.add("didGetGfanOrderId"); }
    void didModifySign() override { m_r.add("didModifySign"); }

private:
    // Held by reference, so the recorder must live until the request has deleted this delegate.
    httptest::Recorder& m_r;
};

} // namespace tillora::test
