/*
 * Creates shop goods by kind, links them to the base tables and orders the animals. uObjID must be
 * set before bindBase, which looks up by it, and binding belongs before sorting because compare
 * prefers base data.
 */
#include "FzClient/data/ShopItems.h"

#include "FzClient/data/CBaseData.h"

namespace GEngine {

std::unique_ptr<tag_base_shop_data> tag_base_shop_data::create(int kind) {
    switch (kind) {
    case SHOP_ACT_ANIMAL: return std::make_unique<ShopAnimal>();
    case SHOP_ACT_SKILL: return std::make_unique<tag_shop_skill>();
    case SHOP_ACT_FEED: return std::make_unique<tag_shop_feed>();
    case SHOP_ACT_TOOL: return std::make_unique<tag_shop_tool>();
    case SHOP_ACT_DECORATE: return std::make_unique<tag_shop_decorate>();
    default: return nullptr;
    }
}

void ShopAnimal::bindBase(const CBaseData& base) { pBase = base.valueBaseAnimalById(uObjID); }
void tag_shop_skill::bindBase(const CBaseData& base) { pBase = base.valueBaseSkillById(uObjID); }
void tag_shop_feed::bindBase(const CBaseData& base) { pBase = base.valueBaseFeedById(uObjID); }
void tag_shop_tool::bindBase(const CBaseData& base) { pBase = base.valueBaseToolById(uObjID); }
void tag_shop_decorate::bindBase(const CBaseData& base) { pBase = base.valueBaseSceneById(uObjID); }

bool ShopAnimal::compare(const ShopAnimal& other) const {
    if (pBase && other.pBase) return pBase->nMask < other.pBase->nMask;
    // Exactly one side is bound here, and the bound animal goes first.
    if (pBase || other.pBase) return pBase != nullptr;
    // Both are unbound: level 3 at 500 gold comes before level 5 at 100, as gold decides only
    // between equal levels.
    if (uLevel != other.uLevel) return uLevel < other.uLevel;
    return uGold < other.uGold;
}

} // namespace GEngine
