#pragma once
#include <memory>
#include <string>

#include "IPhoneView/IRequestScreen.h"
#include "Platform/shellkit/SKAlertView.h"
#include "Platform/shellkit/SKView.h"

namespace GEngine {

class SKNavigationBar;
class SKNavigationItem;
class SKViewController;
class WaitView;

// The frame of every native screen over the game: a 44-point bar with the title
// and "返回", which closes the screen and resumes the game; a wait view that
// blocks the application's events while a request runs; the success alert
// ("回到游戏" closes, "取消" stays) and the error alert. Screens derive from it
// and build their content below the bar. Made with std::make_shared.
class FarmView : public SKView, public IRequestScreen, public IErrorArgsAnswer, public SKAlertViewDelegate {
public:
    // What the game hears when a native screen closes.
    static constexpr const char* kToGameNotification = "IPhoneToGameNotify";
    static constexpr const char* kAlertTitle = "提示";

    FarmView(const SKRect& frame, const std::string& title);
    ~FarmView() override;

    // Hides the keyboard, leaves the screen (animated) and tells the game to go
    // on, or, for a screen pushed from another native screen, goes back to that
    // one. Nothing while the screen is already leaving.
    void cancelAction();
    // Shows the wait view with the tip (the first tip stays) and blocks events.
    void startActiveView(const std::string& tip);
    void stopActionView();

    void successTip(const std::string& message) override;
    void showErrorTip(const std::string& message) override;
    void showErrorTipWithArgs(const std::string& message, int code) override;
    void alertViewClickedButtonAtIndex(SKAlertView& alert, int index) override;

    // The hosting controller (a FarmViewController), not held.
    SKViewController* controller() const;
    void setController(const std::shared_ptr<SKViewController>& controller) { m_controller = controller; }
    const std::shared_ptr<SKNavigationItem>& m_navigateItem() const { return m_item; }
    // Null until the first startActiveView.
    WaitView* activeView() const { return m_ActiveView.get(); }
    SKNavigationBar& navigationBar() const { return *m_bar; }

    const char* className() const override { return "FarmView"; }
    std::string dumpText() const override;
    // The frame's background takes the touches its content lets through.
    bool touchBegan(SKPoint) override { return true; }

protected:
    // Stops the wait and shows an alert titled "提示" with two buttons, whose
    // answer comes to alertViewClickedButtonAtIndex; the alert.
    std::shared_ptr<SKAlertView> showChoice(const std::string& message, const std::string& first,
                                            const std::string& second);

private:
    void initNavigateBar(const std::string& title);

    std::shared_ptr<SKNavigationItem> m_item;
    std::shared_ptr<SKNavigationBar> m_bar;
    std::shared_ptr<WaitView> m_ActiveView;
    std::weak_ptr<SKViewController> m_controller;
};

} // namespace GEngine
