/*
 * Answers the ranch acts, such as harvest, theft, lottery and rankings, by editing the XML world
 * through an ActTurn. An act makes its checks first, with the payment as the last of them, so a
 * refusal through t.fail() leaves the world as it was. It then edits the elements, marks the
 * sections it touched with ownChanged(), targetChanged() or touch(), grants gold, experience and
 * events, and builds the reply that t.answer() returns. t.player() is the one who acts and
 * t.farm() the ranch acted on. installFarmActs() ties the functions to their act numbers.
 */
#include "tools/devserver/lib/FarmActs.h"

#include "tools/devserver/lib/ActTurn.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/MainTaskLine.h"
#include "tools/devserver/lib/RanchWorld.h"
#include "tools/devserver/lib/RecordedRequest.h"
#include "tools/devserver/lib/ServerTexts.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <tinyxml.h>
#include <vector>

namespace devserver {
namespace {

using W = RanchWorld;
using S = ServerTexts;

// Prices and gains of the acts, the same on every ranch.
constexpr long long kBailGold = 100;
// The lowest level and the gold fee of a match sign-up, as the demo bundle's
// parameter table has them (63 and 64); a World's <Race level=".." fee=".."> may
// say otherwise.
constexpr long long kMatchLevel = 10;
constexpr long long kMatchFee = 100;
// Stands in when the World's Lottery table has no gold price for a new prize list.
constexpr long long kLotteryGold = 200;
// The channel's payment state once switched on.
constexpr long long kPaymentOn = 2;
// Stands in when the Lottery table has no qvb price; lotteryInfo() reports the same price that
// lotteryDraw() takes.
constexpr long long kLotteryQvB = 19;
constexpr long long kLotteryTicketTool = 22001;
// For each animal let go: three at once bring 30.
constexpr long long kDropGold = 10;
// For kinds whose seasons the World does not give.
constexpr long long kLastSeason = 3;
constexpr long long kGraphTaskGold = 20;
constexpr long long kGraphTaskExp = 5;
constexpr long long kCleaningTool = 13301;
// Added to the ranch's own stored price after each expansion, so the cost grows evenly and is kept
// per ranch.
constexpr long long kExpendGoldRise = 1000;
constexpr long long kExpendQvBRise = 2;

// The children as XML without the element's own tag. Null gives an empty string, so a table that
// may be missing can be passed straight in.
std::string inner(const TiXmlElement* e) {
    std::string out;
    for (const TiXmlNode* c = e ? e->FirstChild() : nullptr; c; c = c->NextSibling()) out += xmlText(c);
    return out;
}

long long attr(const TiXmlElement* e, const char* name, long long def) { return W::attribute(e, name, def); }

// The animal the act names ("AnmlID" or another key) on the ranch, or the first
// that matches when the key is absent.
TiXmlElement* pickAnimal(ActTurn& t, unsigned uid, const char* key, const std::function<bool(TiXmlElement*)>& fits) {
    // A named animal comes back without the fits test, so the caller has to check its state
    // itself, as bear() does.
    if (t.has(key)) return t.world().animal(uid, t.param(key));
    TiXmlElement* anml = t.world().section(uid, "Anml");
    for (TiXmlElement* e = anml->FirstChildElement("Item"); e; e = e->NextSiblingElement("Item"))
        if (fits(e)) return e;
    return nullptr;
}

// What the World says of an animal kind: <Kind base=".." product=".." seasons=".."/>.
const TiXmlElement* kindOf(ActTurn& t, long long baseId) { return t.world().kind(baseId); }

// The product an animal of the kind yields (the kind's own id + 1000 when the
// World does not say).
long long productOf(ActTurn& t, long long baseId) { return attr(kindOf(t, baseId), "product", baseId + 1000); }

// Past the kind's last season.
bool mature(ActTurn& t, const TiXmlElement* animal) {
    // The comparison is strict: with the default of 3 seasons an animal in season 3 is not yet
    // mature, and one in season 4 is.
    return W::number(animal, "uCurSeason", 0) > attr(kindOf(t, W::number(animal, "uBaseID", 0)), "seasons", kLastSeason);
}

bool isPet(const TiXmlElement* a) { return W::number(a, "uIsPet", 0) != 0; }

// An animal state change on the ranch acted on, with the experience it gives:
// the animal named by "AnmlID", or without it every animal (not a pet) the
// change applies to, each giving the experience. A named animal already so is
// refused with `already`, no animal to change with `none`.
struct AnimalChange {
    // The animal's number that is compared with value and then set to it.
    const char* field;
    long long value;
    // For one animal; the total is this times the number changed.
    long long exp;
    S::Id event;
    S::Id already;
    S::Id none;
};

// A named animal is changed even if it is a pet, while the sweep leaves pets out. Three animals
// changed at an exp of 1 give 3, and the reply reports the same product that gainExp() was given.
Reply animalChange(ActTurn& t, const AnimalChange& c) {
    long long changed = 0;
    if (t.has("AnmlID")) {
        TiXmlElement* a = t.world().animal(t.farm(), t.param("AnmlID"));
        if (!a) return t.fail(S::say(S::NoSuchAnimal));
        if (W::number(a, c.field, 0) == c.value) return t.fail(S::say(c.already));
        W::setNumber(a, c.field, c.value);
        changed = 1;
    } else {
        TiXmlElement* anml = t.target("Anml");
        for (TiXmlElement* a = anml->FirstChildElement("Item"); a; a = a->NextSiblingElement("Item")) {
            // Animals already at the value are passed over, so repeating the act earns nothing for
            // them.
            if (isPet(a) || W::number(a, c.field, 0) == c.value) continue;
            W::setNumber(a, c.field, c.value);
            ++changed;
        }
        if (changed == 0) return t.fail(S::say(c.none));
    }
    t.targetChanged("Anml");
    t.gainExp(c.exp * changed);
    t.visitedEvent(S::say(c.event, t.nick(t.player())));
    t.result("Exp", c.exp * changed);
    return t.answer();
}

// ---- the acts ----

// Two lists, by level and by gold, over every ranch of the world.
Reply rank(ActTurn& t) {
    struct Entry {
        unsigned uid;
        long long value;
    };
    // The three arrays are read with one index: 0 is level and 1 is gold. The reply's Sort is that
    // index plus one.
    const char* fields[] = {"uLevel", "uGold"};
    const S::Id titles[] = {S::RankByLevel, S::RankByGold};
    const S::Id units[] = {S::LevelUnit, S::GoldUnit};
    std::string lists;
    for (int list = 0; list < 2; ++list) {
        std::vector<Entry> entries;
        for (unsigned uid : t.world().ranchIds())
            entries.push_back({uid, W::number(t.world().section(uid, "LScene"), fields[list], 0)});
        // A stable sort keeps the order of ranchIds() for equal values: levels 5, 9 and 5 for the
        // first, second and third ranch give second, first, third. Places are never shared.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.value > b.value; });
        std::string items;
        // Both stay 0 when the player's ranch is not among the entries.
        long long myRank = 0, myValue = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            TiXmlElement* l = t.world().section(entries[i].uid, "LScene");
            items += "<Item>" + element("ID", static_cast<long long>(i + 1)) + element("UID", entries[i].uid) +
                     element("PID", W::number(l, "uPhotoID", 800)) + element("Nick", W::text(l, "strNick")) +
                     element("SinaID", W::number(l, "SinaID", 0)) + element("Num", entries[i].value) + "</Item>";
            if (entries[i].uid == t.player()) {
                myRank = static_cast<long long>(i + 1);
                myValue = entries[i].value;
            }
        }
        lists += "<RankItem>" + element("Sort", list + 1) + element("Nick", S::say(titles[list]).utf8()) +
                 element("Dscp", S::say(units[list]).utf8()) +
                 element("MyRank", myRank) + element("MyNum", myValue) +
                 element("Num", static_cast<long long>(entries.size())) + items + "</RankItem>";
    }
    t.result("<Rank>" + element("RankNum", 2) + lists + "</Rank>");
    return t.answer();
}

// The wheel's prizes: the World's Lottery items, or six of its own.
std::string prizeItems(ActTurn& t) {
    std::string items;
    if (const TiXmlElement* table = t.world().table("Lottery"))
        for (const TiXmlElement* i = table->FirstChildElement("Item"); i; i = i->NextSiblingElement("Item"))
            items += xmlText(i);
    // A Lottery table without items counts as no table.
    if (!items.empty()) return items;
    // The six add up to 100. They are only sent along: lotteryDraw() picks by the request's Rand
    // and does not weigh the prizes.
    const int chances[] = {5, 10, 15, 20, 25, 25};
    // Gift 9001 promises 10 gold and gift 9006 promises 60, which is what lotteryDraw() pays as
    // long as the gifts are listed in this order.
    for (int i = 0; i < 6; ++i)
        items += "<Item>" + element("GiftId", 9001 + i) +
                 element("Dscp", S::say(S::PrizeGold, (i + 1) * 10).utf8()) + element("Chance", chances[i]) + "</Item>";
    return items;
}

Reply lotteryInfo(ActTurn& t) {
    const TiXmlElement* table = t.world().table("Lottery");
    // Read once, so the price charged for a refresh and the price reported are the same.
    const long long gold = attr(table, "gold", kLotteryGold);
    const long long qvb = attr(table, "qvb", kLotteryQvB);
    // A new prize list costs the refresh price.
    if (t.param("Refurbish", 0) == 1 && !t.spend("uGold", gold)) return t.fail(S::say(S::NotEnoughGold));
    t.result("Gold", gold);
    t.result("QvB", qvb);
    t.result("<Lottery>" + prizeItems(t) + "</Lottery>");
    return t.answer();
}

// Takes the payment first: type 1 a ticket counted on the ranch, type 2 QvB, type 3 a ticket tool
// from the pack. Nothing after that can refuse, so a paid draw always gets its answer.
Reply lotteryDraw(ActTurn& t) {
    const long long type = t.param("Type", 0);
    // Stays 0 for both kinds of ticket and goes out as uQvBChange.
    long long change = 0;
    TiXmlElement* lscene = t.own("LScene");
    if (type == 1) {
        if (W::number(lscene, "uLTicket", 0) < 1) return t.fail(S::say(S::NoLotteryTicket));
        W::addNumber(lscene, "uLTicket", -1);
        t.ownChanged("LScene");
    } else if (type == 2) {
        change = attr(t.world().table("Lottery"), "qvb", kLotteryQvB);
        if (!t.spend("uQvB", change)) return t.fail(S::say(S::NotEnoughQvB));
    } else if (type == 3) {
        if (!t.world().takeFromPack(t.player(), kLotteryTicketTool, 1)) return t.fail(S::say(S::NoLotteryTool));
    } else {
        return t.fail(S::say(S::UnknownLotteryType));
    }
    // The prize: one of the gifts the client listed, chosen by its number.
    TiXmlDocument doc;
    // prizeItems() returns a row of items, and an XML document needs a single root, hence the
    // wrapping element.
    doc.Parse(("<L>" + prizeItems(t) + "</L>").c_str());
    const TiXmlElement* prizes = doc.RootElement();
    std::vector<long long> gifts;
    std::stringstream list(t.text("GiftList"));
    // Empty parts are skipped: "9003,,9005" gives two gifts.
    for (std::string id; std::getline(list, id, ',');)
        if (!id.empty()) gifts.push_back(std::atoll(id.c_str()));
    // Without a list from the client the prizes stand in their own order.
    if (gifts.empty())
        for (const TiXmlElement* i = prizes->FirstChildElement("Item"); i; i = i->NextSiblingElement("Item"))
            gifts.push_back(W::number(i, "GiftId", 0));
    // A negative number would turn into a huge one in the cast, so it becomes 0. Rand 14 with six
    // gifts gives 14 % 6 = 2, the third gift, and so 30 gold. An empty list is kept away from the
    // division.
    const long long rand = std::max(0LL, t.param("Rand", 0));
    const size_t at = gifts.empty() ? 0 : static_cast<size_t>(rand) % gifts.size();
    const long long gift = gifts.empty() ? 0 : gifts[at];
    // Stays empty when no prize carries the chosen gift number.
    std::string dscp;
    for (const TiXmlElement* i = prizes->FirstChildElement("Item"); i; i = i->NextSiblingElement("Item"))
        if (W::number(i, "GiftId", 0) == gift) dscp = W::text(i, "Dscp");
    // Every prize is gold here: its place in the list times ten.
    t.earn("uGold", 10 * static_cast<long long>(at + 1));
    t.result("<Lottery>" + element("uQvBChange", change) + element("GiftId", gift) + element("Dscp", dscp) +
             "</Lottery>");
    return t.answer();
}

// A uWait other than 0 marks an animal with something to collect. Each gives one product and one
// experience, and clearing the field keeps it from being harvested again.
Reply harvest(ActTurn& t) {
    TiXmlElement* anml = t.own("Anml");
    long long count = 0;
    for (TiXmlElement* a = anml->FirstChildElement("Item"); a; a = a->NextSiblingElement("Item")) {
        if (W::number(a, "uWait", 0) == 0) continue;
        t.world().addToPack(t.player(), "Prdt", productOf(t, W::number(a, "uBaseID", 0)), 1);
        W::setNumber(a, "uWait", 0);
        ++count;
    }
    if (count == 0) return t.fail(S::say(S::NothingToHarvest));
    t.ownChanged("Anml");
    t.gainExp(count);
    t.result("Exp", count);
    t.dscp(S::say(S::Harvested, count));
    // Reached only when at least one product was collected.
    maintask::complete(t);
    return t.answer();
}

// Act 3515 frees the player and act 3516 the owner of the ranch acted on; only the second leaves
// an event there.
Reply bail(ActTurn& t, bool self) {
    const unsigned who = self ? t.player() : t.farm();
    TiXmlElement* lscene = t.world().section(who, "LScene");
    if (W::number(lscene, "uPM", 0) == 0) return t.fail(S::say(S::NotInPrison));
    // Comes after the prison check, so no gold is spent on someone who is already free.
    if (!t.spend("uGold", kBailGold)) return t.fail(S::say(S::NotEnoughGold));
    W::setNumber(lscene, "uPM", 0);
    t.world().touch(who, "LScene");
    if (!self) t.visitedEvent(S::say(S::VisitorBailedYouOut, t.nick(t.player())));
    return t.answer();
}

Reply expend(ActTurn& t) {
    TiXmlElement* lscene = t.own("LScene");
    // Reaching the maximum is enough to refuse: level 5 of 5 cannot grow.
    if (W::number(lscene, "uFeedLevel", 0) >= W::number(lscene, "uMaxFeedLevel", 0))
        return t.fail(S::say(S::RanchAtMaximum));
    const bool premium = t.param("Type", 0) == 1;
    // Read before the prices rise, so the reply names what was paid: at a gold price of 5000 it
    // reports 5000 while the ranch then stores 6000.
    const long long price = W::number(lscene, premium ? "uUpQvB" : "uUpGold", 0);
    if (!t.spend(premium ? "uQvB" : "uGold", price))
        return t.fail(S::say(premium ? S::NotEnoughQvB : S::NotEnoughGold));
    W::addNumber(lscene, "uFeedLevel", 1);
    // Each step costs more than the last.
    W::addNumber(lscene, "uUpGold", kExpendGoldRise);
    // Both prices go up whichever one was paid, so three expansions paid in QvB still make the
    // gold price 3000 higher.
    W::addNumber(lscene, "uUpQvB", kExpendQvBRise);
    t.ownChanged("LScene");
    t.gainExp(10);
    t.result("Exp", 10);
    t.dscp(S::say(S::RanchExpanded));
    t.result("QvB", premium ? price : 0);
    t.result("Gold", premium ? 0 : price);
    return t.answer();
}

// One birth for each call: the named animal, or the first whose uBear is set.
Reply bear(ActTurn& t) {
    const unsigned uid = t.farm();
    TiXmlElement* mother = pickAnimal(t, uid, "AnmlID", [](TiXmlElement* a) { return W::number(a, "uBear", 0) != 0; });
    if (!mother) return t.fail(S::say(t.has("AnmlID") ? S::NoSuchAnimal : S::NoneToGiveBirth));
    // Only a named animal can fail here, since the search above accepts none with uBear at 0.
    if (W::number(mother, "uBear", 0) == 0) return t.fail(S::say(S::NotReadyToGiveBirth));
    // Cleared so that one pregnancy gives one young, which has its mother's kind.
    W::setNumber(mother, "uBear", 0);
    const long long base = W::number(mother, "uBaseID", 0);
    t.world().addAnimal(uid, base);
    t.visitedEvent(S::say(S::VisitorHelpedABirth, t.nick(t.player())));
    t.result("ObjID", base);
    return t.answer();
}

Reply drop(ActTurn& t) {
    long long gold = 0;
    if (t.has("AnmlID")) {
        // A named animal goes whatever its season; only the sweep below asks for maturity.
        if (!t.world().removeAnimal(t.player(), t.param("AnmlID"))) return t.fail(S::say(S::NoSuchAnimal));
        gold = kDropGold;
    } else {
        TiXmlElement* anml = t.own("Anml");
        for (TiXmlElement* a = anml->FirstChildElement("Item"); a;) {
            // Fetched first because RemoveChild() deletes the element, and with it the link to the
            // next.
            TiXmlElement* next = a->NextSiblingElement("Item");
            if (mature(t, a)) {
                anml->RemoveChild(a);
                gold += kDropGold;
            }
            a = next;
        }
        // The gold also serves as the count: 0 means that no animal was removed.
        if (gold == 0) return t.fail(S::say(S::NoneToDrop));
        t.ownChanged("Anml");
    }
    t.earn("uGold", gold);
    // One point however many animals went, unlike the gold.
    t.gainExp(1);
    t.result("Exp", 1);
    t.result("ToPet", -1);
    t.result("Gold", gold);
    return t.answer();
}

// Moves animals on by one season and clears uWait, which also takes them out of what harvest()
// would collect. A named animal skips the pet and waiting tests of the sweep. Each gives 2
// experience, so three give 6.
Reply evolve(ActTurn& t) {
    long long grown = 0;
    if (t.has("AnmlID")) {
        TiXmlElement* a = t.world().animal(t.farm(), t.param("AnmlID"));
        if (!a) return t.fail(S::say(S::NoSuchAnimal));
        W::addNumber(a, "uCurSeason", 1);
        W::setNumber(a, "uWait", 0);
        grown = 1;
    } else {
        // Every waiting animal that is not a pet.
        TiXmlElement* anml = t.target("Anml");
        for (TiXmlElement* a = anml->FirstChildElement("Item"); a; a = a->NextSiblingElement("Item")) {
            if (isPet(a) || W::number(a, "uWait", 0) == 0) continue;
            W::addNumber(a, "uCurSeason", 1);
            W::setNumber(a, "uWait", 0);
            ++grown;
        }
        if (grown == 0) return t.fail(S::say(S::NothingToEvolve));
    }
    t.targetChanged("Anml");
    t.gainExp(2 * grown);
    t.visitedEvent(S::say(S::VisitorHelpedGrow, t.nick(t.player())));
    t.result("Exp", 2 * grown);
    t.result("Gold", 0);
    return t.answer();
}

Reply clearTrack(ActTurn& t) {
    TiXmlElement* vscene = t.target("VScene");
    if (W::number(vscene, "uCurTrackID", 0) == 0) return t.fail(S::say(S::NoTrack));
    // A track whose time has not run out takes one of the clearer's cleaning tools.
    if (W::number(vscene, "UFTrackTime", 0) > 0) {
        // takeFromPack() tests and takes in one call, so a player without the tool is refused
        // while the track is still in place.
        if (!t.world().takeFromPack(t.player(), kCleaningTool, 1)) return t.fail(S::say(S::NoCleaningTool));
        // The clearing sends no pack stamp, yet its reply reads the pack: it comes
        // along so that the tool count goes down.
        t.ownSection("Pack", t.world().sectionXml(t.player(), "Pack", "Pack", 1));
    }
    // With the track number at 0 a second clearing is refused, so the experience is given once for
    // each track.
    W::setNumber(vscene, "uCurTrackID", 0);
    W::setNumber(vscene, "UFTrackTime", 0);
    t.targetChanged("VScene");
    t.gainExp(1);
    t.visitedEvent(S::say(S::VisitorCleaned, t.nick(t.player())));
    t.result("Exp", 1);
    return t.answer();
}

Reply steal(ActTurn& t) {
    if (!t.visiting()) return t.fail(S::say(S::StealOnFriendsRanch));
    TiXmlElement* vscene = t.target("VScene");
    if (W::number(vscene, "uStgFill", 0) < 1) return t.fail(S::say(S::NothingToSteal));
    // Goes down with each theft, even when no product is found to take, so it limits how often a
    // ranch can be robbed.
    W::addNumber(vscene, "uStgFill", -1);
    t.targetChanged("VScene");
    // One product of the friend's pack, when there is one, changes hands.
    long long taken = 0;
    TiXmlElement* pack = t.target("Pack");
    // Stops at the first product with a positive count; taken stays 0 when there is none.
    for (TiXmlElement* p = pack->FirstChildElement("Prdt"); p && !taken; p = p->NextSiblingElement("Prdt"))
        if (W::number(p, "uNum", 0) > 0) taken = W::number(p, "uObjID", 0);
    // Added to the thief's pack only if it really left the friend's, so a product moves and is
    // never doubled.
    if (taken && t.world().takeFromPack(t.farm(), taken, 1)) t.world().addToPack(t.player(), "Prdt", taken, 1);
    // Every theft counts towards the police.
    W::addNumber(t.own("LScene"), "uStealAnimal", 1);
    t.ownChanged("LScene");
    t.gainExp(1);
    t.visitedEvent(S::say(S::VisitorStole, t.nick(t.player())));
    t.result("Exp", 1);
    t.result("Gold", 0);
    t.dscp(S::say(taken ? S::StoleProduct : S::StoleNothing));
    t.result("P", 1);
    t.result("HasObj", taken ? 1 : 0);
    return t.answer();
}

// Reads the collection of the ranch acted on, where graphTask() reads the player's own. A missing
// table or one without text is answered as "0".
Reply geniusList(ActTurn& t) {
    const TiXmlElement* hex = t.world().table("CreHex", t.farm());
    t.result(element("CreHex", hex && hex->GetText() ? hex->GetText() : "0"));
    return t.answer();
}

// Each part is left out when the World has no table for it, so the reply can be without any of the
// three.
Reply graphTask(ActTurn& t) {
    if (const TiXmlElement* graph = t.world().table("Graph"))
        t.result("<Graph>" + element("GCheck", attr(graph, "gcheck", 0)) + inner(graph) + "</Graph>");
    if (const TiXmlElement* active = t.world().table("GraphTask", t.player()))
        t.result("<GraphTask>" + inner(active) + "</GraphTask>");
    // The tasks are checked against the player's collection, which comes along.
    if (const TiXmlElement* hex = t.world().table("CreHex", t.player()))
        t.result(element("CreHex", hex->GetText() ? hex->GetText() : "0"));
    return t.answer();
}

Reply graphTaskGift(ActTurn& t) {
    TiXmlElement* active = t.world().table("GraphTask", t.player());
    const long long id = t.param("GraphTaskID", 0);
    TiXmlElement* found = nullptr;
    // With no task table the loop does not run and the act is refused below.
    for (TiXmlElement* i = active ? active->FirstChildElement("Item") : nullptr; i && !found;
         i = i->NextSiblingElement("Item"))
        if (W::number(i, "ID", -1) == id) found = i;
    if (!found) return t.fail(S::say(S::NoPictureTask));
    // Removing the task is what keeps its reward from being paid twice.
    active->RemoveChild(found);
    t.earn("uGold", kGraphTaskGold);
    t.gainExp(kGraphTaskExp);
    t.result("Exp", kGraphTaskExp);
    t.result("Gold", kGraphTaskGold);
    t.dscp(S::say(S::PictureTaskDone));
    return t.answer();
}

Reply deletePrivate(ActTurn& t) {
    TiXmlElement* prv = t.own("PrvMsg");
    const long long id = t.param("MsID", -1);
    TiXmlElement* found = nullptr;
    for (TiXmlElement* i = prv->FirstChildElement("Item"); i && !found; i = i->NextSiblingElement("Item"))
        if (W::number(i, "uID", -1) == id) found = i;
    // Gone already: the client counts that as deleted.
    if (!found) return t.fail(S::say(S::MessageGone));
    prv->RemoveChild(found);
    t.ownChanged("PrvMsg");
    // Sends only the deleted message's number, not the whole list. The stamp is read after
    // ownChanged(), so it belongs to the list without that message.
    t.ownSection("PrvMsg", "<PrvMsg>" + element("Stt", t.world().stamp(t.player(), "PrvMsg")) + element("Mode", 2) +
                               "<Item>" + element("uID", id) + "</Item></PrvMsg>");
    t.dscp(S::say(S::MessageDeleted));
    return t.answer();
}

Reply applyMatch(ActTurn& t) {
    const TiXmlElement* race = t.world().table("Race");
    // Level and fee fall back separately, so a Race table may give just one of them. The level
    // itself is enough: with 10 asked, 10 passes and 9 is refused before any gold is spent.
    const long long level = attr(race, "level", kMatchLevel);
    if (W::number(t.own("LScene"), "uLevel", 0) < level) return t.fail(S::say(S::MatchBelowLevel, level));
    if (!t.spend("uGold", attr(race, "fee", kMatchFee))) return t.fail(S::say(S::NotEnoughGold));
    t.dscp(S::say(S::MatchSignedUp));
    return t.answer();
}

Reply medals(ActTurn& t) {
    // A ranch without a medal table gets an empty Medal element.
    t.result("<Medal>" + inner(t.world().table("Medal", t.farm())) + "</Medal>");
    return t.answer();
}

Reply matches(ActTurn& t) {
    // The World's table goes out whole, and it is the one applyMatch() reads its level and fee
    // from. Without it a single built-in match is listed.
    if (const TiXmlElement* race = t.world().table("Race")) {
        t.result(xmlText(race));
    } else {
        t.result("<Race><Item>" + element("ID", 1) + element("Name", S::say(S::MatchName).utf8()) +
                 element("Dscp", S::say(S::MatchAbout).utf8()) + "<Btn><Item>" +
                 element("Url", "/web/match?id=1") + element("Type", 1) + "</Item></Btn>" + "<Text><Item>" +
                 element("Title", S::say(S::MatchRulesTitle).utf8()) +
                 element("Dscp", S::say(S::MatchRules).utf8()) + element("Sort", 1) + "</Item></Text></Item></Race>");
    }
    return t.answer();
}

// Payment switched on for the channel: the world keeps it (<PayChannel open=".."/>)
// and the answer tells the client the state.
Reply openPayment(ActTurn& t) {
    TiXmlElement* channel = t.world().table("PayChannel");
    // Added only when missing, so a repeated call sets the attribute on the same element.
    // InsertEndChild() stores a copy and returns it, and that copy is the one to change.
    if (!channel) channel = t.world().world()->InsertEndChild(TiXmlElement("PayChannel"))->ToElement();
    channel->SetAttribute("open", static_cast<int>(kPaymentOn));
    t.root("<PayChannel>" + element("Open", kPaymentOn) + "</PayChannel>");
    return t.answer();
}

} // namespace

void installFarmActs(DevServer& server, std::shared_ptr<RanchWorld> world) {
    // Captures by reference because it is used only while this function runs.
    const auto on = [&](int act, ActTurn::Act fn) { ActTurn::install(server, world, act, std::move(fn)); };
    on(1011, openPayment);
    on(3711, matches);
    on(3701, rank);
    on(3307, lotteryInfo);
    on(3306, lotteryDraw);
    on(3503, harvest);
    on(3515, [](ActTurn& t) { return bail(t, true); });
    on(3516, [](ActTurn& t) { return bail(t, false); });
    on(3513, expend);
    on(3605, bear);
    on(3606, bear);
    // The changes below are captured by value, since the installed acts are called after this
    // function has returned.
    const AnimalChange heat{"uNeedSex", 1, 1, S::VisitorBroughtIntoHeat, S::AlreadyInHeat, S::NoneToBringIntoHeat};
    const AnimalChange ill{"uSick", 1, 1, S::VisitorMadeIll, S::AlreadyIll, S::NoneToMakeIll};
    // Works on the same field as ill with the opposite value. Both refusals use one text, because
    // a healthy animal and a ranch without sick ones come to the same thing.
    const AnimalChange cure{"uSick", 0, 1, S::VisitorCured, S::NoSickAnimal, S::NoSickAnimal};
    on(3607, [heat](ActTurn& t) { return animalChange(t, heat); });
    on(3504, [ill](ActTurn& t) { return animalChange(t, ill); });
    on(3512, drop);
    // Paired numbers such as 3501 and 3502 share one function, so a change to it alters both acts.
    on(3501, evolve);
    on(3502, evolve);
    on(3505, [cure](ActTurn& t) { return animalChange(t, cure); });
    on(3506, [cure](ActTurn& t) { return animalChange(t, cure); });
    on(3509, clearTrack);
    on(3510, clearTrack);
    on(3514, steal);
    on(3608, geniusList);
    on(3609, graphTask);
    on(3610, graphTaskGift);
    on(2007, deletePrivate);
    on(3712, applyMatch);
    on(3714, medals);
}

} // namespace devserver
