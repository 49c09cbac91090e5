#pragma once
#include <string>

#include "FzCore/base/CPlistValue.h"

namespace GEngine {

// Writes CPlistValue trees as XML property lists that CPlistReader and the
// platform's own tools read back. Text must be UTF-8 made of characters XML can
// carry; anything else is refused with a message, never written half.
class CPlistWriter {
public:
    // The whole document (declaration, doctype, <plist>); false with getError()
    // when a string or key is not valid UTF-8, holds a character XML 1.0 cannot
    // carry, or a value has no type.
    bool toXml(const CPlistValue& value, std::string& out);
    // The document into path through writeFileAtomic, so a failed or killed
    // write leaves the old file. False with getError() when the value is refused
    // or the file cannot be written.
    bool writeToFile(const std::string& path, const CPlistValue& value, unsigned mode = 0644);

    const std::string& getError() const { return m_error; }

private:
    std::string m_error;
};

} // namespace GEngine
