#pragma once

namespace GEngine {

class CView;
struct tag_base_animal_info;

// Small view helpers the breeding screen's parts share.
namespace breedviews {

// The colour badge of a kind as the atlas draws it (0: the kind has none).
int badgeTexture(const tag_base_animal_info& kind);
// The badge view showing it, hidden for a kind without one.
void showBadge(CView* badge, const tag_base_animal_info& kind);

// Puts child at (x, y) of parent (pixels from the top left) and adds it; a child
// that is not touchable lets touches through to what lies under it.
void placeAt(CView* parent, CView* child, int x, int y, bool touchable = false);

// A picture view of that size (texture -1: none yet), opaque.
CView* makePicture(int width, int height, int texture = -1);

} // namespace breedviews

} // namespace GEngine
