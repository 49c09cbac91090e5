/*
 * Ties the start methods of the item request to the branches that read their replies, by one
 * number per act. send puts the code on the request, and GoodsActionReply::parse switches on the
 * code it is given, so a new act needs a constant here, a start method and a case; without the
 * case parse falls to its default and no callback runs. The codes have to differ, since two equal
 * case labels do not compile.
 */
#pragma once
#include "FzClient/protocol/ActCode.h"

namespace GEngine {

// What the goods family's request and its reply parser share: the acts it sends
// (GoodsActionRequest::ACT_...), which the one sets and the other tells apart.
struct GoodsActionFamily {
    static constexpr e_act_code ACT_PURCHASE = static_cast<e_act_code>(3288);
    static constexpr e_act_code ACT_SALE_ALL = static_cast<e_act_code>(3301);
    static constexpr e_act_code ACT_SALE = static_cast<e_act_code>(3302);
    static constexpr e_act_code ACT_GIFT = static_cast<e_act_code>(3303);
    static constexpr e_act_code ACT_HATCH = static_cast<e_act_code>(3401);
    static constexpr e_act_code ACT_BASE_FEED_OWN = static_cast<e_act_code>(3402);
    static constexpr e_act_code ACT_BASE_FEED_VISITED = static_cast<e_act_code>(3403);
    static constexpr e_act_code ACT_SPECIAL_FEED_OWN = static_cast<e_act_code>(3404);
    static constexpr e_act_code ACT_SPECIAL_FEED_VISITED = static_cast<e_act_code>(3405);
    static constexpr e_act_code ACT_DRAW_BOX = static_cast<e_act_code>(3406);
    // The visited twin is 3424, not the next number, so neither can be computed from the other.
    static constexpr e_act_code ACT_CUBE_WEATHER_OWN = static_cast<e_act_code>(3407);
    static constexpr e_act_code ACT_THROW_TRACK = static_cast<e_act_code>(3409);
    // Ornaments use this code too; the pack kind PACK_ACT_DECORATE tells them apart in
    // applySections.
    static constexpr e_act_code ACT_USE_PROPERTY = static_cast<e_act_code>(3410);
    static constexpr e_act_code ACT_CHANGE_SEX = static_cast<e_act_code>(3411);
    static constexpr e_act_code ACT_GOLD_EXCHANGE = static_cast<e_act_code>(3412);
    // For the own ranch only; a visited ranch has its own method and code, and onlyFor drops a
    // mismatched call.
    static constexpr e_act_code ACT_LIGATION = static_cast<e_act_code>(3413);
    static constexpr e_act_code ACT_FRIEND_LIGATION = static_cast<e_act_code>(3414);
    static constexpr e_act_code ACT_REBEAR = static_cast<e_act_code>(3415);
    static constexpr e_act_code ACT_FRIEND_REBEAR = static_cast<e_act_code>(3416);
    static constexpr e_act_code ACT_SET_WEATHER_OWN = static_cast<e_act_code>(3422);
    static constexpr e_act_code ACT_SET_WEATHER_VISITED = static_cast<e_act_code>(3423);
    static constexpr e_act_code ACT_CUBE_WEATHER_VISITED = static_cast<e_act_code>(3424);
    static constexpr e_act_code ACT_DAY_GIFT = static_cast<e_act_code>(3425);
    static constexpr e_act_code ACT_GREENER_GIFT = static_cast<e_act_code>(3426);
    static constexpr e_act_code ACT_TASK_GIFT = static_cast<e_act_code>(3427);
    static constexpr e_act_code ACT_PET_BASE_FEED = static_cast<e_act_code>(3451);
    static constexpr e_act_code ACT_PET_SPECIAL_FEED = static_cast<e_act_code>(3452);
};

} // namespace GEngine
