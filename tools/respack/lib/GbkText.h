#pragma once
#include <string>

namespace respack {

// The GBK bytes of a UTF-8 text (code page 936, through iconv); false, with out
// emptied, when the text is not UTF-8 or holds a character GBK lacks.
bool utf8ToGbkText(const std::string& utf8, std::string& out);

} // namespace respack
