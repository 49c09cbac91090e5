#pragma once
#include <string>

#include "FzClient/protocol/GoodsActionDelegate.h"

namespace GEngine {

// The day gift's reply: the status bar is refreshed and a toast tells the
// experience, gold and premium currency won, with the server's text.
class TaskButtonDelegate : public GoodsActionDelegate {
public:
    static constexpr int kPrefixText = 51051;
    void didDayGift(unsigned int exp, unsigned int gold, unsigned int qvB, std::string& text) override;
    // The toast's text.
    static std::string dayGiftText(unsigned int exp, unsigned int gold, unsigned int qvB, const std::string& text);
};

} // namespace GEngine
