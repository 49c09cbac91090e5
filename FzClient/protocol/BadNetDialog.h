#pragma once
#include <string>

namespace GEngine {

// The box for a lost session or a broken network: title text 53324, its text
// (52403 unless replaced) and one button (label 53360) that leaves the game for
// the login screen (BackUpdateExit). Shown through the UI manager's single
// message box; a second showing replaces the first.
class BadNetDialog {
public:
    static constexpr int kTitleText = 53324;
    static constexpr int kDefaultText = 52403;
    static constexpr int kSessionLostText = 52404;
    static constexpr int kButtonText = 53360;

    BadNetDialog();
    void setText(const std::string& text) { m_strText = text; }
    const std::string& getText() const { return m_strText; }
    // Hides the waiting view and shows the box. Under the game lock.
    void operator()() const;

private:
    std::string m_strText;
};

} // namespace GEngine
