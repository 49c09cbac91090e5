/*
 * Creates inventory items by kind and links each one to its record in the base tables. A new item
 * starts with uObjID 0 and a null pBase, so the id has to be filled in before bindBase runs, and
 * bindBase run again when the id changes.
 */
#include "FzClient/data/PackItems.h"

#include "FzClient/data/CBaseData.h"

namespace GEngine {

std::unique_ptr<tag_base_pack_data> tag_base_pack_data::create(int kind) {
    switch (kind) {
    case PACK_ACT_EGG: return std::make_unique<tag_sprite_egg>();
    case PACK_ACT_PRODUCT: return std::make_unique<tag_user_product>();
    case PACK_ACT_FEED: return std::make_unique<tag_user_feed>();
    case PACK_ACT_TOOL: return std::make_unique<tag_user_tool>();
    case PACK_ACT_DECORATE: return std::make_unique<tag_decorate>();
    // Several kind bits combined match no case and also end here.
    default: return nullptr;
    }
}

void tag_sprite_egg::bindBase(const CBaseData& base) { pBase = base.valueBaseAnimalById(uObjID); }
void tag_user_product::bindBase(const CBaseData& base) { pBase = base.valueBaseProductById(uObjID); }
void tag_user_feed::bindBase(const CBaseData& base) { pBase = base.valueBaseFeedById(uObjID); }
void tag_user_tool::bindBase(const CBaseData& base) { pBase = base.valueBaseToolById(uObjID); }
void tag_decorate::bindBase(const CBaseData& base) { pBase = base.valueBaseSceneById(uObjID); }

} // namespace GEngine
