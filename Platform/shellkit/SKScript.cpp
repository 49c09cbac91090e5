/*
 * Runs a text of commands against the driver, one line at a time. The run splits each line into a
 * verb and the rest; the dispatcher checks the rest, calls the driver and answers true or false
 * with a reason. The first false ends the run and comes back with its line number. Verbs that are
 * not built in go to the commands added by the program. Files written by dump and shot are placed
 * through the output folder.
 */
#include "Platform/shellkit/SKScript.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKView.h"

namespace GEngine {

namespace {

// The whole text must be one decimal number within lo..hi: strtol stops at the first character it
// cannot use, so "12x" leaves end on the x and is refused. An overflow shows only in errno, which
// is why it is cleared first. On failure out keeps its old value.
bool integer(const std::string& text, long lo, long hi, long& out) {
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || errno || n < lo || n > hi) return false;
    out = n;
    return true;
}

// "TEXT DY": the number after the last space.
bool textAndNumber(const std::string& rest, std::string& text, double& number) {
    // Splitting at the last space lets the text hold spaces itself: "Save As -3" gives "Save As"
    // and -3.
    const size_t space = rest.rfind(' ');
    if (space == std::string::npos) return false;
    text = rest.substr(0, space);
    char* end = nullptr;
    const std::string n = rest.substr(space + 1);
    number = std::strtod(n.c_str(), &end);
    // A word without digits, trailing characters such as "2x" or an empty text fail here, after
    // text and number have already been written, so callers use them only on true.
    return !n.empty() && !*end && !text.empty();
}

} // namespace

std::string SKScript::output(const std::string& name) const {
    std::filesystem::path p(name);
    // An absolute name, or any name when no output folder is set, is used as it stands.
    if (p.is_relative() && !m_outputDir.empty()) p = std::filesystem::path(m_outputDir) / p;
    // With an error code create_directories does not throw; for dump, a folder that could not be
    // made shows up when the file fails to open.
    std::error_code ec;
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    return p.string();
}

bool SKScript::command(const std::string& verb, const std::string& rest, std::string& error) {
    long n = 0;
    if (verb == "frames") {
        // The comma sets the error and then yields false, the pattern used for the failures below.
        if (!integer(rest, 0, 100000, n)) return error = "frames wants a count up to 100000", false;
        m_driver.frames(static_cast<int>(n));
        return true;
    }
    if (verb == "tap") return m_driver.tapText(rest) || (error = m_driver.error(), false);
    if (verb == "tap-tag") {
        if (!integer(rest, -2147483647L, 2147483647L, n)) return error = "tap-tag wants a number", false;
        return m_driver.tapTag(static_cast<int>(n)) || (error = m_driver.error(), false);
    }
    if (verb == "tap-path") return m_driver.tapPath(rest) || (error = m_driver.error(), false);
    if (verb == "tap-at") {
        std::istringstream in(rest);
        double x = 0, y = 0;
        std::string extra;
        // The second read succeeds only when a third word exists, so "10 20 30" is refused as well
        // as "10".
        if (!(in >> x >> y) || (in >> extra)) return error = "tap-at wants two numbers", false;
        return m_driver.tapAt(x, y) || (error = m_driver.error(), false);
    }
    // type, preedit and paste have no result to check here, so they count as done.
    if (verb == "type") return m_driver.type(rest), true;
    if (verb == "preedit") return m_driver.preedit(rest), true;
    if (verb == "key") return m_driver.key(rest) || (error = m_driver.error(), false);
    if (verb == "paste") return m_driver.paste(rest), true;
    if (verb == "wheel" || verb == "drag") {
        std::string text;
        double amount = 0;
        if (!textAndNumber(rest, text, amount)) return error = verb + " wants a text and a number", false;
        SKView* v = m_driver.findText(text);
        if (!v) return error = "no shown view with the text \"" + text + "\"", false;
        const bool done = verb == "wheel" ? m_driver.wheel(v, amount) : m_driver.drag(v, amount);
        return done || (error = m_driver.error(), false);
    }
    if (verb == "expect" || verb == "expect-not") {
        const bool found = m_driver.dump().find(rest) != std::string::npos;
        // One test serves both verbs: found must be true for expect and false for expect-not.
        if (found == (verb == "expect")) return true;
        error = verb == "expect" ? "the views do not show \"" + rest + "\"" : "the views show \"" + rest + "\"";
        return false;
    }
    if (verb == "dump") {
        const std::string text = m_driver.dump();
        if (rest == "-") {
            std::fwrite(text.data(), 1, text.size(), stdout);
            return true;
        }
        std::ofstream out(output(rest), std::ios::binary | std::ios::trunc);
        out << text;
        return out.good() || (error = "cannot write " + rest, false);
    }
    if (verb == "shot") return m_driver.png(output(rest)) || (error = m_driver.error(), false);
    // Looked up last, so an added command with the name of a built-in one is never reached.
    if (auto it = m_extra.find(verb); it != m_extra.end()) return it->second(rest, error);
    error = "unknown command \"" + verb + "\"";
    return false;
}

SKScript::Result SKScript::run(const std::string& text) {
    Result result;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // getline leaves the \r of a Windows line ending, which would otherwise become part of the
        // argument.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        line = line.substr(start);
        const size_t space = line.find(' ');
        // Without a space this takes the whole line as the verb. Only one space is removed after
        // the verb, so further and trailing spaces stay in the argument.
        const std::string verb = line.substr(0, space);
        const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
        std::string error;
        if (!command(verb, rest, error)) {
            result.ok = false;
            result.line = number;
            result.error = error;
            return result;
        }
    }
    return result;
}

SKScript::Result SKScript::runFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Result{false, 0, "cannot read " + path};
    std::ostringstream text;
    text << in.rdbuf();
    return run(text.str());
}

} // namespace GEngine
