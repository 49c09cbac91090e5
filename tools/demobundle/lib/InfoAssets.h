#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace respack {
class Canvas;
}

// The demo bundle's pictures and texts of the info centre: its titles, the
// message tabs, the menu's and the info form's buttons and the sex icons.
namespace demobundle {

// What the bundle's painter lends: adding a picture, its glossy button, its
// wooden title bar with a label.
struct InfoPainter {
    std::function<void(int id, const respack::Canvas& picture)> add;
    std::function<respack::Canvas(int w, int h, uint32_t colour, const std::string& text)> button;
    std::function<respack::Canvas(int w, int h, const std::string& title)> titleBar;
};

void addInfoPictures(const InfoPainter& p);
// Appends the centre's texts to the game's text table (id, UTF-8 text).
void addInfoTexts(std::vector<std::pair<unsigned, const char*>>& table);

} // namespace demobundle
