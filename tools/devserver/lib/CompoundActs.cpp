/*
 * Turns items from the player's pack into a new one by a recipe from the world. compound looks up
 * the recipe, checks the pack against its cost and only then takes the items and adds the result,
 * so a refusal leaves the pack as it was.
 */
#include "tools/devserver/lib/CompoundActs.h"

#include "tools/devserver/lib/ActTurn.h"
#include "tools/devserver/lib/RanchWorld.h"
#include "tools/devserver/lib/ServerTexts.h"

#include <cstdlib>
#include <string>
#include <tinyxml.h>
#include <utility>
#include <vector>

namespace devserver {
namespace {

using S = ServerTexts;

long long attr(const TiXmlElement* e, const char* name, long long def) {
    const char* v = e ? e->Attribute(name) : nullptr;
    // An absent and an empty attribute both give the default, while text that is not a number
    // gives 0.
    return v && *v ? std::atoll(v) : def;
}

const TiXmlElement* recipeOf(ActTurn& t, long long id) {
    for (const TiXmlElement* r = t.world().table("Recipe"); r; r = r->NextSiblingElement("Recipe"))
        if (attr(r, "id", -1) == id) return r;
    return nullptr;
}

// What the recipe takes: (object id, count), products first, then the tool.
std::vector<std::pair<long long, long long>> costOf(const TiXmlElement* recipe) {
    std::vector<std::pair<long long, long long>> cost;
    for (const TiXmlElement* n = recipe->FirstChildElement("Need"); n; n = n->NextSiblingElement("Need"))
        if (attr(n, "num", 0) > 0) cost.emplace_back(attr(n, "id", 0), attr(n, "num", 0));
    // The tool is charged only with a positive count, just as a Need without a positive num is
    // left out above.
    if (attr(recipe, "tools", 0) > 0) cost.emplace_back(attr(recipe, "tool", 0), attr(recipe, "tools", 0));
    return cost;
}

Reply compound(ActTurn& t) {
    const TiXmlElement* recipe = t.has("CompoundID") ? recipeOf(t, t.param("CompoundID")) : nullptr;
    if (!recipe) return t.fail(S::say(S::NoRecipe));
    const auto cost = costOf(recipe);
    const unsigned uid = t.player();
    for (const auto& [id, count] : cost)
        if (RanchWorld::number(t.world().packItem(uid, id), "uNum", 0) < count) return t.fail(S::say(S::TooFewToCompound));
    // Starts only once every entry has passed the check, because nothing here puts items back.
    for (const auto& [id, count] : cost) t.world().takeFromPack(uid, id, count);
    const char* kind = recipe->Attribute("kind");
    // A recipe without kind yields a "Prdt" item, and one without count yields a single piece.
    t.world().addToPack(uid, kind && *kind ? kind : "Prdt", attr(recipe, "result", 0), attr(recipe, "count", 1));
    t.ownChanged("Pack");
    t.dscp(S::say(S::Compounded, attr(recipe, "id", 0)));
    return t.answer();
}

} // namespace

void installCompoundActs(DevServer& server, std::shared_ptr<RanchWorld> world) {
    ActTurn::install(server, world, 3421, compound);
}

} // namespace devserver
