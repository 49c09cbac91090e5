#pragma once
#include <functional>
#include <string>

#include "Platform/shellkit/SKFont.h"
#include "Platform/shellkit/SKTextEditor.h"
#include "Platform/shellkit/SKView.h"

namespace GEngine {

// Several lines of text, wrapped by word (Chinese by character); editable unless
// told otherwise, Return starting a new line. Changes ask shouldChange first, as
// in a text field; the wheel scrolls text longer than the view.
class SKTextView : public SKView {
public:
    explicit SKTextView(const SKRect& frame = {});

    std::function<bool(SKRange, const std::string&)> shouldChangeText;
    std::function<void()> didChange;
    std::function<void()> didBeginEditing;
    std::function<void()> didEndEditing;

    const std::string& text() const { return m_editor.text(); }
    void setText(const std::string& text);
    void setEditable(bool editable) { m_editable = editable; }
    bool editable() const { return m_editable; }
    void setFont(const SKFont& font);
    void setTextColor(const SKColor& color);
    bool becomeFirstResponder();
    SKTextEditor& editor() { return m_editor; }
    double scrollOffset() const { return m_scroll; }

    const char* className() const override { return "SKTextView"; }
    std::string dumpText() const override { return m_editor.dumpText(); }
    std::string dumpState() const override;
    bool acceptsFocus() const override { return m_editable; }
    bool touchBegan(SKPoint) override { return true; }
    void touchEnded(SKPoint p, bool inside) override;
    bool wheel(double dx, double dy) override;
    bool keyDown(e_SKKey key, int modifiers) override;
    void textInput(const std::string& utf8) override;
    void textEditing(const std::string& preedit, int cursor) override;
    void focusChanged(bool focused) override;
    bool caretRect(SKRect& rect) const override;

protected:
    void drawContent(SKCanvas& canvas) override;

private:
    double contentHeight() const;

    SKTextEditor m_editor;
    SKFont m_font = SKFont::system(15);
    SKColor m_textColor = SKColor::black();
    bool m_editable = true;
    bool m_editing = false;
    double m_scroll = 0;
};

} // namespace GEngine
