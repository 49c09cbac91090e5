#pragma once
#include <string>

#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CStatic;
class CUIMouseListener;

// The title bar of a screen: a centred title label and a close button in the top
// right corner. The bar draws its own background (alpha 1).
class CTitleBarFrame : public CFrame {
public:
    static constexpr int kCloseButtonId = 401;

    CTitleBarFrame();
    ~CTitleBarFrame() override;

    CNode* Copy() override;
    void onCreate() override;

    // A null title keeps the previous one; the label shows the stored title.
    void setTitle(const char* title);
    const std::string& getTitle() const { return m_title; }
    void hidenCloseButton();
    // The close button's listener. Given before the bar is added, it is handed over
    // when the bar is created; given later, it goes to the button at once. The bar
    // or the button owns it, never both.
    void addCloseListener(CUIMouseListener* listener);

    CStatic* getTitleLabel() const { return m_pTitle; }
    CButton* getCloseButton() const { return m_pCloseButton; }

private:
    CStatic* m_pTitle;
    CButton* m_pCloseButton;
    CUIMouseListener* m_pCloseListener;
    std::string m_title;
};

} // namespace GEngine
