#pragma once
#include <utility>
#include <vector>

namespace demobundle {

class DemoPainter;

// The pictures and texts of the friends screen, its request table, the
// find-friend dialog and the ranking window.
void addFriendPictures(DemoPainter& p);
// Appends to the game's text table (the demo bundle's TextTable).
void addFriendTexts(std::vector<std::pair<unsigned, const char*>>& texts);

} // namespace demobundle
