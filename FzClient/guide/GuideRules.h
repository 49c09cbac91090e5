#pragma once
#include <cstdint>

namespace GEngine {

// The newcomer guide's placement and text rules, free of views so that they can
// be checked as tables.
namespace guiderules {

// Where the arrow and the tip go for one target, in pixels with y from the top.
struct ArrowTip {
    int direction = 0;   // 0 above the target, 1 below, 2 to its left, 3 to its right
    int placement = 0;   // 0..3: where the tip sits by the arrow
    int arrowX = 0;
    int arrowY = 0;
    int arrowTexture = 0;
    int tipX = 0;
    int tipY = 0;
};

constexpr int kArrowSize = 32;
constexpr int kTipWidth = 200;
constexpr int kTipHeight = 60;
// The tip is kept inside these (its left and top), so it never leaves the screen.
constexpr int kTipMaxX = 280;
constexpr int kTipMaxY = 260;
// The copy of a view with this picture shows the other one.
constexpr int kCopiedTexture = 2100018;
constexpr int kCopyTexture = 2100004;

// left/top: the target's distance from the left and top edges; w, h its size;
// screenW, screenH the screen's size.
ArrowTip layoutArrowTip(int left, int top, int w, int h, int screenW, int screenH);
// The arrow picture of a direction (0..3); 0 for any other.
int arrowTexture(int direction);
// The picture a copy of a view with texture shows.
int copyTexture(int texture);

// The phase dialog's title and content text ids for a phase 1..5; false (and
// both 0) for any other phase, which has no texts.
bool phaseTexts(uint32_t phase, int& title, int& content);
constexpr int kEndTitle = 56076;
constexpr int kEndContent = 56077;

// Step types: 0 points at views, 1 is a full-screen tip over the 3D scene.
constexpr int kStepPoint = 0;
constexpr int kStepFullScreen = 1;
bool isKnownStepType(int type);

// What the guide does after a step (getNextStepParams): the same phase goes on,
// a new phase waits for its dialog, or the run is over.
enum class NextStep { SamePhase = 1, NewPhase = 2, RunOver = 3 };

} // namespace guiderules
} // namespace GEngine
