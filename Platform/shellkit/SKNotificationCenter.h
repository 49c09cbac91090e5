#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace GEngine {

// What an observer receives: the name, the object the poster named (compared
// only, never followed) and the user information as texts.
struct SKNotification {
    std::string name;
    const void* object = nullptr;
    std::map<std::string, std::string> userInfo;
};

// Notifications on the main thread. Observers are kept by token; one may remove
// itself or others while a notification is delivered (the removed ones are not
// called any more).
class SKNotificationCenter {
public:
    using Observer = std::function<void(const SKNotification&)>;

    // Keyboard notifications; their "height" is the keyboard's height in points.
    static constexpr const char* kKeyboardWillShow = "UIKeyboardWillShowNotification";
    static constexpr const char* kKeyboardWillHide = "UIKeyboardWillHideNotification";

    int addObserver(const std::string& name, Observer observer);
    void removeObserver(int token);
    void post(const SKNotification& notification);
    void post(const std::string& name) { post(SKNotification{name, nullptr, {}}); }
    size_t observerCount(const std::string& name) const;

private:
    struct Entry {
        std::string name;
        Observer observer;
    };
    std::map<int, Entry> m_observers;
    int m_nextToken = 1;
};

} // namespace GEngine
