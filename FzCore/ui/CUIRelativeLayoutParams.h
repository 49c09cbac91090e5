#pragma once
#include <list>

#include "FzCore/ui/CUIMarginLayoutParams.h"

namespace GEngine {

class CView;

// Rule bits of CUIRelativeLayoutParams::addRule. Parent rules take the parent view
// as anchor, sibling rules a sibling. Positions are parent-relative, y down.
enum eLayoutRule {
    RULE_PARENT_TOP = 0x1,            // y = top margin
    RULE_PARENT_LEFT = 0x2,           // x = left margin
    RULE_PARENT_RIGHT = 0x4,          // x = parent width - right margin - width
    RULE_PARENT_BOTTOM = 0x8,         // y = parent height - bottom margin - height
    RULE_CENTER_HORIZONTAL = 0x10,    // x = left margin + (parent width - width) / 2
    RULE_CENTER_VERTICAL = 0x20,      // y = top margin + (parent height - height) / 2
    RULE_ABOVE = 0x40,                // bottom edge on the anchor's top
    RULE_BELOW = 0x80,                // top edge on the anchor's bottom
    RULE_LEFT_OF = 0x100,             // right edge on the anchor's left
    RULE_RIGHT_OF = 0x200,            // left edge on the anchor's right
    RULE_ALIGN_TOP = 0x400,
    RULE_ALIGN_BOTTOM = 0x800,
    RULE_ALIGN_LEFT = 0x1000,
    RULE_ALIGN_RIGHT = 0x2000,
};

// Margin parameters plus an ordered list of placement rules against the parent or
// siblings. Every view owns one; later rules win.
class CUIRelativeLayoutParams : public CUIMarginLayoutParams {
public:
    struct RPINFO {
        int rules;
        CView* anchor; // not owned
    };

    CUIRelativeLayoutParams(int width, int height, int x, int y) : CUIMarginLayoutParams(width, height, x, y) {
        m_type = TYPE_RELATIVE;
    }

    // A null anchor adds nothing (false). Bits 0 mean parent top-left.
    bool addRule(int bits, CView* anchor) {
        if (!anchor)
            return false;
        m_rules.push_back(RPINFO{bits == 0 ? (RULE_PARENT_TOP | RULE_PARENT_LEFT) : bits, anchor});
        return true;
    }
    // Removes every rule (anchors are not touched).
    void clearRules() { m_rules.clear(); }
    const std::list<RPINFO>& getRules() const { return m_rules; }
    std::list<RPINFO>& getRules() { return m_rules; }

private:
    std::list<RPINFO> m_rules;
};

} // namespace GEngine
