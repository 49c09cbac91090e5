#pragma once
#include <functional>
#include <string>

#include "Platform/shellkit/SKFont.h"
#include "Platform/shellkit/SKTextEditor.h"
#include "Platform/shellkit/SKView.h"

namespace GEngine {

// What text fields and text views share: the editing model fed by keys, typed
// text and the input method's preedit while focused, the font and colour, and
// the begin and end hooks. Subclasses say which changes their hook allows.
class SKEditableView : public SKView {
public:
    std::function<void()> didBeginEditing;
    std::function<void()> didEndEditing;

    const std::string& text() const { return m_editor.text(); }
    void setText(const std::string& text) { m_editor.setText(text); }
    void setFont(const SKFont& font);
    void setTextColor(const SKColor& color);
    bool editing() const { return m_editing; }
    SKTextEditor& editor() { return m_editor; }

    std::string dumpText() const override { return m_editor.dumpText(); }
    bool keyDown(e_SKKey key, int modifiers) override;
    void textInput(const std::string& utf8) override;
    void textEditing(const std::string& preedit, int cursor) override;
    void focusChanged(bool focused) override;

protected:
    SKEditableView(const SKRect& frame, bool multiline);
    // Asked before every change the player makes.
    virtual bool allowChange(SKRange range, const std::string& replacement) = 0;
    // After every change of the text.
    virtual void textChanged() {}
    // Whether input is taken now (a read-only text view takes none).
    virtual bool takesInput() const { return true; }

    SKTextEditor m_editor;
    SKFont m_font = SKFont::system(15);
    SKColor m_textColor = SKColor::black();
    bool m_editing = false;
};

} // namespace GEngine
