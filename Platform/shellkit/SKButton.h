#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Platform/shellkit/SKFont.h"
#include "Platform/shellkit/SKView.h"

namespace GEngine {

class SKImage;

enum e_SKControlState {
    SK_STATE_NORMAL = 0,
    SK_STATE_HIGHLIGHTED = 1,
    SK_STATE_DISABLED = 2,
    SK_STATE_SELECTED = 4,
};

enum e_SKButtonStyle {
    SK_BUTTON_CUSTOM = 0,        // only what is set: images, title
    SK_BUTTON_ROUNDED_RECT = 1,  // a white rounded box with a grey edge
};

// A button: title, title colour, image and background image per state (a state
// without its own falls back to normal), selected and enabled flags, and actions
// run on a touch that ends inside.
class SKButton : public SKView {
public:
    explicit SKButton(const SKRect& frame = {}, e_SKButtonStyle style = SK_BUTTON_ROUNDED_RECT);

    void setTitle(const std::string& title, int state = SK_STATE_NORMAL);
    std::string title(int state = SK_STATE_NORMAL) const;
    std::string currentTitle() const { return title(currentState()); }
    void setTitleColor(const SKColor& color, int state = SK_STATE_NORMAL);
    void setImage(std::shared_ptr<SKImage> image, int state = SK_STATE_NORMAL);
    void setBackgroundImage(std::shared_ptr<SKImage> image, int state = SK_STATE_NORMAL);
    void setFont(const SKFont& font);

    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool highlighted() const { return m_highlighted; }
    // The state the button shows: selected, disabled or highlighted bits, else normal.
    int currentState() const;

    // Runs on a touch that ends inside (the phone's touch-up-inside).
    void addAction(std::function<void(SKButton&)> action);
    // As a tap would, for drivers: nothing when disabled or hidden.
    void sendActions();

    const char* className() const override { return "SKButton"; }
    std::string dumpText() const override { return currentTitle(); }
    std::string dumpState() const override;
    bool touchBegan(SKPoint p) override;
    void touchMoved(SKPoint p) override;
    void touchEnded(SKPoint p, bool inside) override;
    void touchCancelled() override;

protected:
    void drawContent(SKCanvas& canvas) override;

private:
    template <class T>
    static const T* pick(const std::map<int, T>& byState, int state);

    e_SKButtonStyle m_style;
    std::map<int, std::string> m_titles;
    std::map<int, SKColor> m_titleColors;
    std::map<int, std::shared_ptr<SKImage>> m_images;
    std::map<int, std::shared_ptr<SKImage>> m_backgrounds;
    SKFont m_font = SKFont::boldSystem(15);
    bool m_selected = false;
    bool m_enabled = true;
    bool m_highlighted = false;
    std::vector<std::function<void(SKButton&)>> m_actions;
};

} // namespace GEngine
