/*
 * Shows the met flag through the icon's alpha alone: 1 when met, 0.5 when not.
 */
#include "FzClient/animalList/GraphTaskGridCell.h"

namespace GEngine {

void GraphTaskGridCell::showMet(bool met) { getIcon()->setAlpha(met ? 1.0f : kUnmetAlpha); }

} // namespace GEngine
