#pragma once
#include <cstddef>
#include <map>
#include <string>

namespace GEngine {

// Overwrites a secret's bytes before its memory is released, then empties it.
void wipeSecret(std::string& secret);

// The settings file read once at start: "key = value" lines, '#' or ';' comments.
// It holds the secrets the protocol needs (signature salt, receipt key, store
// key), so this class never prints a value: errors name the line, not its text.
class CSettings {
public:
    // Environment variable that names the settings file.
    static constexpr const char* kPathVariable = "TILLORA_SETTINGS";
    // File name used in the save folder when the variable is not set.
    static constexpr const char* kFileName = "settings.ini";

    // The two fixed parts of the game server's request signature salt; they must
    // equal what the server expects.
    static constexpr const char* kSaltPrefix = "signature_salt_prefix";
    static constexpr const char* kSaltSuffix = "signature_salt_suffix";
    // Base URLs of the game servers by index: "server_url_0" to "server_url_5".
    static constexpr int kServerUrlCount = 6;
    static std::string serverUrlKey(int index);
    // The largest decoded reply of any HTTP request, in bytes.
    static constexpr const char* kReplyMaxBytes = "reply_max_bytes";
    // Deadline of a whole HTTP request, every attempt included, in seconds.
    static constexpr const char* kReplyDeadlineSeconds = "reply_deadline_seconds";
    static constexpr const char* kReceiptKey = "receipt_key";
    static constexpr const char* kStoreKey = "store_key";
    // The receipt cipher takes a key of exactly this many bytes.
    static constexpr size_t kReceiptKeySize = 16;

    // The microblog service: its API base URL (scheme, host, path ending in "/")
    // and the application key it issued to the game.
    static constexpr const char* kMicroblogBaseUrl = "microblog_base_url";
    static constexpr const char* kMicroblogAppKey = "microblog_app_key";
    static constexpr const char* kDefaultMicroblogBaseUrl = "http://127.0.0.1:8081/microblog/";
    static constexpr const char* kDefaultMicroblogAppKey = "0000000000";
    // The stand-ins' folders: the address book's vCard files and the SMS outbox.
    static constexpr const char* kContactsDir = "contacts_dir";
    static constexpr const char* kSmsOutboxDir = "sms_outbox_dir";

    CSettings() = default;
    ~CSettings();
    CSettings(const CSettings&) = delete;
    CSettings& operator=(const CSettings&) = delete;

    // $TILLORA_SETTINGS when set and not empty, else saveFolder + "/settings.ini".
    static std::string settingsPath(const std::string& saveFolder);

    // Replaces the settings with the file's. False, with error() set and no
    // setting kept, when the file cannot be read or a line is malformed.
    bool load(const std::string& path);
    // The same for text already in memory.
    bool parse(const std::string& text);

    bool has(const std::string& key) const;
    // The value, or fallback when the key is absent.
    std::string get(const std::string& key, const std::string& fallback = std::string()) const;
    // A decimal integer value; false (out unchanged) when absent or not a number.
    bool getInt(const std::string& key, long long& out) const;
    void set(const std::string& key, const std::string& value);
    size_t size() const { return m_values.size(); }
    void clear();

    // The receipt key as the cipher wants it; false when it is missing or is not
    // exactly 16 bytes long.
    bool receiptKey(unsigned char out[kReceiptKeySize]) const;

    // What went wrong in the last load or parse (a line number, never a value).
    const std::string& error() const { return m_error; }

    // The settings the program runs with (not owned); null until the shell sets them.
    static const CSettings* instance();
    static void setInstance(const CSettings* settings);

private:
    std::map<std::string, std::string> m_values;
    std::string m_error;
};

} // namespace GEngine
