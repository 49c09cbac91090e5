#pragma once
#include <memory>
#include <string>

#include "IPhoneView/FarmView.h"

namespace GEngine {

class ISmsSender;
class SKTextView;

// The invitation message to one number, laid over the invitation list: the
// ready text to edit and "提交" to send it. Closing it (its "返回", or "返回"
// after sending) uncovers the list, which stays. Made with std::make_shared.
class SMSView : public FarmView {
public:
    static constexpr const char* kTitle = "短信邀请";
    // From "提交" to the send, as the device's message service waits.
    static constexpr double kSendDelay = 0.25;

    // invitation: the ready text; note: the line under it (language text 55002).
    SMSView(const SKRect& frame, std::shared_ptr<ISmsSender> sender, const std::string& invitation,
            const std::string& note);

    void setPhone(const std::string& number) { m_number = number; }
    const std::string& phone() const { return m_number; }
    SKTextView& textView() const { return *m_TextView; }

    void sendAction();
    // Uncovers the list: a reveal from the bottom, the view hidden at once and
    // removed when the transition is over.
    void closeAction();

    void alertViewClickedButtonAtIndex(SKAlertView& alert, int index) override;
    const char* className() const override { return "SMSView"; }

private:
    void send();

    std::shared_ptr<ISmsSender> m_sender;
    std::shared_ptr<SKTextView> m_TextView;
    std::shared_ptr<SKAlertView> m_sentAlert;
    std::string m_number;
    bool m_closing = false;
};

} // namespace GEngine
