#include "FzClient/guide/GuideRules.h"

#include <algorithm>

namespace GEngine {
namespace guiderules {

namespace {

const int kTitles[] = {56066, 56068, 56070, 56072, 56074};
const int kContents[] = {56067, 56069, 56071, 56073, 56075};
const uint32_t kPhases = sizeof(kTitles) / sizeof(kTitles[0]);

const int kArrowGap = 4;
const int kTipBeside = 42;      // arrow x + this: a tip right of the arrow
const int kTipLeftOf = 210;     // arrow x − this: a tip left of it
const int kTipAcross = 168;     // arrow x − this: a side arrow pointing right
const int kTipAboveBelow = 60;  // a tip under or over a side arrow
const int kTipRaise = 28;       // a tip beside an arrow above the target

} // namespace

int arrowTexture(int direction) {
    switch (direction) {
    case 0: return 2100103;
    case 1: return 2100102;
    case 2: return 2100105;
    case 3: return 2100104;
    default: return 0;
    }
}

int copyTexture(int texture) { return texture == kCopiedTexture ? kCopyTexture : texture; }

ArrowTip layoutArrowTip(int left, int top, int w, int h, int screenW, int screenH) {
    const int right = screenW - left - w;
    const int bottom = screenH - top - h;
    const int halfH = screenH / 2;
    const int halfW = screenW / 2;
    ArrowTip r;
    if (top > halfH) {
        r.direction = 0;
        r.placement = left < right ? 3 : 2;
    } else if (bottom > halfH) {
        r.direction = 1;
        r.placement = left < right ? 3 : 2;
    } else if (left > halfW) {
        r.direction = 2;
        r.placement = top < bottom ? 1 : 0;
    } else if (right > halfW) {
        r.direction = 3;
        r.placement = top < bottom ? 1 : 0;
    } else {
        r.direction = top > bottom ? 0 : 1;
        r.placement = left <= right ? 3 : 2;
    }
    switch (r.direction) {
    case 0:
        r.arrowX = left + (w - kArrowSize) / 2;
        r.arrowY = top - kArrowSize - kArrowGap;
        break;
    case 1:
        r.arrowX = left + (w - kArrowSize) / 2;
        r.arrowY = top + h + kArrowGap;
        break;
    case 2:
        r.arrowX = left - kArrowSize - kArrowGap;
        r.arrowY = top + (h - kArrowSize) / 2;
        break;
    default:
        r.arrowX = left + w + kArrowGap;
        r.arrowY = top + (h - kArrowSize) / 2;
        break;
    }
    r.arrowTexture = arrowTexture(r.direction);
    if (r.placement <= 1) {
        // Side arrows only; an arrow above or below never gets these placements.
        r.tipX = r.direction == 3 ? r.arrowX - kTipAcross : r.arrowX;
        r.tipY = r.placement == 0 ? r.arrowY + kTipAboveBelow : r.arrowY - kTipAboveBelow;
    } else {
        r.tipX = r.placement == 2 ? r.arrowX - kTipLeftOf : r.arrowX + kTipBeside;
        r.tipY = r.direction == 0 ? r.arrowY - kTipRaise : r.arrowY;
    }
    r.tipX = std::min(std::max(r.tipX, 0), kTipMaxX);
    r.tipY = std::min(std::max(r.tipY, 0), kTipMaxY);
    return r;
}

bool phaseTexts(uint32_t phase, int& title, int& content) {
    title = content = 0;
    if (phase < 1 || phase > kPhases)
        return false;
    title = kTitles[phase - 1];
    content = kContents[phase - 1];
    return true;
}

bool isKnownStepType(int type) { return type == kStepPoint || type == kStepFullScreen; }

} // namespace guiderules
} // namespace GEngine
