// "size-height-map.xml" comes with the bundle the resource update replaces: any
// bytes leave every line height positive, changed only by the map's elements.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FzCore/ui/TTFBitmap.h"
#include "fuzz/FuzzSeeds.h"
#include "fuzz/FuzzTempFolder.h"

using namespace GEngine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const tillora::fuzz::FuzzTempFolder folder;
    const std::string path = folder.write("size-height-map.xml", data, size);
    // A file that cannot be written says nothing about the reader, so the run is skipped, not
    // trapped.
    if (path.empty()) return 0;
    // The heights are static and outlive a call. Without this reset, a change made by one input
    // would be blamed on the next.
    TTFBitmap::FONT_10_HEIGHT = 13;
    TTFBitmap::FONT_11_HEIGHT = 15;
    TTFBitmap::FONT_12_HEIGHT = 16;
    TTFBitmap::loadPlatformFontSizeAndFontHeightMap(path.c_str());
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (int height : {TTFBitmap::FONT_10_HEIGHT, TTFBitmap::FONT_11_HEIGHT, TTFBitmap::FONT_12_HEIGHT}) {
        if (height <= 0) __builtin_trap();
    }
    // Only the map's own elements change them.
    const bool defaults = TTFBitmap::FONT_10_HEIGHT == 13 && TTFBitmap::FONT_11_HEIGHT == 15 &&
                          TTFBitmap::FONT_12_HEIGHT == 16;
    // The check works one way only: a changed height needs the element's name somewhere in the raw
    // bytes. A map that sets 13, 15 and 16 again counts as unchanged.
    if (!defaults && text.find("size-height-map") == std::string::npos) __builtin_trap();
    return 0;
}

extern "C" void TilloraFuzzSeeds(std::vector<std::string>* out) {
    out->push_back("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map>\n"
                   "  <size-height-map size=\"10\" height=\"14\"/>\n"
                   "  <size-height-map size=\"11\" height=\"17\"/>\n"
                   "  <size-height-map size=\"12\" height=\"18\"/>\n"
                   "  <size-height-map size=\"14\" height=\"20\"/>\n"
                   "</map>\n");
    // Elements with a zero, missing or negative height and with a size that is no number; storing
    // the 0 or the -3 as it stands would trip the check for positive heights.
    out->push_back("<map><size-height-map size=\"12\" height=\"0\"/><size-height-map size=\"10\"/>"
                   "<size-height-map size=\"11\" height=\"-3\"/><size-height-map size=\"x\" height=\"9\"/></map>");
    // The height is one more than a 32-bit int can hold, and would be negative if it wrapped.
    out->push_back("<map><size-height-map size=\"+11\" height=\"2147483648\"/></map>");
    // Cut inside the element's name, so the full name is not in the text and any change of a
    // height traps.
    out->push_back("<map><size-height");
}
