#pragma once
#include <cstdint>

#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CStatic;

// The experience gauge of a status bar: a trough picture, a fill picture as wide
// as the share of the level's experience gathered (never less than a tenth once
// there is any, never past the trough), and a caption with the numbers or the
// percentage. Experience counts tenths of a point.
class CExpBarFrame : public CFrame {
public:
    static constexpr int kDefaultWidth = 80;
    static constexpr int kDefaultHeight = 16;
    static constexpr int kTroughTexture = 8016;
    static constexpr int kFillTexture = 8017;
    static constexpr int kFillMargin = 2;
    // The trough's two ends that the fill never covers.
    static constexpr int kEnds = 4;
    // Below this much experience (one point) the fill is a single pixel.
    static constexpr float kMinExp = 10.0f;
    static constexpr int kMaxPercent = 99;

    CExpBarFrame();

    // Takes the bar's size from its own layout.
    void onCreate() override;

    // The fill width for cur of next experience. A level that needs no experience
    // (next 0) shows no share beyond the least fill.
    void setExp(float cur, float next);
    // The current ranch's experience: the fill and, as numbers ("%d/%d" in whole
    // points) or as a percentage (at most 99), the caption.
    void updataExpBar(bool asNumbers);

    // The caption for those values; percentage of a level needing no experience is 0.
    static std::string captionOf(uint32_t cur, uint32_t next, bool asNumbers);

    int getFillWidth() const { return m_nFillWidth; }
    int getBarWidth() const { return m_nBarWidth; }
    int getBarHeight() const { return m_nBarHeight; }
    CView* getTrough() const { return m_pTrough; }
    CView* getFill() const { return m_pFill; }
    CStatic* getCaption() const { return m_pCaption; }

private:
    int m_nBarWidth;
    int m_nBarHeight;
    int m_nFillWidth;
    CView* m_pTrough;
    CView* m_pFill;
    CStatic* m_pCaption;
};

} // namespace GEngine
