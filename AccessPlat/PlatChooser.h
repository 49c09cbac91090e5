#pragma once
#include <string>

#include "Platform/services/IDeviceInfo.h"

namespace GEngine {

class PlatCenter;

// What the platform chooser over the login screen shows and does, without its
// drawing: one row per platform of the centre's list and a last row "返回".
// On a tablet the store platform (10002) is not offered: its first entry is
// taken out of the centre's own list, so the next writePlatInfo saves the list
// without it.
class PlatChooser {
public:
    static constexpr const char* kBackText = "返回";

    struct Geometry {
        int rowWidth;
        int rowHeight;
        int extraHeight;  // table height beyond the rows
    };
    struct Rect {
        int x, y, width, height;
    };

    PlatChooser(PlatCenter& center, e_device_idiom idiom);

    int rowCount() const;
    bool isBackRow(int row) const { return row == rowCount() - 1; }
    // The row's text; empty for a row that does not exist.
    std::string rowText(int row) const;
    // A platform row sets the centre's platform type and default to it and saves
    // the list: true then (the login screen then shows that platform). The back
    // row and rows that do not exist change nothing: false. The chooser closes
    // after either.
    bool select(int row);

    Geometry geometry() const;
    // The table centred on a screen with these long and short sides.
    Rect tableRect(int longSide, int shortSide) const;

private:
    PlatCenter& m_center;
    e_device_idiom m_idiom;
};

} // namespace GEngine
