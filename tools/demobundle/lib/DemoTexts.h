#pragma once
#include <utility>
#include <vector>

// The game's text table ("lanchs.xml") for the demo bundle: the texts of every
// screen, toast and reply the client shows so far, in Chinese (UTF-8 here; the
// bundle writes them as GBK). Texts with printf conversions take the arguments
// their callers pass.
namespace demobundle {

using TextTable = std::vector<std::pair<unsigned, const char*>>;
const TextTable& gameTexts();
// The text of an id, or null.
const char* gameText(unsigned id);

} // namespace demobundle
