#pragma once
#include <utility>
#include <vector>

namespace respack {
class BundleWriter;
class TextPainter;
} // namespace respack

// The pictures of the small dialogs (the advert's link and close buttons, the
// leave-game dialog's two buttons) and the texts of the breed-error, energy,
// gift, sell-all and notice dialogs.
namespace demobundle {

// Adds the pictures to the bundle's package "ui".
void addNoticePictures(respack::BundleWriter& out, const respack::TextPainter& text);
// Appends the texts to the game's table.
void addNoticeTexts(std::vector<std::pair<unsigned, const char*>>& texts);

} // namespace demobundle
