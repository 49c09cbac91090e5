#pragma once
#include <atomic>

namespace GEngine {

// The code the client's frame hands back to the shell: 0 goes on; 1 and 20 leave
// the game; other codes open a native screen. Set from any thread (reply
// handlers on HTTP workers, dialogs on the frame thread), read by the frame.
class ExitCode {
public:
    static std::atomic<int> s_RetCode;
};

} // namespace GEngine
