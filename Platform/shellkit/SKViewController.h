#pragma once
#include <memory>
#include <string>

namespace GEngine {

class SKNavigationController;
class SKView;

// Holds one screen's view, made on first use (loadView, then viewDidLoad), and
// hears when it appears and disappears on a navigation stack or as the window's
// root.
class SKViewController : public std::enable_shared_from_this<SKViewController> {
public:
    SKViewController() = default;
    virtual ~SKViewController() = default;
    SKViewController(const SKViewController&) = delete;
    SKViewController& operator=(const SKViewController&) = delete;

    // The view, loaded on first use.
    const std::shared_ptr<SKView>& view();
    bool isViewLoaded() const { return m_view != nullptr; }
    void setView(std::shared_ptr<SKView> view) { m_view = std::move(view); }
    const std::string& title() const { return m_title; }
    void setTitle(const std::string& title) { m_title = title; }
    // The stack holding this controller, or null.
    SKNavigationController* navigationController() const { return m_navigation; }

    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}

protected:
    // Makes the view: a plain view filling the window unless overridden.
    virtual void loadView();
    virtual void viewDidLoad() {}

private:
    friend class SKNavigationController;
    std::shared_ptr<SKView> m_view;
    std::string m_title;
    SKNavigationController* m_navigation = nullptr;
};

} // namespace GEngine
