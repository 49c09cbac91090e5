/*
 * Passes keys, typed text and preedits to the shared editor, and turns the editor's callbacks into
 * a redraw and the subclass's hooks. The constructor wires those callbacks, so each view's own
 * allowChange and textChanged answer for its edits. Input is refused while takesInput is false,
 * but focus changes still go through.
 */
#include "Platform/shellkit/SKEditableView.h"

#include "Platform/shellkit/SKApplication.h"

namespace GEngine {

SKEditableView::SKEditableView(const SKRect& frame, bool multiline) : SKView(frame) {
    m_editor.multiline = multiline;
    m_editor.shouldChange = [this](SKRange range, const std::string& text) { return allowChange(range, text); };
    m_editor.changed = [this] {
        setNeedsDisplay();
        textChanged();
    };
}

void SKEditableView::setFont(const SKFont& font) {
    m_font = font;
    setNeedsDisplay();
}

void SKEditableView::setTextColor(const SKColor& color) {
    m_textColor = color;
    setNeedsDisplay();
}

bool SKEditableView::keyDown(e_SKKey key, int modifiers) {
    if (!takesInput()) return false;
    SKApplication* app = SKApplication::shared();
    const bool taken = m_editor.key(key, modifiers, app ? &app->clipboard() : nullptr);
    setNeedsDisplay();
    return taken;
}

void SKEditableView::textInput(const std::string& utf8) {
    if (!takesInput()) return;
    m_editor.commit(utf8);
    setNeedsDisplay();
}

void SKEditableView::textEditing(const std::string& preedit, int cursor) {
    if (!takesInput()) return;
    m_editor.setPreedit(preedit, cursor);
    setNeedsDisplay();
}

void SKEditableView::focusChanged(bool focused) {
    // A repeated state returns here, so the hooks run once a change. The new state is stored
    // before they run, so editing() is already right inside them.
    if (focused == m_editing) return;
    m_editing = focused;
    // A preedit not committed when the focus leaves is dropped, never typed.
    if (!focused) m_editor.clearPreedit();
    setNeedsDisplay();
    if (focused && didBeginEditing) didBeginEditing();
    if (!focused && didEndEditing) didEndEditing();
}

} // namespace GEngine
