#pragma once
#include <functional>
#include <string>

#include "Platform/shellkit/SKEditableView.h"

namespace GEngine {

// A one-line text field: placeholder, secure (dots), a clear button while edited,
// numeric input, and the phone's editing hooks. A tap focuses it when
// shouldBeginEditing agrees; Return asks shouldReturn; every change asks
// shouldChange(range, text) first.
class SKTextField : public SKEditableView {
public:
    explicit SKTextField(const SKRect& frame = {});

    std::function<bool()> shouldBeginEditing;
    std::function<bool(SKRange, const std::string&)> shouldChangeCharacters;
    std::function<bool()> shouldReturn;

    const std::string& placeholder() const { return m_placeholder; }
    void setPlaceholder(const std::string& placeholder);
    bool secure() const { return m_editor.secure; }
    void setSecure(bool secure);
    void setNumeric(bool numeric) { m_editor.numeric = numeric; }
    bool numeric() const { return m_editor.numeric; }
    void setClearButton(bool shown);
    void setBordered(bool bordered);
    // Empties the text and the preedit (a screen wiping a typed password).
    void wipe();

    // Focus as a tap gives it (asking shouldBeginEditing); false when refused.
    bool becomeFirstResponder();
    void resignFirstResponder();

    const char* className() const override { return "SKTextField"; }
    std::string dumpState() const override;
    bool acceptsFocus() const override { return true; }
    bool touchBegan(SKPoint p) override;
    void touchEnded(SKPoint p, bool inside) override;
    bool keyDown(e_SKKey key, int modifiers) override;
    bool caretRect(SKRect& rect) const override;

protected:
    void drawContent(SKCanvas& canvas) override;
    bool allowChange(SKRange range, const std::string& replacement) override {
        return !shouldChangeCharacters || shouldChangeCharacters(range, replacement);
    }

private:
    SKRect textBox() const;
    SKRect clearButtonBox() const;
    bool clearButtonShown() const;

    std::string m_placeholder;
    bool m_clearButton = false;
    bool m_bordered = true;
    bool m_pressOnClear = false;
    double m_scroll = 0;
};

} // namespace GEngine
