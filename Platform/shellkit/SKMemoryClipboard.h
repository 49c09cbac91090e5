#pragma once
#include <string>

#include "Platform/shellkit/IClipboard.h"

namespace GEngine {

// A clipboard of the process alone: headless runs and tests.
class SKMemoryClipboard : public IClipboard {
public:
    std::string text() override { return m_text; }
    void setText(const std::string& utf8) override { m_text = utf8; }

private:
    std::string m_text;
};

} // namespace GEngine
