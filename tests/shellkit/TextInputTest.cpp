// Typing into the shell's text fields through the window, as the hosts deliver it:
// keys, committed text (Chinese included), the input method's preedit, paste as
// one replacement, refusals by shouldChange, secure fields, numeric fields, Tab
// order, Return, and the keyboard notifications.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKScreenKeyboard.h"
#include "Platform/shellkit/SKTextField.h"
#include "Platform/shellkit/SKTextView.h"
#include "Platform/shellkit/SKWindow.h"

using namespace GEngine;

namespace {

// Sends input to a window with a focused text field and compares two results: the text that
// remains and the list of replacements the field asked its hook about. Locations and lengths are
// in UTF-8 bytes, so each Chinese character used here counts three. The fixture's hook records a
// request before deciding on it, which is why refused edits appear in the list too. Tests describe
// their input as a list of steps, and play turns each into the window call a host would make.
struct Change {
    size_t location, length;
    std::string text;
    bool operator==(const Change& o) const { return location == o.location && length == o.length && text == o.text; }
};
// Lets gtest print a mismatch as readable changes instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Change& c) {
    return out << "{" << c.location << "," << c.length << ",\"" << c.text << "\"}";
}

// One input step as a host hands it to the window.
struct Input {
    // Decides which members count: key and mods for Key, text for the other three.
    enum Kind { Key, Commit, Preedit, Paste } kind;
    e_SKKey key = SK_KEY_NONE;
    int mods = 0;
    std::string text;
};
Input key(e_SKKey k, int mods = 0) { return {Input::Key, k, mods, {}}; }
Input commit(const std::string& t) { return {Input::Commit, SK_KEY_NONE, 0, t}; }
Input preedit(const std::string& t) { return {Input::Preedit, SK_KEY_NONE, 0, t}; }
Input paste(const std::string& t) { return {Input::Paste, SK_KEY_NONE, 0, t}; }

class TextInput : public ::testing::Test {
protected:
    void SetUp() override {
        field = std::make_shared<SKTextField>(SKRect{20, 20, 200, 31});
        field->shouldChangeCharacters = [this](SKRange r, const std::string& t) {
            changes.push_back({r.location, r.length, t});
            // The size the text would have after the edit: current bytes, less those replaced,
            // plus the new ones. With "abcdef" and a limit of 7, adding "牧场" gives 6 - 0 + 6 = 12
            // and is refused. A limit of 0 means none.
            return maxBytes == 0 || field->text().size() - r.length + t.size() <= maxBytes;
        };
        app.window().root().addSubview(field);
        // The window passes keys and text to the focused view, so without focus nothing played
        // would arrive.
        ASSERT_TRUE(field->becomeFirstResponder());
    }
    void play(const std::vector<Input>& inputs) {
        for (const Input& in : inputs) {
            switch (in.kind) {
            case Input::Key: app.window().keyDown(in.key, in.mods); break;
            case Input::Commit: app.window().textInput(in.text); break;
            // Places the caret at the end of the preedit, given in bytes.
            case Input::Preedit: app.window().textEditing(in.text, static_cast<int>(in.text.size())); break;
            case Input::Paste:
                // Pasting goes the way a user does it, by clipboard and Ctrl-V, and so overwrites
                // whatever the clipboard held.
                app.clipboard().setText(in.text);
                app.window().keyDown(SK_KEY_V, SK_MOD_CTRL);
                break;
            }
        }
    }

    SKFakeClock clock;
    SKApplication app{clock};
    std::shared_ptr<SKTextField> field;
    std::vector<Change> changes;
    size_t maxBytes = 0;
};

} // namespace

TEST_F(TextInput, TheInputTable) {
    struct Row {
        const char* name;
        std::vector<Input> inputs;
        size_t maxBytes;
        const char* text;
        // In bytes "ab牧场" is 2 + 3 + 3 = 8, so Backspace at its end asks for {5,3}. Keys pressed
        // during a preedit ask nothing; the commit alone does.
        std::vector<Change> changes;  // what shouldChange was asked, in order
    };
    // The first row traced: after "abc" two Lefts put the caret at 1, Backspace removes "a" and
    // Delete removes "b", both as {0,1}. Home and "x" give "xc", then End and "y" at 2 give "xcy".
    const Row rows[] = {
        {"typed letters and keys",
         {commit("a"), commit("b"), commit("c"), key(SK_KEY_LEFT), key(SK_KEY_LEFT), key(SK_KEY_BACKSPACE), key(SK_KEY_DELETE),
          key(SK_KEY_HOME), commit("x"), key(SK_KEY_END), commit("y")},
         0,
         "xcy",
         {{0, 0, "a"}, {1, 0, "b"}, {2, 0, "c"}, {0, 1, ""}, {0, 1, ""}, {0, 0, "x"}, {2, 0, "y"}}},
        {"Chinese committed at once", {commit("牧场")}, 0, "牧场", {{0, 0, "牧场"}}},
        {"a preedit, then its commit",
         {preedit("m"), preedit("mu"), preedit("牧"), key(SK_KEY_BACKSPACE), preedit("牧场"), commit("牧场")},
         0,
         "牧场",
         {{0, 0, "牧场"}}},
        {"Backspace after Chinese removes one character",
         {commit("ab牧场"), key(SK_KEY_BACKSPACE)},
         0,
         "ab牧",
         {{0, 0, "ab牧场"}, {5, 3, ""}}},
        {"arrows step over whole characters",
         {commit("牧场"), key(SK_KEY_LEFT), commit("x"), key(SK_KEY_LEFT), key(SK_KEY_LEFT), key(SK_KEY_DELETE)},
         0,
         "x场",
         {{0, 0, "牧场"}, {3, 0, "x"}, {0, 3, ""}}},
        {"a paste is one replacement", {commit("ab"), paste("牧场cd")}, 0, "ab牧场cd", {{0, 0, "ab"}, {2, 0, "牧场cd"}}},
        {"a refused paste keeps the text", {commit("ab"), paste("牧场牧场")}, 8, "ab", {{0, 0, "ab"}, {2, 0, "牧场牧场"}}},
        {"a paste replaces the selection",
         {commit("abc"), key(SK_KEY_A, SK_MOD_CTRL), paste("牧")},
         0,
         "牧",
         {{0, 0, "abc"}, {0, 3, "牧"}}},
        {"a refused commit keeps the text", {commit("abcdef"), commit("牧场")}, 7, "abcdef", {{0, 0, "abcdef"}, {6, 0, "牧场"}}},
        {"Ctrl-X cuts through the hook", {commit("abc"), key(SK_KEY_LEFT, SK_MOD_SHIFT), key(SK_KEY_X, SK_MOD_CTRL)}, 0, "ab",
         {{0, 0, "abc"}, {2, 1, ""}}},
        {"a pasted line break becomes a space in one line", {paste("a\r\nb")}, 0, "a b", {{0, 0, "a b"}}},
    };
    for (const Row& row : rows) {
        // Emptied before the list is cleared, so that anything the hook might hear from this call
        // does not count for the row.
        field->setText("");
        changes.clear();
        maxBytes = row.maxBytes;
        play(row.inputs);
        EXPECT_EQ(field->text(), row.text) << row.name;
        EXPECT_EQ(changes, row.changes) << row.name;
        EXPECT_TRUE(field->editor().preedit().empty()) << row.name;
    }
}

TEST_F(TextInput, APreeditShowsUnderlinedInTheDumpButIsNotText) {
    play({commit("ab"), preedit("mu")});
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(field->dumpState(), "editing preedit=mu");
    const SKTextEditor::Display d = field->editor().display();
    // Display text is the real text with the preedit spliced in at the caret, here bytes 2 to 4 of
    // "abmu".
    EXPECT_EQ(d.text, "abmu");
    EXPECT_EQ(d.preeditStart, 2u);
    EXPECT_EQ(d.preeditEnd, 4u);
    EXPECT_EQ(changes.size(), 1u);
    // Leaving the field drops the preedit without committing it.
    field->resignFirstResponder();
    EXPECT_TRUE(field->editor().preedit().empty());
    EXPECT_EQ(field->text(), "ab");
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(TextInput, ASecureFieldDumpsDotsAndNeverReachesTheClipboard) {
    field->setSecure(true);
    app.clipboard().setText("before");
    // Copy and cut are both refused, and the cut does not delete either. The four dots stand for
    // characters, not for the six bytes of "pw牧1".
    play({commit("pw牧1"), key(SK_KEY_A, SK_MOD_CTRL), key(SK_KEY_C, SK_MOD_CTRL), key(SK_KEY_X, SK_MOD_CTRL)});
    EXPECT_EQ(field->text(), "pw牧1");
    EXPECT_EQ(field->dumpText(), "••••");
    EXPECT_EQ(field->editor().display().text, "••••");
    EXPECT_EQ(app.clipboard().text(), "before");
    field->wipe();
    EXPECT_EQ(field->text(), "");
}

TEST_F(TextInput, ANumericFieldTakesDigitsOnly) {
    field->setNumeric(true);
    // Each piece is taken or refused whole: "3x" is dropped together with its digit, and the
    // full-width digit does not pass as one. What is left is "12" and "45".
    play({commit("12"), commit("a"), commit("３"), paste("3x"), paste("45")});
    EXPECT_EQ(field->text(), "1245");
}

TEST_F(TextInput, ReturnAsksShouldReturnAndTabMovesThroughTheFieldsInOrder) {
    auto second = std::make_shared<SKTextField>(SKRect{20, 60, 200, 31});
    auto hidden = std::make_shared<SKTextField>(SKRect{20, 100, 200, 31});
    hidden->setHidden(true);
    app.window().root().addSubview(second);
    app.window().root().addSubview(hidden);
    int returns = 0;
    std::string log;
    field->shouldReturn = [&] {
        ++returns;
        return true;
    };
    field->didEndEditing = [&] { log += "end1 "; };
    second->didBeginEditing = [&] { log += "begin2 "; };
    // Return calls the hook and adds nothing to a single-line field.
    play({commit("a"), key(SK_KEY_RETURN)});
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(field->text(), "a");
    play({key(SK_KEY_TAB)});
    EXPECT_EQ(app.window().focused(), second.get());
    EXPECT_EQ(log, "end1 begin2 ");
    play({commit("b"), key(SK_KEY_TAB)});  // the hidden one is skipped
    EXPECT_EQ(app.window().focused(), field.get());
    // Going back from the first field wraps round to the last visible one, just as Tab wrapped
    // forward above.
    play({key(SK_KEY_TAB, SK_MOD_SHIFT)});
    EXPECT_EQ(app.window().focused(), second.get());
    EXPECT_EQ(second->text(), "b");
}

TEST_F(TextInput, ShouldBeginEditingCanRefuseTheFocus) {
    auto locked = std::make_shared<SKTextField>(SKRect{20, 60, 200, 31});
    locked->shouldBeginEditing = [] { return false; };
    app.window().root().addSubview(locked);
    // Inside the locked field, which spans 20 to 220 across and 60 to 91 down. The refusal leaves
    // the focus where it was, so the "x" goes to the first field.
    app.window().touchDown({30, 70});
    app.window().touchUp({30, 70});
    EXPECT_EQ(app.window().focused(), field.get());
    play({commit("x")});
    EXPECT_EQ(locked->text(), "");
}

TEST_F(TextInput, KeyboardNotificationsCarryTheKeyboardsHeight) {
    for (double height : {0.0, SKScreenKeyboard::kPhoneHeight}) {
        // Gives up the focus from SetUp first, so that the next request is a real change and sends
        // a notice.
        field->resignFirstResponder();
        app.setKeyboard(std::make_unique<SKScreenKeyboard>(height));
        std::vector<std::string> seen;
        const int a = app.notifications().addObserver(SKNotificationCenter::kKeyboardWillShow, [&](const SKNotification& n) {
            seen.push_back("show " + n.userInfo.at("height"));
        });
        const int b = app.notifications().addObserver(SKNotificationCenter::kKeyboardWillHide, [&](const SKNotification& n) {
            seen.push_back("hide " + n.userInfo.at("height"));
        });
        field->becomeFirstResponder();
        field->becomeFirstResponder();  // already focused: no second notice
        field->resignFirstResponder();
        const std::string h = std::to_string(static_cast<int>(height));
        EXPECT_EQ(seen, (std::vector<std::string>{"show " + h, "hide " + h}));
        // Both observers capture this round's vector by reference, so they have to go before it
        // does.
        app.notifications().removeObserver(a);
        app.notifications().removeObserver(b);
    }
}

TEST_F(TextInput, TheClearButtonEmptiesTheFieldThroughTheHook) {
    field->setClearButton(true);
    play({commit("牧场")});
    // The clear button sits at the right end of the field.
    app.window().touchDown({20 + 200 - 14, 35});
    app.window().touchUp({20 + 200 - 14, 35});
    EXPECT_EQ(field->text(), "");
    // Clearing is one replacement of all six bytes, so the hook could refuse it like any other
    // edit.
    EXPECT_EQ(changes.back(), (Change{0, 6, ""}));
}

TEST_F(TextInput, ATextViewTakesLineBreaksAndMovesByLines) {
    auto view = std::make_shared<SKTextView>(SKRect{20, 80, 200, 80});
    std::vector<Change> seen;
    view->shouldChangeText = [&](SKRange r, const std::string& t) {
        seen.push_back({r.location, r.length, t});
        return true;
    };
    app.window().root().addSubview(view);
    ASSERT_TRUE(view->becomeFirstResponder());
    // The first line takes bytes 0 to 6, the break goes in at 6 and "ab" at 7. Up from the end of
    // "ab" lands at byte 6, so Backspace removes "场" as {3,3}. The last preedit reaches neither
    // the text nor the hook.
    play({commit("牧场"), key(SK_KEY_RETURN), commit("ab"), key(SK_KEY_UP), key(SK_KEY_BACKSPACE), preedit("x")});
    EXPECT_EQ(view->text(), "牧\nab");
    EXPECT_EQ(seen, (std::vector<Change>{{0, 0, "牧场"}, {6, 0, "\n"}, {7, 0, "ab"}, {3, 3, ""}}));
    view->setEditable(false);
    EXPECT_FALSE(view->acceptsFocus());
}

TEST_F(TextInput, MalformedCommittedBytesArriveAsReplacementCharacters) {
    // The byte FF cannot occur in UTF-8; it is swapped for U+FFFD, written EF BF BD, and the valid
    // "a" before it is kept.
    play({commit("a\xFF")});
    EXPECT_EQ(field->text(), "a\xEF\xBF\xBD");
}
