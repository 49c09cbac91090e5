/*
 * Finishes an item action once the reply's sections are in the data pool. parse picks a branch by
 * act code, reads that act's few result fields and hands them to the delegate, together with
 * values the request kept in Context. Where an act also changes the pool, as with gifts, the
 * visited user's IsSteal and the weather scenes, the change comes before the callback and happens
 * without a delegate too.
 */
#include "FzClient/protocol/GoodsActionReply.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/XmlRead.h"
#include "FzClient/protocol/ActSections.h"
#include "FzClient/protocol/GoodsActionFamily.h"
#include "FzClient/protocol/GoodsActionDelegate.h"
#include "FzClient/protocol/RanchActReply.h"
#include "FzClient/protocol/ReplyText.h"

#include <tinyxml.h>

namespace GEngine {
namespace {

using G = GoodsActionFamily;

// A negative value wraps: the default -1 used for a task's ID comes out as 4294967295.
unsigned int uintOf(const TiXmlElement* parent, const char* name, int def) {
    return static_cast<unsigned int>(getElementInt(parent, name, def));
}

std::string dscpOf(const TiXmlElement* parent, size_t bytes = kReplyTextBytes) {
    return replyTextGbk(parent, "Dscp", bytes);
}

// Passes a null parent through, so lookups can be nested: with no Task in the reply, the Item
// below it is simply null as well.
const TiXmlElement* child(const TiXmlElement* parent, const char* name) {
    return parent ? parent->FirstChildElement(name) : nullptr;
}

// "LScene" (own) and "fLScene" (visited) of the weather cube, each when present.
void parseCubeScenes(TiXmlElement* result, CDataPool& pool) {
    if (TiXmlElement* own = result->FirstChildElement("LScene"))
        ActSections::lastingScene(own, pool.getLoginUserId(), WHOSE_OWN_RANCH);
    if (TiXmlElement* visited = result->FirstChildElement("fLScene"))
        ActSections::lastingScene(visited, pool.m_fridUserInfo.uUserID, WHOSE_FRIEND_RANCH);
}

} // namespace

// Example: 10 held at the start and 3 given. If the pack section already brought the record to 7,
// 10 >= 3 + 7 holds and nothing more is taken; if the record still says 10, 10 >= 13 fails and it
// drops to 7. The sum is done in 64 bits so that it cannot wrap. An item no longer in the pack
// needs no settling.
void GoodsActionReply::settleGift(const TiXmlElement* result, const Context& context, CDataPool& pool) {
    GENGINE_ASSERT_GAME_LOCK();
    const unsigned int given = uintOf(result, "Num", 0);
    tag_base_pack_data* item = pool.m_packageInfo.valuePackElementById(context.packKind, context.objId);
    // The reply's pack took the gift off already when the record is below the
    // count held at the start; otherwise the record still shows the old count.
    if (!item || uint64_t{context.giftCountBefore} >= uint64_t{given} + item->uNum) return;
    // A count that would reach 0 removes the record, as with 4 given of 4, and a given count above
    // the record cannot wrap the unsigned number.
    if (item->uNum > given)
        item->uNum -= given;
    else
        pool.m_packageInfo.erasePackElementById(context.packKind, context.objId);
}

void GoodsActionReply::parse(e_act_code act, TiXmlElement* result, const Context& context, CDataPool& pool) {
    GENGINE_ASSERT_GAME_LOCK();
    GoodsActionDelegate* d = context.delegate;
    const auto kind = static_cast<e_package_act>(context.packKind);
    switch (static_cast<int>(act)) {
    case G::ACT_PURCHASE: {
        const unsigned int gold = uintOf(result, "Gold", 0);
        const unsigned int qvB = uintOf(result, "QvB", 0);
        const unsigned int num = uintOf(result, "Num", 0);
        if (d) d->didPurchaseObj(gold, qvB, num);
        return;
    }
    case G::ACT_SALE_ALL:
        if (d) d->didSaleAllObj(uintOf(result, "Gold", 0), uintOf(result, "Exp", 0));
        return;
    case G::ACT_SALE:
        if (d) d->didSaleObj(uintOf(result, "Gold", 0), uintOf(result, "Num", 0), context.objId, kind);
        return;
    case G::ACT_GIFT:
        // Settled first, so that didGiftObj finds the final count in the pack.
        settleGift(result, context, pool);
        if (d) d->didGiftObj(kind, context.objId, uintOf(result, "Num", 0));
        return;
    case G::ACT_HATCH: {
        const int num = getElementInt(result, "Num", 0);
        const int exp = getElementInt(result, "Exp", 0);
        const std::string dscp = dscpOf(result, kDscpBytes);
        if (d) d->didHatchAnimal(dscp.c_str(), num, exp);
        return;
    }
    case G::ACT_BASE_FEED_OWN:
    case G::ACT_BASE_FEED_VISITED:
    case G::ACT_PET_BASE_FEED:
        if (d) d->didAddBaseFeed(context.whose, uintOf(result, "Num", 0), uintOf(result, "Exp", 0));
        return;
    case G::ACT_SPECIAL_FEED_OWN:
    case G::ACT_SPECIAL_FEED_VISITED: {
        const unsigned int exp = uintOf(result, "Exp", 0);
        // Decided by the request's ranch, not by the act code; a reply without IsSteal sets it to
        // 0.
        if (context.whose == WHOSE_FRIEND_RANCH) pool.m_fridUserInfo.IsSteal = uintOf(result, "IsSteal", 0);
        if (d)
            d->didAddSpecialFeed(static_cast<int>(context.objId), static_cast<int>(context.animalId), context.whose,
                                 exp);
        return;
    }
    case G::ACT_DRAW_BOX: {
        unsigned int exp = 0, gold = 0;
        std::string dscp;
        // The text and rewards are read only when the reply carries an Error element; otherwise
        // the callback still comes, with zeros and an empty text.
        if (child(result, "Error")) {
            dscp = dscpOf(result);
            exp = uintOf(result, "Exp", 0);
            gold = uintOf(result, "Gold", 0);
        }
        if (d) d->didUseDrawBox(exp, gold, dscp.c_str());
        return;
    }
    case G::ACT_CUBE_WEATHER_OWN:
    case G::ACT_CUBE_WEATHER_VISITED:
        parseCubeScenes(result, pool);
        RanchActReply::takeAtlasMask(result, pool, kDscpBytes);
        if (d) d->didCubeWeather();
        return;
    case G::ACT_THROW_TRACK:
        if (d) d->didThrowTrack();
        return;
    case G::ACT_USE_PROPERTY: {
        // The new state is not taken from the reply: Enable is read back from the request's own
        // parameters, where startUseProperty put 0 or 1.
        if (d) d->didUserProperty(context.objId, RanchActReply::paramInt(context.params, "Enable"), kind);
        return;
    }
    case G::ACT_CHANGE_SEX:
        if (d) d->didChangeSex(uintOf(result, "Exp", 0), uintOf(result, "P", 0));
        return;
    case G::ACT_GOLD_EXCHANGE:
        // The temporary string lasts until the call returns, so the delegate's pointer is valid
        // for that time only.
        if (d) d->didGoldExchange(dscpOf(result, kDscpBytes).c_str());
        return;
    case G::ACT_LIGATION:
    case G::ACT_FRIEND_LIGATION:
        if (d) d->didLigation(uintOf(result, "Exp", 0), context.objId);
        return;
    case G::ACT_REBEAR:
    case G::ACT_FRIEND_REBEAR:
        if (d) d->didReBear(uintOf(result, "Exp", 0), context.objId);
        return;
    case G::ACT_SET_WEATHER_OWN:
    case G::ACT_SET_WEATHER_VISITED:
        if (TiXmlElement* scene = result->FirstChildElement("fLScene")) {
            // Id and ranch come from the same reading of the shown ranch, so the two match; the
            // request's own ranch is not consulted.
            const e_whose_ranch shown = pool.getShownRanch();
            ActSections::lastingScene(scene, pool.getCurUserInfo(shown).uUserID, shown);
        }
        if (d) d->didSetWeatherObj();
        return;
    case G::ACT_DAY_GIFT: {
        const unsigned int exp = uintOf(result, "Exp", 0);
        const unsigned int gold = uintOf(result, "Gold", 0);
        const unsigned int qvB = uintOf(result, "QvB", 0);
        std::string dscp = dscpOf(result, kDscpBytes);
        if (d) d->didDayGift(exp, gold, qvB, dscp);
        return;
    }
    case G::ACT_GREENER_GIFT: {
        const unsigned int exp = uintOf(result, "Exp", 0);
        const unsigned int gold = uintOf(result, "Gold", 0);
        std::string dscp = dscpOf(result);
        if (d) d->didGreenerGift(exp, gold, dscp);
        return;
    }
    case G::ACT_TASK_GIFT: {
        const unsigned int exp = uintOf(result, "Exp", 0);
        const unsigned int gold = uintOf(result, "Gold", 0);
        const TiXmlElement* item = child(child(result, "Task"), "Item");
        std::string dscp;
        // These values stand when the reply has no Task/Item, with the text left empty; exp and
        // gold are passed on regardless.
        unsigned int t = 0, id = static_cast<unsigned int>(-1), s = 0;
        if (item) {
            dscp = dscpOf(result);
            t = uintOf(item, "T", 0);
            id = uintOf(item, "ID", -1);
            s = uintOf(item, "S", 0);
        }
        if (d) d->didGetTaskGift(id, t, s, exp, gold, dscp);
        return;
    }
    case G::ACT_PET_SPECIAL_FEED: {
        const unsigned int gold = uintOf(result, "Gold", 0);
        const unsigned int exp = uintOf(result, "Exp", 0);
        std::string dscp = dscpOf(result);
        if (d) d->didAddPetSpecialFeed(gold, exp, dscp);
        return;
    }
    // An act without a branch ends here, with its sections already applied and no callback.
    default:
        return;
    }
}

} // namespace GEngine
