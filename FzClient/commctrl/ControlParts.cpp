/*
 * Replaces the parts that a copied control's constructor made with those found among its copied
 * children.
 */
#include "FzClient/commctrl/ControlParts.h"

#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"

namespace GEngine {

bool takeCopiedParts(CView* copy, CButton*& first, CButton*& second, CStatic*& text) {
    CButton* buttons[2] = {nullptr, nullptr};
    CStatic* copiedText = nullptr;
    int n = 0;
    for (CView* v = copy->firstChildView(); v; v = v->nextSiblingView()) {
        if (CButton* b = dynamic_cast<CButton*>(v)) {
            // The first two buttons in child order become first and second; later ones are
            // ignored.
            if (n < 2)
                buttons[n++] = b;
        } else if (CStatic* s = dynamic_cast<CStatic*>(v)) {
            // With several texts the last one is taken.
            copiedText = s;
        }
    }
    if (!buttons[0] || !buttons[1] || !copiedText)
        return false;
    delete first;
    delete second;
    delete text;
    first = buttons[0];
    second = buttons[1];
    text = copiedText;
    return true;
}

} // namespace GEngine
