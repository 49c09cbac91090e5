#pragma once
#include <utility>
#include <vector>

namespace respack {
class BundleWriter;
class TextPainter;
} // namespace respack

// The breeding screen's share of the demo bundle: its pictures (the screen's
// panel, the energy, mode and to-maximum buttons, the grade frame, the
// odds bar's remainder icon) drawn in code, and its texts in Chinese (UTF-8
// here, with the conversions their callers fill in).
namespace demobundle {

// Adds the pictures to the bundle's package "ui".
void addBreedPictures(respack::BundleWriter& out, const respack::TextPainter& text);

// Appends the texts to the game's table; an id the table has already keeps its
// text there.
void addBreedTexts(std::vector<std::pair<unsigned, const char*>>& table);

} // namespace demobundle
