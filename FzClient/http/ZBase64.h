#pragma once
#include <string>

namespace GEngine {

// Base64 with the standard alphabet and "=" padding, no line breaks.
class ZBase64 {
public:
    // Encodes length bytes into out (emptied first); returns 1.
    static int Encode(const unsigned char* data, unsigned long length, std::string& out);
};

} // namespace GEngine
