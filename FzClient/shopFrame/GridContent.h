#pragma once
#include <cstdint>
#include <string>

namespace GEngine {

// What one cell of a goods grid shows (RanchGridCell::setGridCellContent), made
// afresh for every cell.
struct GridContent {
    int textureId = 0;       // the goods' picture; -1 shows the empty picture
    int badgeTextureId = 0;  // grade badge, 0 for none
    std::string caption;     // the caption line over the picture's lower edge
    std::string value;       // price or owned count
    std::string extra;       // the blue line at the picture's top
    uint8_t gold = 1;        // currency icon: 1 gold, 0 QvB
    uint8_t valid = 0;       // 0 hides the whole cell
    uint8_t highlight = 0;   // value text blue instead of black
    int mark = 0;            // 2 and 1: the two corner marks of the sale state; 0 none
    int discount = 0;        // non-zero: the discount mark (when there is no state mark)
};

} // namespace GEngine
