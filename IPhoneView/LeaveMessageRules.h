#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace GEngine {

// What the leave-message screen is for (exit codes 4, 3 and 5).
enum e_leave_type {
    LEAVE_TYPE_SHOUT = 0,
    LEAVE_TYPE_MESSAGE = 1,
    LEAVE_TYPE_FEEDBACK = 2,
};

// The leave-message and find-friend screens' rules, without the screens.
// Lengths are counted in UTF-16 units.
class LeaveMessageRules {
public:
    static constexpr size_t kMaxLength = 30;
    // The find-friend button that searches by account name.
    static constexpr int kFindByNameTag = 97;

    static e_leave_type typeForExitCode(int code);
    static std::string title(e_leave_type type);
    static std::string successText(e_leave_type type);
    static const std::vector<std::string>& cannedMessages();
    // The canned message picked at a time: the same within one second; 0 for
    // an empty list.
    static size_t cannedIndex(size_t count, int64_t nowSeconds);

    // Whether the field takes a change: deleting always, else nothing once it
    // holds more than 29 characters, and never a line break.
    static bool typingAllowed(const std::string& current, const std::string& replacement);
    // The refusal of "提交", or empty.
    static std::string checkMessage(const std::string& text);
    // The refusal of a search, or empty.
    static std::string checkFind(const std::string& text);
};

} // namespace GEngine
