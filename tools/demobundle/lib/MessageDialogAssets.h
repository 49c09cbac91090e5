#pragma once
#include <utility>
#include <vector>

namespace demobundle {

class DemoPainter;

// The pictures and texts of the info centre's dialogs: the match sign-up and
// its message box, the message detail, the weather panel, the avatar picker and
// the medals.
void addMessageDialogPictures(DemoPainter& p);
// Appends to the game's text table (the demo bundle's TextTable).
void addMessageDialogTexts(std::vector<std::pair<unsigned, const char*>>& texts);

} // namespace demobundle
