#pragma once
#include <utility>
#include <vector>

namespace respack {
class BundleWriter;
class TextPainter;
} // namespace respack

// The lottery screen's pictures (the wheel with its six slots, the pointer,
// the spin and stop buttons, the prize rows and their colour marks, the
// refresh and rules buttons, the board) and its texts.
namespace demobundle {

// Adds the pictures to the bundle's package "ui".
void addLotteryPictures(respack::BundleWriter& out, const respack::TextPainter& text);
// Appends the texts to the game's table.
void addLotteryTexts(std::vector<std::pair<unsigned, const char*>>& texts);

} // namespace demobundle
