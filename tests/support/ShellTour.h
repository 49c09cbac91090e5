#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tillora::test {

// One control of a shell screen and where pressing it leads. A control is named
// by its tag ("tag=12") when it has one, else by its text as the view dump shows
// it, else by the texts of the labels inside it (a table row drawn by labels).
struct ShellTourTap {
    std::string control;
    // The script line that presses it; "tap-tag N" or "tap TEXT" from the name when empty.
    std::string press;
    // Lines that check where it led: an alert's exact text, another screen's title...
    std::vector<std::string> then;
    // Another screen of the tour it opens: toured there, its way back leads here.
    std::string opens;
    // Lines back to this screen (an alert answered, a field emptied).
    std::vector<std::string> back;
    // The press leaves the screen for the game: the screen is opened again by its code.
    bool toGame = false;
    // A request the local server must have answered once the tour is through.
    int act = 0;

    ShellTourTap& by(const std::string& lines) { press = lines; return *this; }
    ShellTourTap& sending(int request) { act = request; return *this; }
};

// A press that stays on the screen; back brings the screen to its first state.
ShellTourTap stays(const std::string& control, std::vector<std::string> then, std::vector<std::string> back = {});
// A press that opens another screen of the tour.
ShellTourTap opens(const std::string& control, std::vector<std::string> then, const std::string& screen);
// A press that leads back into the game (through back's lines, an alert answered).
ShellTourTap toGame(const std::string& control, std::vector<std::string> then = {}, std::vector<std::string> back = {});

// A screen of the shell: how it opens from the game (empty for one opened by
// another screen), the text that shows it is up, its controls, its way back.
struct ShellTourScreen {
    std::string name;   // the file names of its dumps; its view class when it has one
    // The view whose subtree is the screen: its class, or "path:0/0/7" or
    // "tag=118" (a view of no class of its own); "" for the whole window but its alerts.
    std::string root;
    std::string title;  // a text of the dump that shows it is up
    std::vector<std::string> open;
    // Opened over the running game (the game view's state is "native" then).
    bool overGame = true;
    std::vector<std::string> ready;  // lines once the title is up, before its controls are read (a page awaited)
    std::vector<ShellTourTap> taps;
    std::vector<std::string> wayBack;  // from it to where it was opened from (the game: it runs again)
    // Controls its dump shows that the tour does not press, with the reason
    // beside each in the rows file (a text field, whose typing the rows do).
    std::set<std::string> notPressed;
    // Buttons of alerts met on its roads that the tour does not press, each an
    // alert's text (a part of its "title | message") and the button, with the
    // reason beside it in the rows file.
    std::vector<std::pair<std::string, std::string>> alertNotPressed;
};

// A screen by its name, the view its subtree starts at, its title, the lines
// that open it from the game (none for one another screen opens).
ShellTourScreen tourScreen(const std::string& name, const std::string& root, const std::string& title,
                           std::vector<std::string> open = {});

// A control read from a view dump: its name (see ShellTourTap) and its line.
struct ShellTourControl {
    std::string name;
    std::string line;
};

// An alert the script awaits by its text ("await \"提示 | 留言成功\""), dumped
// once it shows, and the button the script presses next.
struct ShellTourAnswer {
    std::string dump;     // the file it was dumped to
    std::string awaited;  // the text awaited, a part of the alert's "title | message"
    std::string button;   // "" when the script presses nothing after it
    std::string where;    // the screen and the control whose road met it
};

// The script and the alerts it answers.
struct ShellTourPlan {
    std::string script;
    std::vector<ShellTourAnswer> answers;
};

class ShellTour {
public:
    // The script that tours the screens in order after the lines before; every
    // screen's controls are dumped as "<name>.txt" into the output folder, and
    // each press's outcome as "<name>-<n>.txt". Every alert awaited by its
    // title and message is dumped as it shows ("<name>-alert-<n>.txt").
    static ShellTourPlan plan(const std::vector<ShellTourScreen>& screens, const std::string& before,
                              const std::string& after);
    static std::string script(const std::vector<ShellTourScreen>& screens, const std::string& before,
                              const std::string& after);
    // The shown, enabled buttons of the alert up in a dump: its text and buttons.
    static bool alertIn(const std::string& dump, std::string& text, std::vector<std::string>& buttons);
    // What is wrong with the alerts a tour met, one line each: a button of an
    // alert no row presses (and no screen leaves with a reason), an answer whose
    // button its alert does not show or that presses nothing, an alert a dump
    // shows that no row awaits. dumps holds every dump of the run by file name.
    static std::vector<std::string> unansweredAlerts(const std::vector<ShellTourScreen>& screens,
                                                     const std::vector<ShellTourAnswer>& answers,
                                                     const std::map<std::string, std::string>& dumps);
    // The enabled, shown buttons, table rows, switches and segments of the
    // screen's subtree in a view dump (and of the alert layer).
    static std::vector<ShellTourControl> controls(const std::string& dump, const std::string& root);
    // The controls of the dump no tap of the screen names.
    static std::vector<std::string> untoured(const ShellTourScreen& screen, const std::string& dump);
    // The titles and messages of alerts in a dump that hold Latin letters
    // outside the allowed words (digits and punctuation pass).
    static std::vector<std::string> latinInAlerts(const std::string& dump);
    // Whether a text holds Latin letters outside the allowed words: "Qv" (the
    // game's beans), "PC", "V" before a version number ("V1.2.11"), and
    // addresses (http, https, file) up to a space or a closing parenthesis,
    // a name in “ ” (the store's sheet names its product so) and a file's name
    // with its extension ("season.txt": the update's failure names its file).
    static bool hasLatin(const std::string& text);
};

} // namespace tillora::test
