/*
 * Delivers a text message by writing it as a file into an outbox folder, after checking the
 * number, the text and the folder.
 */
#include "Platform/services/OutboxSmsSender.h"

#include "FzCore/base/CSettings.h"
#include "FzCore/base/FileBytes.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <filesystem>
#include <unistd.h>

namespace GEngine {

namespace {

// Shared by all senders in the process, so two messages in the same second get different names.
std::atomic<unsigned> s_sequence{0};

// The result must fit in 32 bytes with its terminator; the longer format used here takes 20
// characters.
std::string utcStamp(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

} // namespace

OutboxSmsSender::OutboxSmsSender(std::string outboxDir) : m_dir(std::move(outboxDir)) {}

std::string OutboxSmsSender::outboxDir(const CSettings* settings, const std::string& savePath) {
    const std::string dir = settings ? settings->get(CSettings::kSmsOutboxDir) : std::string();
    return dir.empty() ? savePath + "/sms_outbox" : dir;
}

// Checks characters, not their order. It also keeps line breaks out of the "To:" line.
bool OutboxSmsSender::isDialable(const std::string& number) {
    if (number.empty()) return false;
    for (char c : number) {
        if (!((c >= '0' && c <= '9') || c == '+' || c == '*' || c == '#')) return false;
    }
    return true;
}

bool OutboxSmsSender::sendMessage(const std::string& number, const std::string& text) {
    if (text.empty() || !isDialable(number) || m_dir.empty()) return false;
    std::error_code ec;
    // With an error code nothing is thrown; the directory test that follows decides.
    std::filesystem::create_directories(m_dir, ec);
    if (!std::filesystem::is_directory(m_dir, ec)) return false;

    char tail[48];
    // The first message of process 812 ends in "-812-1.txt".
    std::snprintf(tail, sizeof tail, "-%ld-%u.txt", static_cast<long>(getpid()), s_sequence.fetch_add(1) + 1);
    const std::string path = m_dir + "/sms-" + utcStamp("%Y%m%dT%H%M%SZ") + tail;
    const std::string body = "To: " + number + "\nDate: " + utcStamp("%Y-%m-%dT%H:%M:%SZ") + "\n\n" + text + "\n";
    if (!writeFileAtomic(path, body)) return false;
    // Set only after a successful write, so a failure keeps the previous path.
    m_lastFile = path;
    return true;
}

} // namespace GEngine
