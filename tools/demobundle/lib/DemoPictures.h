#pragma once
#include <string>

namespace respack {
class BundleWriter;
class TextPainter;
} // namespace respack

// The demo bundle's pictures of the screens: the heads-up display of the ranch,
// the buttons and panels of every control, the welcome and news screens, the
// common views (waiting, toast, message box), the icons over the animals and
// their rings, the reward animations, avatars and the pictures of the catalogue.
// Drawn here in code; labels are Chinese, set in the given font.
namespace demobundle {

// Adds every picture to the bundle's package "ui".
void addPictures(respack::BundleWriter& out, const respack::TextPainter& text);

} // namespace demobundle
