/*
 * Holds the text, caret, selection and input-method preedit behind an editable view and turns keys
 * into edits. Typing, deleting, cutting and pasting end in replace, which checks the range, the
 * digit rule and the shouldChange hook before it touches the text; setText and wipe bypass those
 * checks. Offsets are bytes into m_text, and the selection is whatever lies between m_caret and
 * m_anchor. The preedit stays outside m_text until commit, and display merges the two for drawing,
 * with its own offsets.
 */
#include "Platform/shellkit/SKTextEditor.h"

#include <algorithm>

#include "Platform/shellkit/IClipboard.h"
#include "Platform/shellkit/SKUtf8.h"

namespace GEngine {

namespace {

// Three bytes in UTF-8; dots and shownOffset both count on that length.
const char kDot[] = "\xE2\x80\xA2";  // •

std::string dots(size_t count) {
    std::string s;
    s.reserve(count * 3);
    for (size_t i = 0; i < count; ++i) s += kDot;
    return s;
}

// Start of the line holding the offset, and the end.
size_t lineStart(const std::string& s, size_t offset) {
    // The search starts before the offset because a newline at the offset ends the current line.
    // In "ab\ncd", offset 2 gives 0 and offset 4 gives 3. Offset 0 is handled apart, as 0 - 1
    // would wrap round and search the whole text.
    const size_t nl = offset == 0 ? std::string::npos : s.rfind('\n', offset - 1);
    return nl == std::string::npos ? 0 : nl + 1;
}
size_t lineEnd(const std::string& s, size_t offset) {
    const size_t nl = s.find('\n', offset);
    return nl == std::string::npos ? s.size() : nl;
}

} // namespace

void SKTextEditor::setText(const std::string& text) {
    m_text = SKUtf8::valid(text) ? text : SKUtf8::sanitize(text);
    if (!multiline) std::replace(m_text.begin(), m_text.end(), '\n', ' ');
    m_caret = m_anchor = m_text.size();
    if (changed) changed();
}

// clear() need not touch the old bytes, so zeros are written while the length still covers them.
void SKTextEditor::wipe() {
    std::fill(m_text.begin(), m_text.end(), '\0');
    std::fill(m_preedit.begin(), m_preedit.end(), '\0');
    m_text.clear();
    m_preedit.clear();
    m_caret = m_anchor = 0;
    if (changed) changed();
}

// The caret may be on either side of the anchor: caret 2 with anchor 5 gives location 2, length 3.
SKRange SKTextEditor::selection() const {
    const size_t a = std::min(m_caret, m_anchor), b = std::max(m_caret, m_anchor);
    return {a, b - a};
}

// Bytes of the form 10xxxxxx continue a character, so an offset inside one moves back to its first
// byte. With extend the anchor stays put and the selection grows or shrinks from it.
void SKTextEditor::setCaret(size_t offset, bool extend) {
    offset = std::min(offset, m_text.size());
    // Onto a character boundary.
    while (offset > 0 && offset < m_text.size() && (static_cast<unsigned char>(m_text[offset]) & 0xC0) == 0x80) --offset;
    m_caret = offset;
    if (!extend) m_anchor = offset;
}

void SKTextEditor::selectAll() {
    m_anchor = 0;
    m_caret = m_text.size();
}

// Applied to committed, pasted and preedit text. In a one-line editor "a\r\nb" becomes "a b":
// dropping the carriage return first leaves one space, not two.
std::string SKTextEditor::filtered(const std::string& text) const {
    std::string s = SKUtf8::valid(text) ? text : SKUtf8::sanitize(text);
    if (!multiline) {
        s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
        std::replace(s.begin(), s.end(), '\n', ' ');
    }
    return s;
}

bool SKTextEditor::replace(SKRange range, const std::string& replacement) {
    // The length is compared with what remains after location, because adding the two could
    // overflow. The first test keeps that subtraction from going below zero.
    if (range.location > m_text.size() || range.length > m_text.size() - range.location) return false;
    // An empty replacement passes, so deleting still works in a numeric editor.
    if (numeric && !std::all_of(replacement.begin(), replacement.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // The hook runs while the text is still the old one, so its range refers to what is there now.
    if (shouldChange && !shouldChange(range, replacement)) return false;
    m_text.replace(range.location, range.length, replacement);
    m_caret = m_anchor = range.location + replacement.size();
    // Called last, so a listener already sees the new text and caret.
    if (changed) changed();
    return true;
}

bool SKTextEditor::replaceSelection(const std::string& replacement) { return replace(selection(), replacement); }

// The preedit goes first, so that a listener called by the edit does not see the composed text
// twice. An empty commit leaves the selection alone instead of deleting it.
void SKTextEditor::commit(const std::string& utf8) {
    clearPreedit();
    const std::string s = filtered(utf8);
    if (!s.empty()) replaceSelection(s);
}

void SKTextEditor::setPreedit(const std::string& utf8, int cursor) {
    m_preedit = filtered(utf8);
    // The cursor counts bytes of the preedit, and filtering may have shortened it, so it is
    // limited afterwards.
    m_preeditCursor = std::clamp(cursor, 0, static_cast<int>(m_preedit.size()));
}

void SKTextEditor::clearPreedit() {
    m_preedit.clear();
    m_preeditCursor = 0;
}

bool SKTextEditor::key(e_SKKey key, int modifiers, IClipboard* clipboard) {
    // While the input method composes, its keys are its own.
    if (!m_preedit.empty()) return true;
    const bool shift = (modifiers & SK_MOD_SHIFT) != 0;
    const bool ctrl = (modifiers & SK_MOD_CTRL) != 0;
    const SKRange sel = selection();
    switch (key) {
    case SK_KEY_BACKSPACE:
        // The comma drops the result of replace: the key counts as taken even when the edit is
        // refused.
        if (sel.length) return replace(sel, ""), true;
        if (m_caret > 0) {
            // Removes one whole character: with the caret at 3 in "aé", bytes 1 and 2 go.
            const size_t from = SKUtf8::previous(m_text, m_caret);
            replace({from, m_caret - from}, "");
        }
        return true;
    case SK_KEY_DELETE:
        if (sel.length) return replace(sel, ""), true;
        if (m_caret < m_text.size()) replace({m_caret, SKUtf8::next(m_text, m_caret) - m_caret}, "");
        return true;
    case SK_KEY_LEFT:
        // Without Shift, an arrow key first collapses the selection to its edge on that side.
        if (sel.length && !shift)
            setCaret(sel.location);
        else
            setCaret(SKUtf8::previous(m_text, m_caret), shift);
        return true;
    case SK_KEY_RIGHT:
        if (sel.length && !shift)
            setCaret(sel.location + sel.length);
        else
            setCaret(SKUtf8::next(m_text, m_caret), shift);
        return true;
    case SK_KEY_HOME:
        setCaret(multiline ? lineStart(m_text, m_caret) : 0, shift);
        return true;
    case SK_KEY_END:
        setCaret(multiline ? lineEnd(m_text, m_caret) : m_text.size(), shift);
        return true;
    case SK_KEY_UP:
    case SK_KEY_DOWN: {
        if (!multiline) return false;
        // To the same column of the line above or below (at most its end).
        const size_t start = lineStart(m_text, m_caret);
        // Columns count characters, not bytes. In "éa\nbcd", Down from offset 3 has column 2; the
        // next line starts at 4, so the caret lands at 6.
        const size_t column = SKUtf8::length(m_text.substr(start, m_caret - start));
        size_t target = 0;
        if (key == SK_KEY_UP) {
            if (start == 0) {
                setCaret(0, shift);
                return true;
            }
            // start - 1 is the newline that closes the line above, so its line start is where that
            // line begins.
            target = lineStart(m_text, start - 1);
        } else {
            const size_t end = lineEnd(m_text, m_caret);
            if (end >= m_text.size()) {
                setCaret(m_text.size(), shift);
                return true;
            }
            target = end + 1;
        }
        const size_t targetEnd = lineEnd(m_text, target);
        const size_t offset = target + SKUtf8::offsetOfIndex(m_text.substr(target, targetEnd - target), column);
        setCaret(offset, shift);
        return true;
    }
    case SK_KEY_RETURN:
        // Left untaken in a one-line editor, so that the caller can give Return its own meaning.
        if (!multiline) return false;
        replaceSelection("\n");
        return true;
    case SK_KEY_A:
        if (!ctrl) return false;
        selectAll();
        return true;
    case SK_KEY_C:
    case SK_KEY_X:
        if (!ctrl) return false;
        // A password never leaves its field.
        if (secure || !sel.length || !clipboard) return true;
        clipboard->setText(m_text.substr(sel.location, sel.length));
        // The copy is made before the hook is asked, so a refused cut acts as a copy.
        if (key == SK_KEY_X) replace(sel, "");
        return true;
    case SK_KEY_V:
        if (!ctrl) return false;
        if (clipboard) {
            const std::string s = filtered(clipboard->text());
            if (!s.empty()) replaceSelection(s);
        }
        return true;
    default:
        return false;
    }
}

size_t SKTextEditor::shownOffset(size_t offset) const {
    if (!secure) return offset;
    // Counts the characters before the offset, three bytes a dot: in "é1", offset 2 is one
    // character in and is shown at 3.
    return SKUtf8::length(m_text.substr(0, std::min(offset, m_text.size()))) * 3;
}

SKTextEditor::Display SKTextEditor::display() const {
    Display d;
    d.text = secure ? dots(SKUtf8::length(m_text)) : m_text;
    const size_t caret = shownOffset(m_caret);
    const SKRange sel = selection();
    d.selectionStart = shownOffset(sel.location);
    d.selectionEnd = shownOffset(sel.location + sel.length);
    d.caret = caret;
    // Text "abc" with the caret at 1 and preedit "xy" with cursor 1 shows "axybc", the caret at 2
    // and the preedit from 1 to 3. Selection ends at or after the caret move by the preedit's
    // length, so an empty selection stays empty.
    if (!m_preedit.empty()) {
        d.text.insert(caret, m_preedit);
        d.preeditStart = caret;
        d.preeditEnd = caret + m_preedit.size();
        d.caret = caret + static_cast<size_t>(m_preeditCursor);
        if (d.selectionStart >= caret) d.selectionStart += m_preedit.size();
        if (d.selectionEnd >= caret) d.selectionEnd += m_preedit.size();
    }
    return d;
}

std::string SKTextEditor::dumpText() const { return secure ? dots(SKUtf8::length(m_text)) : m_text; }

} // namespace GEngine
