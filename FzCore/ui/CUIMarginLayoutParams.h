/*
 * Adds four plain margins to the layout parameters; CView shifts positions by them and takes them
 * off match-parent sizes.
 */
#pragma once
#include "FzCore/ui/CUILayoutParams.h"

namespace GEngine {

// Layout parameters with four margins.
class CUIMarginLayoutParams : public CUILayoutParams {
public:
    CUIMarginLayoutParams(int width, int height, int x, int y) : CUILayoutParams(width, height, x, y) {
        m_type = TYPE_MARGIN;
    }
    virtual ~CUIMarginLayoutParams() = default;

    // Only stores the values; a view keeps its rectangle until its next layout.
    void setMargin(int left, int top, int right, int bottom) {
        m_leftMargin = left;
        m_topMargin = top;
        m_rightMargin = right;
        m_bottomMargin = bottom;
    }

    int m_leftMargin = 0;
    int m_topMargin = 0;
    int m_rightMargin = 0;
    int m_bottomMargin = 0;
};

} // namespace GEngine
