#pragma once
#include "FzCore/ui/CView.h"

namespace GEngine {

class CButton;
class CStatic;

// Helpers for controls that make their parts in the constructor and add them in
// onCreate: until added, the parts are the control's own.

// Deletes each part that has no parent (an added one goes with the children) and
// forgets them all. The parts must not hold one another.
template <class... Part>
void deleteLooseParts(Part*&... parts) {
    auto drop = [](auto*& part) {
        if (part && !part->getParent())
            delete part;
        part = nullptr;
    };
    (drop(parts), ...);
}

// A copy of a control built from two buttons and a text (added button, text,
// button) takes the copied children as its parts, and the parts its constructor
// made go. False, with the parts untouched, when the copied children are not
// that shape.
bool takeCopiedParts(CView* copy, CButton*& first, CButton*& second, CStatic*& text);

} // namespace GEngine
