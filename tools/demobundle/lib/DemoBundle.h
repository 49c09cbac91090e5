#pragma once
#include <string>

namespace respack {
class BundleWriter;
}

// The demo bundle: every resource the game reads, generated from the code of
// this folder: the configuration pack, the picture and mesh packages, the font
// data, the tables and the server selection file.
namespace demobundle {

struct DemoBundleOptions {
    // The TrueType font for the bitmap fonts and the labels of the pictures.
    std::string fontPath;
    int faceIndex = 0;
    // Leave the bitmap fonts out (tests that do not draw text).
    bool withFonts = true;
};

// Fills out with the whole bundle; false with the reason on the first failure.
bool buildDemoBundle(const DemoBundleOptions& options, respack::BundleWriter& out, std::string* error);

// Builds it and writes it below folder.
bool writeDemoBundle(const DemoBundleOptions& options, const std::string& folder, std::string* error);

} // namespace demobundle
