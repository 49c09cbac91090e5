#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Platform/shellkit/SKBarButtonItem.h"

namespace GEngine {

// What a navigation bar shows for one screen: the title and the buttons left and
// right. The bar showing it hears every change.
class SKNavigationItem {
public:
    explicit SKNavigationItem(const std::string& title = std::string()) : m_title(title) {}
    const std::string& title() const { return m_title; }
    void setTitle(const std::string& title) {
        m_title = title;
        notify();
    }
    const std::shared_ptr<SKBarButtonItem>& leftBarButtonItem() const { return m_left; }
    const std::shared_ptr<SKBarButtonItem>& rightBarButtonItem() const { return m_right; }
    void setLeftBarButtonItem(std::shared_ptr<SKBarButtonItem> item) {
        m_left = std::move(item);
        notify();
    }
    void setRightBarButtonItem(std::shared_ptr<SKBarButtonItem> item) {
        m_right = std::move(item);
        notify();
    }
    // Set by the bar that shows the item.
    std::function<void()> onChanged;

private:
    void notify() {
        if (onChanged) onChanged();
    }
    std::string m_title;
    std::shared_ptr<SKBarButtonItem> m_left;
    std::shared_ptr<SKBarButtonItem> m_right;
};

} // namespace GEngine
