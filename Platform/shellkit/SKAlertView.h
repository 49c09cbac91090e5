#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/shellkit/SKView.h"

namespace GEngine {

class SKAlertView;
class SKButton;
class SKLabel;

// Hears which button closed an alert.
class SKAlertViewDelegate {
public:
    virtual ~SKAlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(SKAlertView& alert, int index) = 0;
};

// A modal alert: title, message, a cancel button (index 0 when given) and other
// buttons after it. Shown one at a time: an alert shown while another is up waits
// its turn. The delegate is not held; one that is gone hears nothing.
class SKAlertView : public SKView {
public:
    SKAlertView(const std::string& title, const std::string& message, std::weak_ptr<SKAlertViewDelegate> delegate,
                const std::string& cancelTitle, const std::vector<std::string>& otherTitles = {});

    // Shows it (or queues it behind the one shown) in the application's window.
    void show();
    // Closes it as a tap on that button would.
    void dismissWithClickedButtonIndex(int index);

    // Called after the delegate, with the same index (for screens that keep closures).
    std::function<void(SKAlertView&, int)> onClicked;

    const std::string& title() const { return m_title; }
    const std::string& message() const { return m_message; }
    int numberOfButtons() const { return static_cast<int>(m_buttonTitles.size()); }
    const std::string& buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return m_hasCancel ? 0 : -1; }
    bool visible() const { return m_visible; }
    // A sheet of a system service (the store's), answered above the
    // application's touch block as the phone's own sheets are.
    bool aboveTouchBlock() const { return m_aboveBlock; }
    void setAboveTouchBlock(bool above) { m_aboveBlock = above; }

    const char* className() const override { return "SKAlertView"; }
    std::string dumpText() const override { return m_title + " | " + m_message; }
    bool touchBegan(SKPoint) override { return true; }  // modal: the rest of the window gets nothing
    bool keyDown(e_SKKey key, int modifiers) override;

private:
    friend class SKWindow;
    // Lays out the box in the window's bounds (called when shown).
    void build(const SKRect& windowBounds);

    std::string m_title;
    std::string m_message;
    std::weak_ptr<SKAlertViewDelegate> m_delegate;
    bool m_hasCancel = false;
    std::vector<std::string> m_buttonTitles;
    bool m_visible = false;
    bool m_aboveBlock = false;
    bool m_done = false;
};

} // namespace GEngine
