#pragma once
#include <string>

#include "Platform/shellkit/IClipboard.h"

namespace GEngine {

// The desktop's clipboard through SDL (needs SDL's video started: a window).
class SdlClipboard : public IClipboard {
public:
    std::string text() override;
    void setText(const std::string& utf8) override;
};

} // namespace GEngine
