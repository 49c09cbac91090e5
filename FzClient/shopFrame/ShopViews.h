#pragma once

namespace GEngine {

class CMaskView;
class RanchGridCell;
class CView;
class SpinFrame;

// Where the shop's parts are found again by their view ids: reply handlers and
// the panels hold no pointer to the shop across a release of the game lock.
// Under the game lock.
namespace shopviews {

// View ids of the shop's two halves inside the shop screen.
constexpr int kItemFrameId = 301;
constexpr int kItemStateId = 302;

// The screen of that view id under the content layer, or null; never makes one.
CView* contentScreen(int screenId);
// Whether that screen is the top frame of the frame stack.
bool screenOnTop(int screenId);
// The shop screen under the content layer, or null; never makes one.
CView* shopScreen();
// The view of that id inside the shop screen, or null.
CView* shopPart(int viewId);
// Whether the shop is the top frame of the frame stack.
bool shopOnTop();

// The two halves of a goods screen placed in its panel below the title bar: the
// browser (view id 301) at the left, the detail panel (302) right of it.
void placeHalves(CView* panel, CView* browser, CView* detail);
// The goods grids' parts (shop and store): the selection mask over the cell's
// picture, and the footer row of that size with the page spinner at its bottom centre.
CMaskView* placeGridMask(CMaskView* proposed, CView* cell);
void placeGridFooter(CView* row, SpinFrame* spinner, int width, int height);
// The goods cell (RanchGridCell of those parts) inside a grid's cell view, made on
// first use, sized like it and centred in it.
RanchGridCell* goodsCellIn(CView* cell, int parts);
// A page or position asked for as the grids take it: beyond an int is beyond any
// list.
int gridIndex(unsigned asked);

} // namespace shopviews

} // namespace GEngine
