#pragma once
#include <string>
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
// The guide script "guide.xml": phase 1 taps an animal, goes back from its
// close-up and harvests; phase 2 feeds. Every step's last act is the one whose
// reply the server raises the phase on. Step types are 0 and 1 only.
std::string guideXml();
// Appends the guide's texts to the text table.
void addGuideTexts(std::vector<std::pair<unsigned, const char*>>& table);

} // namespace demobundle
