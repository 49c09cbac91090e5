/*
 * Answers the acts that buy, sell, give and use goods, and those that pay out gifts of gold. A
 * handler reads its parameters from the ActTurn, checks what can be refused, then takes the price
 * or the item, makes its change in the RanchWorld, and adds the results before answer(). That
 * order matters because no step is undone: a refusal after a payment would lose it. own() and
 * ownChanged() concern the player's ranch, target() and targetChanged() the ranch acted on, which
 * may be a friend's. Items used up come from the player's own pack in both cases.
 */
#include "tools/devserver/lib/GoodsActs.h"

#include "tools/devserver/lib/ActTurn.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/RanchWorld.h"
#include "tools/devserver/lib/RecordedRequest.h"
#include "tools/devserver/lib/ServerTexts.h"
#include "tools/devserver/lib/TaskActs.h"

#include <algorithm>
#include <functional>
#include <tinyxml.h>

namespace devserver {
namespace {

using W = RanchWorld;
using S = ServerTexts;

// What useProperty puts back when a totem or a background is taken down, so the field returns to a
// default id and not to 0.
constexpr long long kDefaultTotem = 11202;
constexpr long long kDefaultScene = 11201;
constexpr int kTotemKind = 22;
constexpr long long kExchangeGold = 100;
constexpr long long kDayGiftGold = 100;
constexpr long long kGreenerGiftGold = 50;
constexpr long long kBoxGold = 20;
constexpr long long kTrackSeconds = 3600;
constexpr long long kPetFeed = 10;
// The normal feed (base feed type 0) of the demo bundle.
constexpr long long kNormalFeed = 3005;
// Added to a pet's uFeed by one special feed item, against 10 for the plain feeding paid in gold.
constexpr long long kPetSpecialFeed = 50;
constexpr long long kUnligationTool = 13402;
constexpr long long kMaxAnimals = 15;
// Tools worn by the ranch: the kind value their pack entry carries, and the
// user field that names the one in use.
constexpr long long kPetTool = 10;
constexpr long long kCloakTool = 50;

// Uses one of the player's "ObjID" items; false when the pack holds none.
// The weather cube.
constexpr long long kWeatherCube = 11191;

// Takes one piece whatever Num says. Handlers with another reason to refuse test it before calling
// this, since the piece is not put back.
bool useItem(ActTurn& t) { return t.world().takeFromPack(t.player(), t.param("ObjID", -1), 1); }

// An item used on an animal of the ranch acted on: the item leaves the pack, the
// animal changes.
Reply itemOnAnimal(ActTurn& t, const std::function<void(TiXmlElement*)>& change,
                   const std::function<void()>& results) {
    // The animal is looked up before the item is taken, so a wrong AnmlID costs nothing. The
    // animal is on the ranch acted on, while the item comes from the player's pack. The results
    // callback runs last, after the change is made.
    TiXmlElement* a = t.world().animal(t.farm(), t.param("AnmlID", -1));
    if (!a) return t.fail(S::say(S::NoSuchAnimal));
    if (!useItem(t)) return t.fail(S::say(S::NoSuchItem));
    change(a);
    t.targetChanged("Anml");
    t.gainExp(1);
    t.visitedEvent(S::say(S::VisitorUsedAnItem, t.nick(t.player())));
    results();
    return t.answer();
}

// The same when the item sets one field of the animal.
Reply itemOnAnimal(ActTurn& t, const char* field, long long value, const std::function<void()>& results) {
    // The lambda refers to field and value by reference; the other overload calls it before
    // returning, while both still exist.
    return itemOnAnimal(t, [&](TiXmlElement* a) { W::setNumber(a, field, value); }, results);
}

Reply purchase(ActTurn& t) {
    const long long obj = t.param("ObjID", -1);
    // A Num of 0 or less counts as 1, so the price below cannot turn negative through the count.
    const long long num = std::max(1LL, t.param("Num", 1));
    std::string kind;
    // Besides the entry, the lookup gives the group it was found in. That name picks the default
    // level and is the group the goods go into in the pack.
    TiXmlElement* goods = t.world().shopItem(t.player(), obj, &kind);
    if (!goods) return t.fail(S::say(S::NotOnSale));
    if (W::number(goods, "uSoldOut", 0) >= 2) return t.fail(S::say(S::SoldOut));
    // The per-user limit (uPerLmt) is not checked: the shop's counts go past it.
    const long long level = W::number(goods, "uLevel", kind == "Egg" ? 0 : 1);
    if (W::number(t.own("LScene"), "uLevel", 0) < level) return t.fail(S::say(S::GoodsAboveLevel, level));
    const bool premium = t.param("Type", 0) == 1;
    // Four pieces at 30 gold cost 120. Type 1 takes the price from uQvB and pays in it; any other
    // Type uses uGold.
    const long long price = W::number(goods, premium ? "uQvB" : "uGold", 0) * num;
    // The payment is the last thing that can fail, so goods enter the pack only once they are paid
    // for.
    if (!t.spend(premium ? "uQvB" : "uGold", price))
        return t.fail(S::say(premium ? S::NotEnoughQvB : S::NotEnoughGold));
    t.world().addToPack(t.player(), kind.c_str(), obj, num);
    t.result("Gold", premium ? 0 : price);
    t.result("QvB", premium ? price : 0);
    t.result("Num", num);
    return t.answer();
}

// Sells each product in the pack at its own uPrice: 3 pieces at 20 and 2 at 15 bring 90 gold and 1
// experience. Other groups in the pack are left alone.
Reply saleAll(ActTurn& t) {
    TiXmlElement* pack = t.own("Pack");
    long long gold = 0, sold = 0;
    for (TiXmlElement* p = pack->FirstChildElement("Prdt"); p; p = p->NextSiblingElement("Prdt")) {
        const long long num = W::number(p, "uNum", 0);
        if (num <= 0) continue;
        gold += W::number(p, "uPrice", 0) * num;
        sold += num;
        // The entry stays in the pack with a count of 0, and the test above skips it at the next
        // sale.
        W::setNumber(p, "uNum", 0);
    }
    // Tests the pieces, not the gold, so products priced at 0 can still be sold; they bring
    // neither gold nor experience.
    if (sold == 0) return t.fail(S::say(S::NothingToSell));
    t.ownChanged("Pack");
    t.earn("uGold", gold);
    t.gainExp(gold > 0 ? 1 : 0);
    t.result("Gold", gold);
    t.result("Exp", gold > 0 ? 1 : 0);
    return t.answer();
}

Reply sale(ActTurn& t) {
    const long long num = std::max(1LL, t.param("Num", 1));
    TiXmlElement* item = t.world().packItem(t.player(), t.param("ObjID", -1));
    if (!item) return t.fail(S::say(S::NoSuchItem));
    // The price is read before the take, so it does not depend on what the take does to the entry.
    const long long price = W::number(item, "uPrice", 0);
    if (!t.world().takeFromPack(t.player(), t.param("ObjID", -1), num)) return t.fail(S::say(S::NotThatMany));
    t.earn("uGold", price * num);
    t.result("Gold", price * num);
    t.result("Num", num);
    return t.answer();
}

Reply gift(ActTurn& t) {
    const long long obj = t.param("ObjID", -1);
    const long long num = std::max(1LL, t.param("Num", 1));
    std::string kind;
    TiXmlElement* item = t.world().packItem(t.player(), obj, &kind);
    // An item without a uGift field may be given; only an explicit 0 forbids it.
    if (!item || W::number(item, "uGift", 1) == 0) return t.fail(S::say(S::CannotBeGiven));
    // Checked before the fee is spent, so asking to give more than the pack holds costs no gold.
    if (W::number(item, "uNum", 0) < num) return t.fail(S::say(S::NotThatMany));
    // The gift fee is per piece.
    const long long fee = W::number(item, "uFees", 0) * num;
    if (fee > 0 && !t.spend("uGold", fee)) return t.fail(S::say(S::NotEnoughGold));
    if (!t.world().takeFromPack(t.player(), obj, num)) return t.fail(S::say(S::NotThatMany));
    // The receiver is the owner of the ranch acted on, and the pieces go into the same group they
    // came from.
    t.world().addToPack(t.farm(), kind.c_str(), obj, num);
    t.result("Num", num);
    return t.answer();
}

Reply hatch(ActTurn& t) {
    const long long obj = t.param("ObjID", -1);
    const long long num = std::max(1LL, t.param("Num", 1));
    // The lookup names the Egg group, so another kind of item with this id does not hatch.
    if (!t.world().packItem(t.player(), "Egg", obj)) return t.fail(S::say(S::NoSuchEgg));
    // Room on the ranch: at most 15 animals and eggs, and the population limit.
    long long held = 0;
    // held counts heads and used counts population: an animal takes as much as its kind's star, or
    // 1 when the kind is unknown. Every Item counts, pets included.
    long long used = 0;
    if (TiXmlElement* anml = t.world().section(t.player(), "Anml")) {
        for (TiXmlElement* a = anml->FirstChildElement("Item"); a; a = a->NextSiblingElement("Item")) {
            ++held;
            const TiXmlElement* k = t.world().kind(W::number(a, "uBaseID", 0));
            used += k ? W::attribute(k, "star", 1) : 1;
        }
    }
    // With 13 held, 2 more eggs fit and 3 are refused.
    if (held + num > kMaxAnimals) return t.fail(S::say(S::TooManyAnimals, kMaxAnimals));
    const TiXmlElement* hatched = t.world().kind(obj);
    const long long star = hatched ? W::attribute(hatched, "star", 1) : 1;
    // A ranch without a population limit takes any.
    const long long limit = W::number(t.own("LScene"), "uFeedLevel", -1);
    // With a limit of 20 and 14 used, two eggs of star 3 just fit (14 + 6 = 20), while a third
    // would make 23 and all three would be refused. No part of the order hatches.
    if (limit >= 0 && used + star * num > limit) return t.fail(S::say(S::NoRoomForAnimals));
    // Taken after the room checks, so a full ranch does not cost the player the eggs. Each egg
    // then becomes an animal of its own, and 3 eggs give 6 experience.
    if (!t.world().takeFromPack(t.player(), obj, num)) return t.fail(S::say(S::NotThatManyEggs));
    for (long long i = 0; i < num; ++i) t.world().addAnimal(t.player(), obj);
    t.gainExp(2 * num);
    t.result("Num", num);
    t.result("Exp", 2 * num);
    t.dscp(S::say(S::Hatched, num));
    return t.answer();
}

// Trough feed from the pourer's normal feed, up to the trough's capacity when it
// has one; never more than the pack holds.
Reply baseFeed(ActTurn& t) {
    const long long num = std::max(1LL, t.param("Num", 1));
    TiXmlElement* vscene = t.target("VScene");
    // The capacity is kept in LScene but the feed in the trough in VScene, both of the ranch acted
    // on.
    const long long capacity = W::number(t.world().section(t.farm(), "LScene"), "uFeedMax", 0);
    long long added = num;
    // With a capacity of 100 and 95 in the trough, a Num of 10 pours 5. A trough already above its
    // capacity gives 0, not a negative amount, and is refused as full.
    if (capacity > 0) added = std::min(num, std::max(0LL, capacity - W::number(vscene, "uFeedNum", 0)));
    if (added == 0) return t.fail(S::say(S::TroughFull));
    // Takes the amount that fits, not the amount asked for. If the pack holds less than that,
    // nothing is poured.
    if (!t.world().takeFromPack(t.player(), kNormalFeed, added)) return t.fail(S::say(S::NotEnoughFeed));
    t.ownChanged("Pack");
    W::addNumber(vscene, "uFeedNum", added);
    t.targetChanged("VScene");
    t.gainExp(1);
    t.visitedEvent(S::say(S::VisitorFilledTheTrough, t.nick(t.player())));
    t.result("Num", added);
    t.result("Exp", 1);
    return t.answer();
}

// A special feed stills the hunger and is what the animal eats from then on.
Reply specialFeed(ActTurn& t) {
    const long long feed = t.param("ObjID", 0);
    // Both fields are set in one change, so that a single item and a single visitor event cover
    // them.
    const auto eat = [feed](TiXmlElement* a) {
        W::setNumber(a, "uHunger", 0);
        W::setNumber(a, "uFeedID", feed);
    };
    return itemOnAnimal(t, eat, [&] {
        t.result("Exp", 1);
        // IsSteal is added only when the player is on another's ranch.
        if (t.visiting()) t.result("IsSteal", 0);
    });
}

// Every box holds the same 20 gold and 1 experience, whichever ObjID is opened.
Reply drawBox(ActTurn& t) {
    if (!useItem(t)) return t.fail(S::say(S::NoSuchBox));
    t.earn("uGold", kBoxGold);
    t.gainExp(1);
    t.dscp(S::say(S::BoxHeldGold, kBoxGold));
    t.result("Exp", 1);
    t.result("Gold", kBoxGold);
    return t.answer();
}

// The weather cube clears the weather of the ranch acted on and leaves the pack.
Reply cubeWeather(ActTurn& t) {
    TiXmlElement* lscene = t.target("LScene");
    // Tested first, so a cube is not used up on a ranch whose weather is already clear. The cube
    // is taken by its fixed id; ObjID is not read.
    if (W::number(lscene, "uWthID", 0) == 0) return t.fail(S::say(S::NoWeatherToClear));
    if (!t.world().takeFromPack(t.player(), kWeatherCube, 1)) return t.fail(S::say(S::NoSuchItem));
    W::setNumber(lscene, "uWthID", 0);
    t.targetChanged("LScene");
    t.visitedEvent(S::say(S::VisitorClearedTheWeather, t.nick(t.player())));
    return t.answer();
}

Reply throwTrack(ActTurn& t) {
    // On the player's own ranch the act is refused before the track leaves the pack.
    if (!t.visiting()) return t.fail(S::say(S::TrackOnFriendsRanch));
    if (!useItem(t)) return t.fail(S::say(S::NoSuchTrack));
    TiXmlElement* vscene = t.target("VScene");
    // A new track replaces the one lying there, and its time starts again at 3600.
    W::setNumber(vscene, "uCurTrackID", t.param("ObjID", 0));
    W::setNumber(vscene, "UFTrackTime", kTrackSeconds);
    t.targetChanged("VScene");
    // The thrower's own words when there are some.
    const std::string msg = t.text("Msg");
    if (msg.empty())
        t.visitedEvent(S::say(S::VisitorLeftATrack, t.nick(t.player())));
    else
        t.visitedMessage(msg);
    return t.answer();
}

// Ornaments put up or taken down change the totem or the scene background;
// other items are switched on or off.
Reply useProperty(ActTurn& t) {
    const long long obj = t.param("ObjID", -1);
    std::string kind;
    TiXmlElement* item = t.world().packItem(t.player(), obj, &kind);
    if (!item) return t.fail(S::say(S::NoSuchItem));
    // A query without Enable counts as switching off.
    const bool enable = t.param("Enable", 0) != 0;
    if (kind == "Ornm") {
        // An ornament of kind 22 goes into uTotemID, any other into uSceneID. Putting up item 500
        // as a background stores 500; taking it down stores 11201.
        const bool totem = W::number(item, "uKind", 0) == kTotemKind;
        W::setNumber(t.own("LScene"), totem ? "uTotemID" : "uSceneID",
                     enable ? obj : (totem ? kDefaultTotem : kDefaultScene));
        t.ownChanged("LScene");
    }
    const long long worn = W::number(item, "uKind", 0);
    // uKind is compared with the tool values only for the Prps group, as ornaments use the same
    // field for their own kinds. Kind 10 sets uPetID and kind 50 uCloakID, with 0 for none worn.
    if (kind == "Prps" && (worn == kPetTool || worn == kCloakTool)) {
        W::setNumber(t.own("LScene"), worn == kPetTool ? "uPetID" : "uCloakID", enable ? obj : 0);
        t.ownChanged("LScene");
    }
    // Reached for every kind of item, so the pack entry records the switch even when no LScene
    // field changed.
    W::setNumber(item, "uEnable", enable ? 1 : 0);
    t.ownChanged("Pack");
    return t.answer();
}

// One unit of uQvB buys 100 gold; no count is read from the query.
Reply goldExchange(ActTurn& t) {
    if (!t.spend("uQvB", 1)) return t.fail(S::say(S::NotEnoughQvB));
    t.earn("uGold", kExchangeGold);
    t.dscp(S::say(S::ExchangedGold, kExchangeGold));
    return t.answer();
}

Reply setWeather(ActTurn& t) {
    if (!useItem(t)) return t.fail(S::say(S::NoSuchWeather));
    // The item's own id becomes the weather. Being nonzero, it is what cubeWeather later finds to
    // clear.
    W::setNumber(t.target("LScene"), "uWthID", t.param("ObjID", 0));
    t.targetChanged("LScene");
    t.visitedEvent(S::say(S::VisitorChangedTheWeather, t.nick(t.player())));
    return t.answer();
}

// A gift the LScene flag says is waiting: the flag goes, the gold comes.
Reply flagGift(ActTurn& t, const char* flag, long long gold, bool premiumLine, S::Id taken) {
    TiXmlElement* lscene = t.own("LScene");
    // The flag is what keeps a gift from being paid twice: it is cleared before the gold is added,
    // and the next ask fails with the text given as taken.
    if (W::number(lscene, flag, 0) == 0) return t.fail(S::say(taken));
    W::setNumber(lscene, flag, 0);
    t.ownChanged("LScene");
    t.earn("uGold", gold);
    t.gainExp(5);
    t.result("Exp", 5);
    t.result("Gold", gold);
    // Only some gifts report a QvB line; it is 0 because the gift is in gold.
    if (premiumLine) t.result("QvB", 0);
    t.dscp(S::say(S::GiftOfGold, gold));
    return t.answer();
}

Reply petFeed(ActTurn& t, bool special) {
    // The pet is sought on the player's own ranch, not on the one acted on, and before anything is
    // paid.
    TiXmlElement* pet = t.world().animal(t.player(), t.param("AnmlID", -1));
    if (!pet || W::number(pet, "uIsPet", 0) == 0) return t.fail(S::say(S::NoSuchPet));
    // Special feed costs one ObjID item and adds 50 to uFeed. Plain feed costs 10 gold and adds
    // 10, as kPetFeed is both the price and the amount.
    if (special ? !useItem(t) : !t.spend("uGold", kPetFeed))
        return t.fail(S::say(special ? S::NoSuchFeed : S::NotEnoughGold));
    W::addNumber(pet, "uFeed", special ? kPetSpecialFeed : kPetFeed);
    t.ownChanged("Anml");
    t.gainExp(1);
    if (special) {
        t.result("Gold", 0);
        t.result("Exp", 1);
        t.dscp(S::say(S::PetFed));
    } else {
        t.result("Num", kPetFeed);
        t.result("Exp", 1);
    }
    return t.answer();
}

} // namespace

// Several act numbers share one handler, so a change to baseFeed, specialFeed, cubeWeather or
// setWeather affects both of its acts.
void installGoodsActs(DevServer& server, std::shared_ptr<RanchWorld> world) {
    ActTurn::install(server, world, 3288, purchase);
    ActTurn::install(server, world, 3301, saleAll);
    ActTurn::install(server, world, 3302, sale);
    ActTurn::install(server, world, 3303, gift);
    ActTurn::install(server, world, 3401, hatch);
    ActTurn::install(server, world, 3402, baseFeed);
    ActTurn::install(server, world, 3403, baseFeed);
    ActTurn::install(server, world, 3404, specialFeed);
    ActTurn::install(server, world, 3405, specialFeed);
    ActTurn::install(server, world, 3406, drawBox);
    ActTurn::install(server, world, 3407, cubeWeather);
    ActTurn::install(server, world, 3424, cubeWeather);
    ActTurn::install(server, world, 3409, throwTrack);
    ActTurn::install(server, world, 3410, useProperty);
    ActTurn::install(server, world, 3411, [](ActTurn& t) {
        // Flips the value between 0 and 1; a missing nSex counts as 0 and becomes 1.
        const auto change = [](TiXmlElement* a) { W::setNumber(a, "nSex", 1 - W::number(a, "nSex", 0)); };
        return itemOnAnimal(t, change, [&] {
            t.result("Exp", 1);
            t.result("P", 1);
        });
    });
    ActTurn::install(server, world, 3412, goldExchange);
    // The reversal item unties what the ligation item tied.
    const auto ligation = [](ActTurn& t) {
        // ObjID 13402 writes 0 into uLigation and any other item writes 1, under either act
        // number.
        const long long tied = t.param("ObjID", -1) == kUnligationTool ? 0 : 1;
        return itemOnAnimal(t, "uLigation", tied, [&] { t.result("Exp", 1); });
    };
    ActTurn::install(server, world, 3413, ligation);
    ActTurn::install(server, world, 3414, ligation);
    const auto rebear = [](ActTurn& t) { return itemOnAnimal(t, "uCanBear", 1, [&] { t.result("Exp", 1); }); };
    ActTurn::install(server, world, 3415, rebear);
    ActTurn::install(server, world, 3416, rebear);
    ActTurn::install(server, world, 3422, setWeather);
    ActTurn::install(server, world, 3423, setWeather);
    ActTurn::install(server, world, 3425,
                     [](ActTurn& t) { return flagGift(t, "uDayGift", kDayGiftGold, true, S::NoDayGift); });
    ActTurn::install(server, world, 3426, [](ActTurn& t) {
        // Must come before flagGift, which clears the same flag. The test keeps a repeated ask,
        // which flagGift refuses, from finishing the task again.
        if (W::number(t.own("LScene"), "uGreener", 0) != 0) finishNewcomerTask(t);
        return flagGift(t, "uGreener", kGreenerGiftGold, false, S::NoNewcomerGift);
    });
    ActTurn::install(server, world, 3451, [](ActTurn& t) { return petFeed(t, false); });
    ActTurn::install(server, world, 3452, [](ActTurn& t) { return petFeed(t, true); });
}

} // namespace devserver
