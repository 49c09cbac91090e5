#pragma once
#include <utility>
#include <vector>

#include <cstdint>
#include <string>

namespace respack {
class BundleWriter;
class Canvas;
class TextPainter;
} // namespace respack

// The shop's part of the demo bundle: its board and title, the four tabs, the
// purchase, preview and top-up buttons, the preview's return button, the grade
// badges of grade 7 and 10 and the sale marks; and the texts of its counts,
// refusals and toasts. The badges of grades 1 to 6 are the lottery's colour marks
// (LotteryAssets).
// The selection mask (8096), the empty goods picture (19999) and the animal
// facts (53085 to 53091) are the atlas's (AtlasAssets), which shows them too.
// Drawn in code, labels in Chinese in the given font.
namespace demobundle {

// Adds the shop's pictures to the package "ui".
void addShopPictures(respack::BundleWriter& out, const respack::TextPainter& text);
// The shop's button look (a flat rounded plate with its label) and a tab of its
// strip, for the screens that share the look (the store).
respack::Canvas shopPlate(const respack::TextPainter& text, int w, int h, uint32_t colour, const std::string& label);
respack::Canvas shopTab(const respack::TextPainter& text, uint32_t colour, const std::string& label, bool active);
// Appends the shop's texts to the game's text table (id, UTF-8 text).
void addShopTexts(std::vector<std::pair<unsigned, const char*>>& table);

} // namespace demobundle
