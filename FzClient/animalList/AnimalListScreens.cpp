/*
 * Registers three dialogs as Hidden and without a parent finder, so each is made under the content
 * view when first asked for, and later requests find that same view by its id.
 */
#include "FzClient/animalList/AnimalListScreens.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/ScreenRegistry.h"
#include "FzClient/animalList/CGeniusGraphDialog.h"
#include "FzClient/animalList/GraphTaskDialog.h"
#include "FzClient/animalList/GraphVariationDialog.h"

namespace GEngine {

void registerAnimalListScreens() {
    using Kind = ScreenRegistry::Kind;
    ScreenRegistry::add<CGeniusGraphDialog>(NavigateAction::VIEW_ID_GENIUS_GRAPH, Kind::Hidden);
    ScreenRegistry::add<GraphTaskDialog>(NavigateAction::VIEW_ID_GRAPH_TASK, Kind::Hidden);
    ScreenRegistry::add<GraphVariationDialog>(NavigateAction::VIEW_ID_GRAPH_VARIATION, Kind::Hidden);
}

} // namespace GEngine
