#pragma once
#include "tools/demobundle/lib/DemoTexts.h"

namespace demobundle {

class DemoPainter;

// The pictures and texts of the friends screen, its request table, the
// find-friend dialog and the ranking window.
void addFriendPictures(DemoPainter& p);
void addFriendTexts(TextTable& texts);

} // namespace demobundle
