#pragma once
#include <utility>
#include <vector>

namespace respack {
class BundleWriter;
class TextPainter;
} // namespace respack

// The newcomer guide's pictures (the four arrows, the tip bubble, the register
// button and the trial-over menu) and texts (the phase box, the registration box).
namespace demobundle {

// Adds the guide's pictures to the package "ui".
void addGuidePictures(respack::BundleWriter& out, const respack::TextPainter& text);
// Appends the guide's texts to the text table.
void addGuideTexts(std::vector<std::pair<unsigned, const char*>>& table);

} // namespace demobundle
