#pragma once
#include <string>

namespace GEngine {

class IAnmInvoker;

// One queued reward animation: which sprite animation, the amounts its counters
// show, the toast text (GBK) and how long the next one waits after it ends.
struct SAnmateInfo {
    int animId = 0;
    int gold = 0;
    // In tenths.
    int exp = 0;
    int exp1 = 0;
    std::string text;
    int ms = 3000;
    // Owned by the queue.
    IAnmInvoker* invoker = nullptr;
};

} // namespace GEngine
