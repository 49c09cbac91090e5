#pragma once
#include "Platform/services/ISmsSender.h"

namespace GEngine {

class CSettings;

// Sends a text message by putting it into a local outbox folder: one file per
// message ("sms-<UTC time>-<process>-<sequence>.txt"), written whole under a
// temporary name and renamed into place, so a reader of the folder never sees
// half a message. The file holds "To: <number>", "Date: <UTC time>", an empty
// line and the text. A folder that cannot be made or written means not sent.
class OutboxSmsSender : public ISmsSender {
public:
    explicit OutboxSmsSender(std::string outboxDir);

    // False for an empty text, a number that is empty or holds anything but
    // digits, "+", "*" and "#", or a failed write.
    bool sendMessage(const std::string& number, const std::string& text) override;
    // The file of the last message sent; empty before.
    const std::string& lastFile() const { return m_lastFile; }

    static bool isDialable(const std::string& number);
    // The folder "sms_outbox_dir" names (a non-empty value), else savePath + "/sms_outbox".
    static std::string outboxDir(const CSettings* settings, const std::string& savePath);

private:
    std::string m_dir;
    std::string m_lastFile;
};

} // namespace GEngine
