#pragma once
#include <functional>
#include <string>

#include "Platform/shellkit/SKFont.h"
#include "Platform/shellkit/SKTextEditor.h"
#include "Platform/shellkit/SKView.h"

namespace GEngine {

// A one-line text field: placeholder, secure (dots), a clear button while edited,
// numeric input, and the phone's editing hooks. A tap focuses it when
// shouldBeginEditing agrees; Return asks shouldReturn; every change asks
// shouldChange(range, text) first.
class SKTextField : public SKView {
public:
    explicit SKTextField(const SKRect& frame = {});

    std::function<bool()> shouldBeginEditing;
    std::function<void()> didBeginEditing;
    std::function<void()> didEndEditing;
    std::function<bool(SKRange, const std::string&)> shouldChangeCharacters;
    std::function<bool()> shouldReturn;

    const std::string& text() const { return m_editor.text(); }
    void setText(const std::string& text);
    const std::string& placeholder() const { return m_placeholder; }
    void setPlaceholder(const std::string& placeholder);
    bool secure() const { return m_editor.secure; }
    void setSecure(bool secure);
    void setNumeric(bool numeric) { m_editor.numeric = numeric; }
    bool numeric() const { return m_editor.numeric; }
    void setClearButton(bool shown);
    void setFont(const SKFont& font);
    void setTextColor(const SKColor& color);
    void setBordered(bool bordered);
    bool editing() const { return m_editing; }
    // Empties the text and the preedit (a screen wiping a typed password).
    void wipe();

    // Focus as a tap gives it (asking shouldBeginEditing); false when refused.
    bool becomeFirstResponder();
    void resignFirstResponder();
    SKTextEditor& editor() { return m_editor; }

    const char* className() const override { return "SKTextField"; }
    std::string dumpText() const override;
    std::string dumpState() const override;
    bool acceptsFocus() const override { return true; }
    bool touchBegan(SKPoint p) override;
    void touchEnded(SKPoint p, bool inside) override;
    bool keyDown(e_SKKey key, int modifiers) override;
    void textInput(const std::string& utf8) override;
    void textEditing(const std::string& preedit, int cursor) override;
    void focusChanged(bool focused) override;
    bool caretRect(SKRect& rect) const override;

protected:
    void drawContent(SKCanvas& canvas) override;

private:
    SKRect textBox() const;
    SKRect clearButtonBox() const;
    bool clearButtonShown() const;

    SKTextEditor m_editor;
    std::string m_placeholder;
    SKFont m_font = SKFont::system(15);
    SKColor m_textColor = SKColor::black();
    bool m_clearButton = false;
    bool m_bordered = true;
    bool m_editing = false;
    bool m_pressOnClear = false;
    double m_scroll = 0;
};

} // namespace GEngine
