#pragma once
#include <string>

#include "Platform/shellkit/SKViewController.h"

namespace GEngine {

class SKNotificationCenter;

// Stands for a native screen over the game that is not built yet: its name and
// a "返回" button that closes it and resumes the game.
class PlaceholderScreen : public SKViewController {
public:
    static constexpr const char* kBackTitle = "返回";

    PlaceholderScreen(const std::string& screenName, SKNotificationCenter& notifications);
    const std::string& screenName() const { return m_name; }
    // What "返回" does: the screen leaves the stack and the game goes on.
    void cancelAction();

protected:
    void loadView() override;

private:
    std::string m_name;
    SKNotificationCenter& m_notifications;
};

} // namespace GEngine
