#pragma once
#include <string>

namespace GEngine {

// The compound dialog's state: the page (from 1; recipe page - 1 of the open
// list is shown), the number of open recipes and what the shown recipe makes.
struct CompoundDialogInfo {
    unsigned page = 1;
    int count = 0;
    unsigned resultIcon = 0;    // 0: none
    unsigned resultColour = 0;  // 0: none
    std::string resultText;
};

} // namespace GEngine
