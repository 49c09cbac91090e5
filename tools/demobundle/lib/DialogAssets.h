#pragma once
#include <utility>
#include <vector>

namespace demobundle {

class DemoPainter;

// The pictures and texts of the ranch dialogs: trough feeding, expansion and
// clear tracks (the shortfall and top-up boxes are the message box's).
void addDialogPictures(DemoPainter& p);
// Appends to the game's text table (the demo bundle's TextTable).
void addDialogTexts(std::vector<std::pair<unsigned, const char*>>& texts);

} // namespace demobundle
