/*
 * Brings up the virtual display and a window on it, either the program's own SDL window in this
 * process or that of a whole client run, and ends such a run again. Each step depends on the one
 * before, so the first failure returns with its reason in error. The window number that
 * startWindowedRun finds is what closeWindowedRun needs later.
 */
#include "tests/support/WindowStart.h"

#include <chrono>
#include <cstdlib>

#include "Platform/gl/SdlWindowHost.h"
#include "tests/support/XInput.h"
#include "tests/support/Xvfb.h"

namespace tillora::test {

bool openShellWindow(Xvfb& x, const std::string& title, GEngine::SdlWindowHost*& host, std::string& id,
                     std::string& error, bool typedText, const std::vector<unsigned long>& keysyms) {
    if (!x.start(&error)) return false;
    // Has to be in the environment before the host opens its window, and replaces a value already
    // there.
    setenv("DISPLAY", x.display().c_str(), 1);
    if (typedText) setenv("LC_ALL", "C.UTF-8", 1);
    if (!keysyms.empty() && !bindKeysyms(x.display(), keysyms)) {
        error = "the keysyms could not be bound on " + x.display();
        return false;
    }
    // Never destroyed: SDL is not taken down while the program runs.
    static auto* kept = new std::vector<GEngine::SdlWindowHost*>();
    // The list owns the host, also when open() fails below, so callers must not delete it.
    host = kept->emplace_back(new GEngine::SdlWindowHost());
    if (!host->open(480, 320, title, &error)) return false;
    id = std::to_string(host->nativeWindowId());
    return true;
}

bool startWindowedRun(Xvfb& x, DemoRun& run, const std::vector<std::string>& options, unsigned long& window,
                      std::string& error, const std::vector<DemoRun::Edit>& edits) {
    if (!x.start(&error)) return false;
    // Here the display goes to the run alone; this process's own DISPLAY stays as it is.
    if (!run.start(options, {"DISPLAY=" + x.display()}, edits)) {
        error = "the run did not start\n" + run.output();
        return false;
    }
    if (!x.findWindow("^Tillora$", window, std::chrono::seconds(60))) {
        error = "no Tillora window\n" + run.output();
        return false;
    }
    return true;
}

bool closeWindowedRun(Xvfb& x, DemoRun& run, unsigned long window, std::string& error) {
    if (!x.closeWindow(window)) {
        error = "the window did not close\n" + run.output();
        return false;
    }
    int status = -1;
    if (!run.wait(std::chrono::seconds(30), status)) {
        error = "the run did not end\n" + run.output();
        return false;
    }
    // A run that ends in time still fails the case if its exit status is not 0.
    if (status != 0) {
        error = "the run ended with " + std::to_string(status) + "\n" + run.output();
        return false;
    }
    return true;
}

} // namespace tillora::test
