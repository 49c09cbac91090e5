#pragma once
#include <string>

namespace respack {

// Escapes a text for an XML attribute or element; bytes above 0x7F (GBK) pass as
// they are.
std::string xmlEscape(const std::string& text);

} // namespace respack
