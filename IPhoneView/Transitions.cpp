/*
 * Maps a type name and a side number to the toolkit's transition and starts it on a view, with the
 * push, move-in and reveal helpers fixing the name.
 */
#include "IPhoneView/Transitions.h"

namespace GEngine {

tag_transition Transitions::resolve(const std::string& type, TransitionSubtype subtype) {
    tag_transition t;
    // t still holds its defaults here, so a ripple becomes a fade without a side; "push" with 5
    // gives that fade too, not a push.
    if (subtype == 5 || type == kTransitionRipple) return t;
    if (type == kTransitionPush)
        t.type = SK_TRANSITION_PUSH;
    else if (type == kTransitionMoveIn)
        t.type = SK_TRANSITION_MOVE_IN;
    else if (type == kTransitionReveal)
        t.type = SK_TRANSITION_REVEAL;
    // The side is set even when the name matched nothing: an unknown name with 3 gives a fade from
    // the left.
    switch (subtype) {
    case 1: t.side = SK_SIDE_FROM_TOP; break;
    case 2: t.side = SK_SIDE_FROM_BOTTOM; break;
    case 3: t.side = SK_SIDE_FROM_LEFT; break;
    case 4: t.side = SK_SIDE_FROM_RIGHT; break;
    default: t.side = SK_SIDE_NONE; break;
    }
    return t;
}

void catransition(const std::string& type, TransitionSubtype subtype, SKView& view) {
    const tag_transition t = Transitions::resolve(type, subtype);
    view.beginTransition(t.type, t.side, Transitions::kSeconds);
}

void animatePush(TransitionSubtype subtype, SKView& view) { catransition(kTransitionPush, subtype, view); }
void animateMoveIn(TransitionSubtype subtype, SKView& view) { catransition(kTransitionMoveIn, subtype, view); }
void animateReveal(TransitionSubtype subtype, SKView& view) { catransition(kTransitionReveal, subtype, view); }

} // namespace GEngine
