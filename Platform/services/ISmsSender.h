#pragma once
#include <string>

namespace GEngine {

// The device's message service.
class ISmsSender {
public:
    virtual ~ISmsSender() = default;
    // Sends text (UTF-8) to number; true when the message was handed over.
    virtual bool sendMessage(const std::string& number, const std::string& text) = 0;
};

} // namespace GEngine
