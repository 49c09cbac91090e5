#pragma once
#include <string>

namespace GEngine {

// The system clipboard's text (UTF-8).
class IClipboard {
public:
    virtual ~IClipboard() = default;
    virtual std::string text() = 0;
    virtual void setText(const std::string& utf8) = 0;
};

} // namespace GEngine
