#pragma once
#include <utility>
#include <vector>

namespace respack {
class BundleWriter;
class TextPainter;
} // namespace respack

// The demo bundle's pictures and texts of the collection atlas, its tasks, the
// variation list and compound: boards, buttons, the placeholder of a kind not
// collected yet, the selection mark, and the screens' Chinese texts.
namespace demobundle {

// Adds the pictures to the bundle's package "ui".
void addAtlasPictures(respack::BundleWriter& out, const respack::TextPainter& text);
// Appends the texts (id, UTF-8) to the game's text table.
void addAtlasTexts(std::vector<std::pair<unsigned, const char*>>& texts);

} // namespace demobundle
