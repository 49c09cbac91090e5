/*
 * Turns a table of screens and presses into a driver script, then reads the dumps of its run to
 * report what the table left out. For the script, plan() lets a Writer walk the screens, going
 * into another screen where a press opens it and recording each alert awaited on the way. For the
 * checks, lines() parses a dump, controls() and alertIn() pick from it, and untoured() and
 * unansweredAlerts() compare that with the table and the recorded answers. The two halves meet in
 * names: a tap's control must be spelled as controls() derives it, and an answer's dump is a key
 * of the dumps map.
 */
#include "tests/support/ShellTour.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <regex>
#include <sstream>

namespace tillora::test {

namespace {

// One line of the driver's view dump:
//   <indent><path> <class> (x,y,w,h)[ tag=N][ "text"][ [state]][ hidden]
struct DumpLine {
    // Two spaces of indent make one level.
    int depth = 0;
    std::string path, cls, frame, text, state, line;
    // 0 stands for no tag, so a printed tag=0 counts as none too.
    int tag = 0;
    bool hidden = false;
};

bool parse(const std::string& line, DumpLine& out) {
    static const std::regex head(R"(^( *)(\S+) (\S+) \(([^)]*)\)( tag=(-?[0-9]+))?(.*)$)");
    std::smatch m;
    if (!std::regex_match(line, m, head)) return false;
    out.line = line;
    out.depth = static_cast<int>(m[1].length() / 2);
    out.path = m[2];
    out.cls = m[3];
    out.frame = m[4];
    out.tag = m[6].matched ? std::stoi(m[6]) : 0;
    std::string rest = m[7];
    const std::string hiddenMark = " hidden";
    if (rest.size() >= hiddenMark.size() && rest.compare(rest.size() - hiddenMark.size(), hiddenMark.size(), hiddenMark) == 0) {
        out.hidden = true;
        rest.resize(rest.size() - hiddenMark.size());
    }
    // A text that ends in a bracket still closes with its quote, so it is not taken for a state
    // here.
    if (!rest.empty() && rest.back() == ']') {
        const size_t open = rest.rfind(" [");
        if (open != std::string::npos) {
            out.state = rest.substr(open + 2, rest.size() - open - 3);
            rest.resize(open);
        }
    }
    if (rest.size() >= 3 && rest.compare(0, 2, " \"") == 0 && rest.back() == '"') out.text = rest.substr(2, rest.size() - 3);
    return true;
}

// The lines of a dump, each marked hidden when it or a view above it is.
std::vector<DumpLine> lines(const std::string& dump) {
    std::vector<DumpLine> all;
    // The hidden marks of the views from the tree's root down to the line last read, one for each
    // level.
    std::vector<bool> hiddenAt;
    std::istringstream in(dump);
    for (std::string text; std::getline(in, text);) {
        DumpLine l;
        if (!parse(text, l)) continue;
        // Each alert starts a tree of its own at depth 0.
        hiddenAt.resize(static_cast<size_t>(l.depth));
        // Cutting the marks to this line's depth drops its earlier siblings and their children, so
        // the last mark left is the parent's. That mark already includes the views above the
        // parent, and one look is enough.
        const bool above = !hiddenAt.empty() && hiddenAt.back();
        l.hidden = l.hidden || above;
        hiddenAt.push_back(l.hidden);
        all.push_back(l);
    }
    return all;
}

// Buttons and cells match by the end of the class name, so subclasses named in that way count too;
// switches and segmented controls must match exactly.
bool isControl(const std::string& cls) {
    auto endsWith = [&](const char* tail) {
        const std::string t = tail;
        return cls.size() >= t.size() && cls.compare(cls.size() - t.size(), t.size(), t) == 0;
    };
    return endsWith("Button") || endsWith("Cell") || cls == "SKSwitch" || cls == "SKSegmentedControl";
}

// The tap's own press line wins. Otherwise tag=12 becomes "tap-tag 12" and a text such as Buy
// becomes "tap Buy".
std::string pressLine(const ShellTourTap& tap) {
    if (!tap.press.empty()) return tap.press;
    if (tap.control.rfind("tag=", 0) == 0) return "tap-tag " + tap.control.substr(4);
    return "tap " + tap.control;
}

// Writes the script line by line and notes the alerts as they pass. Text goes out through line(),
// since that is where an awaited alert gets its dump and its answer; a line put straight into
// m_out escapes this.
class Writer {
public:
    explicit Writer(const std::vector<ShellTourScreen>& screens) {
        // The map points into the caller's vector, which must stay unchanged while the writer is
        // in use. Of two screens with one name the later is found.
        for (const ShellTourScreen& s : screens) m_byName[s.name] = &s;
    }

    // Opens the screen, makes each press, checks where it led and comes back before the next one.
    // A press that opens another screen visits it in the middle of this loop, so the chain of
    // opens must come to an end.
    void visit(const ShellTourScreen& s) {
        m_out << "# " << s.name << "\n";
        m_where = s.name + " (opening)";
        opened(s, true);
        bool closed = false;
        for (size_t i = 0; i < s.taps.size(); ++i) {
            const ShellTourTap& t = s.taps[i];
            // Opened again by its code after a press that left it for the game.
            if (closed) opened(s, false);
            closed = false;
            // Counted from 1: the second press of a screen named Mail is dumped to Mail-2.txt.
            const std::string outcome = s.name + "-" + std::to_string(i + 1);
            m_where = s.name + ": " + t.control + " (press " + std::to_string(i + 1) + ")";
            line("# " + s.name + ": " + t.control);
            line(pressLine(t));
            for (const std::string& l : t.then) line(l);
            line("dump " + outcome + ".txt");
            if (!t.opens.empty()) {
                const auto sub = m_byName.find(t.opens);
                if (sub != m_byName.end()) visit(*sub->second);
                // No such command: the run stops here and names the screen.
                else line("tour-lacks-the-screen " + t.opens);
                // The nested visit has set m_where to its own places; the back lines belong to
                // this press again.
                m_where = s.name + ": " + t.control + " (press " + std::to_string(i + 1) + ")";
            }
            for (const std::string& l : t.back) line(l);
            if (t.toGame) {
                gameIsBack(outcome);
                closed = true;
            } else {
                // Back on the screen: its title must show again before the next press is made.
                line("await " + s.title);
            }
            settled();
        }
        // The last press already left for the game, so there is no screen to go back from.
        if (closed) return;
        m_where = s.name + " (way back)";
        for (const std::string& l : s.wayBack) line(l);
        // A screen that another one opened has no open lines, and its way back ends on that screen
        // instead of in the game.
        if (!s.open.empty() && s.overGame) gameIsBack(s.name + "-back");
    }

    ShellTourPlan plan() const { return {m_out.str(), m_answers}; }
    // Sets its own place for alerts met before or after the screens. Empty lines of the text are
    // dropped, as line() writes nothing for them.
    void raw(const std::string& text) {
        m_where = "the lines around the tour";
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) line(l);
    }

private:
    // Each line of l (rows may join several); an alert awaited by its title and
    // message is dumped once it shows, and the next press is its answer.
    void line(const std::string& l) {
        std::istringstream in(l);
        for (std::string one; std::getline(in, one);) {
            m_out << one << "\n";
            std::string awaited;
            if (awaitsAlert(one, awaited)) {
                ShellTourAnswer a;
                a.dump = "alert-" + std::to_string(m_answers.size() + 1) + ".txt";
                a.awaited = awaited;
                a.where = m_where;
                m_out << "dump " << a.dump << "\n";
                m_answers.push_back(a);
                // Size after the push is the new answer's number from 1, so 0 can mean that no
                // answer waits. If a second alert is awaited before a tap, the first keeps an
                // empty button and is reported later.
                m_open = m_answers.size();
            } else if (one.rfind("tap ", 0) == 0 && m_open) {
                m_answers[m_open - 1].button = one.substr(4);
                m_open = 0;
            }
        }
    }
    // "await \"TITLE | MESSAGE...": the text after the quote.
    static bool awaitsAlert(const std::string& l, std::string& awaited) {
        // The separator tells an alert from a title: await "Mail | Sent" gives Mail | Sent, while
        // await "Mail" is an ordinary wait. The closing quote may be missing, which leaves a text
        // that is only the start of the message.
        const std::string head = "await \"";
        if (l.rfind(head, 0) != 0 || l.find(" | ") == std::string::npos) return false;
        awaited = l.substr(head.size());
        if (!awaited.empty() && awaited.back() == '"') awaited.pop_back();
        return true;
    }
    // Its controls are read the first time it opens.
    void opened(const ShellTourScreen& s, bool first) {
        for (const std::string& l : s.open) line(l);
        if (!s.open.empty() && s.overGame) {
            line("frames 1");
            line("expect-game native");
        }
        line("await " + s.title);
        for (const std::string& l : s.ready) line(l);
        // Gives the screen time to come to rest before its controls are dumped.
        line("frames 30");
        if (first) line("dump " + s.name + ".txt");
    }
    // No alert left up, nothing blocking the screen's input.
    void settled() {
        line("frames 20");
        line("expect-not SKAlertView");
        line("expect-not blocking");
    }
    // The game runs and draws again.
    void gameIsBack(const std::string& shot) {
        line("frames 30");
        line("expect-game running");
        line("game-shot " + shot + ".png");
    }

    std::map<std::string, const ShellTourScreen*> m_byName;
    std::ostringstream m_out;
    std::vector<ShellTourAnswer> m_answers;
    size_t m_open = 0;  // the answer waiting for its press, counted from 1
    std::string m_where;
};

} // namespace

ShellTourScreen tourScreen(const std::string& name, const std::string& root, const std::string& title,
                           std::vector<std::string> open) {
    ShellTourScreen s;
    s.name = name;
    s.root = root;
    s.title = title;
    s.open = std::move(open);
    return s;
}

// The base of the three tap builders: opens() and toGame() fill the same fields through it and add
// their own mark.
ShellTourTap stays(const std::string& control, std::vector<std::string> then, std::vector<std::string> back) {
    ShellTourTap t;
    t.control = control;
    t.then = std::move(then);
    t.back = std::move(back);
    return t;
}

ShellTourTap opens(const std::string& control, std::vector<std::string> then, const std::string& screen) {
    ShellTourTap t = stays(control, std::move(then));
    t.opens = screen;
    return t;
}

ShellTourTap toGame(const std::string& control, std::vector<std::string> then, std::vector<std::string> back) {
    ShellTourTap t = stays(control, std::move(then), std::move(back));
    t.toGame = true;
    return t;
}

std::string ShellTour::script(const std::vector<ShellTourScreen>& screens, const std::string& before,
                              const std::string& after) {
    return plan(screens, before, after).script;
}

ShellTourPlan ShellTour::plan(const std::vector<ShellTourScreen>& screens, const std::string& before,
                              const std::string& after) {
    // The writer keeps its alert count and waiting answer across all three parts, so an alert
    // dump's number is unique over the whole script.
    Writer w(screens);
    w.raw(before);
    // The screens no other one opens, in order; the others are toured where they open.
    std::set<std::string> opened;
    // Taps that open nothing add an empty name, which matches no named screen. An opened screen is
    // left out of the loop below and is visited once for each tap that opens it.
    for (const ShellTourScreen& s : screens)
        for (const ShellTourTap& t : s.taps) opened.insert(t.opens);
    for (const ShellTourScreen& s : screens)
        if (!opened.count(s.name)) w.visit(s);
    w.raw(after);
    return w.plan();
}

// Narrows the dump to the screen's lines, then keeps the shown, enabled controls and gives each
// the name a tap must use for it.
std::vector<ShellTourControl> ShellTour::controls(const std::string& dump, const std::string& root) {
    const std::vector<DumpLine> all = lines(dump);
    std::vector<ShellTourControl> found;
    // The screen's subtree: from its root's line to the next line no deeper.
    size_t from = 0, to = all.size();
    if (!root.empty()) {
        // Three forms of root: path:0/0/7 compares the path, tag=118 the tag, and anything else
        // the class. The first shown match is taken.
        const std::string path = root.rfind("path:", 0) == 0 ? root.substr(5) : std::string();
        const int tag = root.rfind("tag=", 0) == 0 ? std::atoi(root.c_str() + 4) : 0;
        const auto isRoot = [&](const DumpLine& l) {
            if (tag) return l.tag == tag;
            return path.empty() ? l.cls == root : l.path == path;
        };
        // Without a match from stays past the last line and no control is found.
        from = all.size();
        for (size_t i = 0; i < all.size(); ++i)
            if (isRoot(all[i]) && !all[i].hidden) {
                from = i;
                break;
            }
        // The dump lists children right after their parent, so the subtree ends at the first line
        // as shallow as the root.
        for (to = from + 1; to < all.size() && all[to].depth > all[from].depth; ++to) {
        }
    }
    for (size_t i = from; i < to && i < all.size(); ++i) {
        const DumpLine& l = all[i];
        // The whole window ends where the alerts' trees begin.
        if (root.empty() && l.path.rfind("alert", 0) == 0) break;
        if (l.hidden || !isControl(l.cls) || l.state.find("disabled") != std::string::npos) continue;
        // A row that holds a field or a switch is pressed through them.
        bool holds = false;
        for (size_t j = i + 1; j < all.size() && all[j].depth > l.depth; ++j)
            holds = holds || all[j].cls == "SKSwitch" || all[j].cls == "SKSegmentedControl" || all[j].cls == "SKTextField" ||
                    all[j].cls == "SKTextView";
        if (holds) continue;
        // The order of names is the tag, the view's own text, then the texts of its shown labels
        // joined by spaces, as in "Wood 20" for two labels.
        std::string name = l.tag ? "tag=" + std::to_string(l.tag) : l.text;
        if (name.empty())
            for (size_t j = i + 1; j < all.size() && all[j].depth > l.depth; ++j)
                if (!all[j].hidden && all[j].cls == "SKLabel" && !all[j].text.empty())
                    name += (name.empty() ? "" : " ") + all[j].text;
        // A switch is named by the row it sits in.
        int above = l.depth;
        const bool inRow = l.cls == "SKSwitch" || l.cls == "SKSegmentedControl";
        // Walks back up the dump. A line shallower than the last one kept is the next ancestor,
        // siblings are passed over, and the first ancestor with a text gives a name such as
        // Sound/SKSwitch.
        for (size_t j = i; inRow && name.empty() && j-- > from;)
            if (all[j].depth < above) {
                above = all[j].depth;
                if (!all[j].text.empty()) name = all[j].text + "/" + l.cls;
            }
        // A spacer row shows nothing to press; a bare button is named by its place.
        if (name.empty() && l.cls.find("Cell") != std::string::npos) continue;
        // The frame stands in for a name, as in SKButton(0,0,80,30), so moving such a button
        // changes the name its tap must carry.
        if (name.empty()) name = l.cls + "(" + l.frame + ")";
        found.push_back({name, l.line});
    }
    return found;
}

// A control counts as toured when a tap, notPressed or a way-back line has its exact name; a
// changed text or tag brings it up as missing.
std::vector<std::string> ShellTour::untoured(const ShellTourScreen& screen, const std::string& dump) {
    std::vector<std::string> missing;
    for (const ShellTourControl& c : controls(dump, screen.root)) {
        bool toured = screen.notPressed.count(c.name) > 0;
        for (const ShellTourTap& t : screen.taps) toured = toured || t.control == c.name;
        // The way back presses its control too.
        for (const std::string& l : screen.wayBack)
            toured = toured || l == "tap " + c.name || (c.name.rfind("tag=", 0) == 0 && l == "tap-tag " + c.name.substr(4));
        if (!toured) missing.push_back(c.name + "   (" + c.line + ")");
    }
    return missing;
}

// Reads the first shown alert and leaves later ones alone. Without one, buttons comes back empty
// and text keeps what it held.
bool ShellTour::alertIn(const std::string& dump, std::string& text, std::vector<std::string>& buttons) {
    const std::vector<DumpLine> all = lines(dump);
    buttons.clear();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].cls != "SKAlertView" || all[i].hidden) continue;
        text = all[i].text;
        for (size_t j = i + 1; j < all.size() && all[j].depth > all[i].depth; ++j)
            if (!all[j].hidden && isControl(all[j].cls) && !all[j].text.empty() &&
                all[j].state.find("disabled") == std::string::npos)
                buttons.push_back(all[j].text);
        return true;
    }
    return false;
}

// Works in three steps: each answer against its own dump, then the buttons seen against those
// pressed over the whole tour, then each dump for an alert that was not awaited.
std::vector<std::string> ShellTour::unansweredAlerts(const std::vector<ShellTourScreen>& screens,
                                                     const std::vector<ShellTourAnswer>& answers,
                                                     const std::map<std::string, std::string>& dumps) {
    std::vector<std::string> wrong;
    // What the answers of one awaited text showed and pressed, over the tour.
    struct Met {
        std::string text, where;
        std::vector<std::string> shown;
        std::set<std::string> pressed;
    };
    std::map<std::string, Met> byAwaited;
    // The map sorts by text; this keeps the order in which the tour met the alerts, for the
    // report.
    std::vector<std::string> order;
    for (const ShellTourAnswer& a : answers) {
        const auto dump = dumps.find(a.dump);
        std::string text;
        std::vector<std::string> buttons;
        if (dump == dumps.end() || !alertIn(dump->second, text, buttons)) {
            wrong.push_back("the alert \"" + a.awaited + "\" (" + a.where + ") is in no dump");
            continue;
        }
        const std::string named = "the alert \"" + text + "\" (" + a.where + ")";
        if (a.button.empty()) wrong.push_back(named + ": nothing is pressed after it");
        else if (std::find(buttons.begin(), buttons.end(), a.button) == buttons.end())
            wrong.push_back(named + ": \"" + a.button + "\" is pressed, which it does not show");
        // Answers that await the same text are taken together. If one meeting presses OK and
        // another Cancel, both buttons are covered and neither is reported.
        Met& m = byAwaited[a.awaited];
        if (m.text.empty()) {
            m.text = text;
            m.where = a.where;
            order.push_back(a.awaited);
        }
        for (const std::string& b : buttons)
            if (std::find(m.shown.begin(), m.shown.end(), b) == m.shown.end()) m.shown.push_back(b);
        m.pressed.insert(a.button);
    }
    // The alert is matched by a part of its text, the button by its whole text.
    const auto left = [&](const std::string& text, const std::string& button) {
        for (const ShellTourScreen& s : screens)
            for (const auto& [alert, b] : s.alertNotPressed)
                if (b == button && text.find(alert) != std::string::npos) return true;
        return false;
    };
    for (const std::string& awaited : order) {
        const Met& m = byAwaited[awaited];
        for (const std::string& b : m.shown)
            if (!m.pressed.count(b) && !left(m.text, b))
                wrong.push_back("the alert \"" + m.text + "\" (" + m.where + "): no row presses \"" + b + "\"");
    }
    // An alert up in any dump is one some row awaits.
    for (const auto& [file, dump] : dumps) {
        std::string text;
        std::vector<std::string> buttons;
        if (!alertIn(dump, text, buttons)) continue;
        bool awaited = false;
        // The awaited text may be only a part of what the alert shows, so it is searched for
        // within it.
        for (const ShellTourAnswer& a : answers) awaited = awaited || text.find(a.awaited) != std::string::npos;
        if (awaited) continue;
        std::string shown;
        for (const std::string& b : buttons) shown += (shown.empty() ? "" : ", ") + ("\"" + b + "\"");
        wrong.push_back("the alert \"" + text + "\" in " + file + ": no row awaits it (its buttons " + shown + ")");
    }
    return wrong;
}

bool ShellTour::hasLatin(const std::string& text) {
    // Addresses, "V" before a version, the game's "Qv", "PC" (the official
    // top-up note's own word), a file's name (the update's failure names it).
    static const std::regex allowed(
        R"((https?|file)://[^\s)）]+|\bV[0-9]+(\.[0-9]+)+|Qv|PC|“[^”]*”|\b[A-Za-z0-9_-]+\.[a-z0-9]{1,4}(?![.\w]))");
    // The allowed parts are cut out first, and a letter that remains decides. V1.2.11 goes as a
    // whole, but V1 has no dotted part, so its V stays and gives true.
    const std::string rest = std::regex_replace(text, allowed, " ");
    // In UTF-8 the bytes of a Chinese character lie above the ASCII range, so none is taken for a
    // letter.
    for (const char c : rest)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return false;
}

std::vector<std::string> ShellTour::latinInAlerts(const std::string& dump) {
    std::vector<std::string> found;
    // Hidden alerts are read here as well, unlike in alertIn().
    for (const DumpLine& l : lines(dump))
        if (l.cls == "SKAlertView" && hasLatin(l.text)) found.push_back(l.text);
    return found;
}

} // namespace tillora::test
