#pragma once
#include <utility>
#include <vector>

namespace respack {
class BundleWriter;
class TextPainter;
} // namespace respack

// The store's part of the demo bundle: its title, the products tab, the hatch,
// sell, use, give and sell-all buttons; and the texts of its lines,
// refusals, boxes and replies. The board, the other tabs and the shop button are
// the shop's (ShopAssets), whose look the store shares; the take-down button is
// the common cancel button; the compose button is the atlas's (AtlasAssets).
namespace demobundle {

// Adds the store's pictures to the package "ui".
void addStorePictures(respack::BundleWriter& out, const respack::TextPainter& text);
// Appends the store's texts to the game's text table (id, UTF-8 text).
void addStoreTexts(std::vector<std::pair<unsigned, const char*>>& table);

} // namespace demobundle
