#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "Platform/shellkit/SKKeys.h"

namespace GEngine {

class IClipboard;

// A span of the text in bytes; both ends on character boundaries.
struct SKRange {
    size_t location = 0;
    size_t length = 0;
    bool operator==(const SKRange& o) const { return location == o.location && length == o.length; }
};

// The editing model of text fields and text views: UTF-8 text, caret and
// selection on character boundaries, the input method's preedit kept apart.
// Every change the player makes (typing, Backspace, Delete, cut, paste) goes
// through shouldChange as one replacement of a range; a refusal keeps the text.
// The preedit is only shown: it never reaches shouldChange until committed.
class SKTextEditor {
public:
    using ShouldChange = std::function<bool(SKRange range, const std::string& replacement)>;

    const std::string& text() const { return m_text; }
    // Sets the text as the program does: no hook, caret at the end.
    void setText(const std::string& text);
    // Overwrites the text and the preedit before emptying them (typed passwords).
    void wipe();
    size_t caret() const { return m_caret; }
    SKRange selection() const;
    void setCaret(size_t offset, bool extend = false);
    void selectAll();

    bool multiline = false;
    // Digits only (the phone's number pad): other committed text is dropped.
    bool numeric = false;
    // Secure text: shown and dumped as dots, never copied or cut.
    bool secure = false;
    ShouldChange shouldChange;
    // After every change of the text (by the player or the program).
    std::function<void()> changed;

    // Player input. True when the key was taken.
    bool key(e_SKKey key, int modifiers, IClipboard* clipboard);
    void commit(const std::string& utf8);
    void setPreedit(const std::string& utf8, int cursor);
    void clearPreedit();
    const std::string& preedit() const { return m_preedit; }

    // Replaces the selection as the player would (through shouldChange).
    bool replaceSelection(const std::string& replacement);
    // Replaces a range through shouldChange; false when refused or out of range.
    bool replace(SKRange range, const std::string& replacement);

    // What is shown: the text (dots when secure) with the preedit at the caret,
    // the caret's byte offset in it and the preedit's span.
    struct Display {
        std::string text;
        size_t caret = 0;
        size_t preeditStart = 0, preeditEnd = 0;
        size_t selectionStart = 0, selectionEnd = 0;
    };
    Display display() const;
    // The text for dumps: dots when secure.
    std::string dumpText() const;
    // The shown offset of a text offset (differs when secure).
    size_t shownOffset(size_t offset) const;

private:
    std::string filtered(const std::string& text) const;

    std::string m_text;
    size_t m_caret = 0;
    size_t m_anchor = 0;
    std::string m_preedit;
    int m_preeditCursor = 0;
};

} // namespace GEngine
