/*
 * Holds what a bar button shows and runs its action through trigger(), leaving drawing and touch
 * handling to the code that uses the item.
 */
#pragma once
#include <functional>
#include <string>

namespace GEngine {

enum e_SKBarButtonStyle {
    SK_BAR_BUTTON_PLAIN = 0,
    SK_BAR_BUTTON_BORDERED = 1,
    SK_BAR_BUTTON_DONE = 2,
};

// A button of a navigation item: title, style and the action its tap runs.
class SKBarButtonItem {
public:
    SKBarButtonItem(const std::string& title, e_SKBarButtonStyle style, std::function<void()> action)
        : m_title(title), m_style(style), m_action(std::move(action)) {}
    const std::string& title() const { return m_title; }
    e_SKBarButtonStyle style() const { return m_style; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // Does nothing while the item is disabled or was made with an empty action, since calling an
    // empty std::function throws.
    void trigger() const {
        if (m_enabled && m_action) m_action();
    }

private:
    std::string m_title;
    e_SKBarButtonStyle m_style;
    std::function<void()> m_action;
    bool m_enabled = true;
};

} // namespace GEngine
