#pragma once
#include <functional>
#include <map>
#include <string>

namespace GEngine {

class SKDriver;

// Runs the driver's commands from a text, one a line ('#' starts a comment):
//   frames N            tap TEXT            tap-tag N           tap-path P
//   tap-at X Y          (a point of the window, in points)
//   type TEXT           preedit TEXT        key NAME            paste TEXT
//   wheel TEXT DY       drag TEXT DY        expect TEXT         expect-not TEXT
//   dump FILE           shot FILE
// "expect" looks for TEXT in the dump. The taps fail when another view covers
// the view's centre (tap-at presses a point whatever is there). Files are taken
// from the output folder.
// The first failing line stops the run.
class SKScript {
public:
    struct Result {
        bool ok = true;
        int line = 0;  // the failing line, 1-based
        std::string error;
    };

    SKScript(SKDriver& driver, const std::string& outputDir) : m_driver(driver), m_outputDir(outputDir) {}
    // A command of the program's own: false with the reason in error.
    using Command = std::function<bool(const std::string& rest, std::string& error)>;
    void addCommand(const std::string& verb, Command command) { m_extra[verb] = std::move(command); }
    // The output folder's path for a file name of the script.
    std::string output(const std::string& name) const;

    Result run(const std::string& text);
    Result runFile(const std::string& path);

private:
    bool command(const std::string& verb, const std::string& rest, std::string& error);

    SKDriver& m_driver;
    std::string m_outputDir;
    std::map<std::string, Command> m_extra;
};

} // namespace GEngine
