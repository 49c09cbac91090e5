/*
 * Keeps observers in a map by token and delivers each post before returning, in token order, to
 * those registered under its name.
 */
#include "Platform/shellkit/SKNotificationCenter.h"

namespace GEngine {

int SKNotificationCenter::addObserver(const std::string& name, Observer observer) {
    // Tokens count up from 1, so 0 never names an observer.
    if (!observer) return 0;
    const int token = m_nextToken++;
    m_observers[token] = Entry{name, std::move(observer)};
    return token;
}

void SKNotificationCenter::removeObserver(int token) { m_observers.erase(token); }

void SKNotificationCenter::post(const SKNotification& notification) {
    // Matching tokens are collected first: if observer 1 removes 3 and adds 4, the loop runs 1 and
    // 2, skips 3 and leaves 4 for the next post.
    std::vector<int> tokens;
    for (const auto& [token, entry] : m_observers)
        if (entry.name == notification.name) tokens.push_back(token);
    for (int token : tokens) {
        auto it = m_observers.find(token);
        if (it == m_observers.end()) continue;
        // A copy: the observer may remove itself while it runs.
        Observer observer = it->second.observer;
        observer(notification);
    }
}

size_t SKNotificationCenter::observerCount(const std::string& name) const {
    size_t n = 0;
    for (const auto& [token, entry] : m_observers)
        if (entry.name == name) ++n;
    return n;
}

} // namespace GEngine
