#pragma once
#include <cstdint>
#include <string>

#include "FzCore/base/CPlistValue.h"

namespace GEngine {

// Reads XML property lists (<plist><dict>...</dict></plist>) into CPlistValue trees.
// Damaged, oversized or too deeply nested input is refused with a message, never
// half-read.
class CPlistReader {
public:
    // Largest file read (property lists of this program are small).
    static constexpr uint64_t kMaxFileBytes = 4u << 20;
    // Deepest nesting of values accepted (the top value is at depth 1).
    static constexpr int kMaxDepth = 128;

    // Parses the text; on failure returns false, leaves out as PLIST_NONE and tells why.
    bool readText(const std::string& xml, CPlistValue& out);
    bool readFile(const std::string& path, CPlistValue& out);

    // A dictionary from the file, or false when the file is missing, damaged or its
    // top value is not a dictionary.
    bool dictionaryWithContentsOfFile(const std::string& path, CPlistValue& out);

    const std::string& getError() const { return m_error; }

private:
    std::string m_error;
};

} // namespace GEngine
