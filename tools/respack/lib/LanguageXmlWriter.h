#pragma once
#include <string>
#include <utility>
#include <vector>

// Writes the text table "lanchs.xml": root "Language", one "Item" per text with
// its "id" and its text "dsp" (GBK, escaped as XML).
namespace respack {

std::string writeLanguageXml(const std::vector<std::pair<unsigned, std::string>>& items);

} // namespace respack
