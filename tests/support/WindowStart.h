#pragma once
#include <string>
#include <vector>

#include "tests/support/DemoRun.h"

namespace GEngine {
class SdlWindowHost;
} // namespace GEngine

namespace tillora::test {

class Xvfb;

// The start of a case that drives the program's own SDL window: the virtual
// display started, SDL pointed at it (DISPLAY; with typedText also a UTF-8
// locale, the one SDL decodes typed text by), the keysyms bound (see
// bindKeysyms), and a 480 x 320 window of that title opened. The host is kept
// to the end of the program, as the client keeps its window; id is the window
// as xdotool names it. False with the reason in error.
bool openShellWindow(Xvfb& x, const std::string& title, GEngine::SdlWindowHost*& host, std::string& id,
                     std::string& error, bool typedText = true, const std::vector<unsigned long>& keysyms = {});

// The start of a windowed run of the whole client: the virtual display
// started, the run started on it with these options and edits, and its
// "Tillora" window found once mapped (a minute at most). False with the reason
// (and the run's output) in error.
bool startWindowedRun(Xvfb& x, DemoRun& run, const std::vector<std::string>& options, unsigned long& window,
                      std::string& error, const std::vector<DemoRun::Edit>& edits = {});

// Its end: the window closed as the player closes it, and the run ended with
// status 0 within 30 s. False with the reason (and the run's output) in error.
bool closeWindowedRun(Xvfb& x, DemoRun& run, unsigned long window, std::string& error);

} // namespace tillora::test
