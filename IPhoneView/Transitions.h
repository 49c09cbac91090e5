#pragma once
#include <string>

#include "Platform/shellkit/SKView.h"

namespace GEngine {

// The side a transition comes from: 1 top, 2 bottom, 3 left, 4 right; 5 a
// ripple whatever the type; any other value no side.
typedef int TransitionSubtype;

// Transition types as the screens name them.
constexpr const char* kTransitionPush = "push";
constexpr const char* kTransitionMoveIn = "moveIn";
constexpr const char* kTransitionReveal = "reveal";
constexpr const char* kTransitionRipple = "rippleEffect";

// How the toolkit shows a named transition type with a subtype.
struct tag_transition {
    e_SKTransitionType type = SK_TRANSITION_FADE;
    e_SKTransitionSide side = SK_SIDE_NONE;
};

class Transitions {
public:
    static constexpr double kSeconds = 0.5;

    // The toolkit's transition for the type name and subtype (a name it does not
    // know, and the ripple, cross-fade).
    static tag_transition resolve(const std::string& type, TransitionSubtype subtype);
};

// The view's content changes over with the transition (0.5 s, ease in and out).
void catransition(const std::string& type, TransitionSubtype subtype, SKView& view);
void animatePush(TransitionSubtype subtype, SKView& view);
void animateMoveIn(TransitionSubtype subtype, SKView& view);
void animateReveal(TransitionSubtype subtype, SKView& view);

} // namespace GEngine
