/*
 * Breeds animals: it checks the pair, works out the price, takes it, draws an outcome and adds the
 * offspring to the player's ranch. breed serves a pair from one or two ranches, sysBreed an own
 * female with a kind named in the request, and both then go through shortfall, pay, draw and bred
 * in that order. Every refusal comes before pay, so a refused act changes nothing. The handlers
 * share one Breeder whose generator runs on between requests, so a rolled outcome depends on the
 * seed and on the rolls before it.
 */
#include "tools/devserver/lib/BreedActs.h"

#include "tools/devserver/lib/ActTurn.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/RanchWorld.h"
#include "tools/devserver/lib/ServerTexts.h"

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <tinyxml.h>

namespace devserver {
namespace {

using W = RanchWorld;
using S = ServerTexts;

constexpr long long kBreedCard = 11181;
constexpr long long kSystemCard = 11182;
constexpr long long kDoctor = 13101;
// Rates are parts of this whole: a rate1 of 3000 is a 30 percent chance, and one doctor's 500 adds
// 5 percent.
constexpr long long kWhole = 10000;
constexpr long long kPerDoctor = 500;
constexpr long long kDefaultStar = 1;
constexpr long long kBreedExp = 5;
constexpr long long kMissExp = 1;

long long attr(const TiXmlElement* e, const char* name, long long def) { return W::attribute(e, name, def); }

// A kind without a star counts as 1, so a pair of two such kinds costs 1 + 1 - 1 = 1 card.
long long starOf(ActTurn& t, long long baseId) { return attr(t.world().kind(baseId), "star", kDefaultStar); }

long long held(ActTurn& t, long long objId) {
    return W::number(t.world().packItem(t.player(), objId), "uNum", 0);
}

// The collection level of a slot in the player's CreHex text, and setting it.
int levelOf(char c) {
    // One character holds a level from 0 to 61: '7' is 7, 'B' is 11, 'b' is 37. Other characters
    // read as 0, the same as not collected.
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    if (c >= 'a' && c <= 'z') return c - 'a' + 36;
    return 0;
}

// A kind the player never had enters the collection at level 1; the new text,
// or empty when nothing changed.
std::string collect(ActTurn& t, long long kind) {
    const long long slot = attr(t.world().kind(kind), "mask", -1);
    // A kind without a mask has slot -1 and stays out of the collection, as does a slot beyond
    // 199, which also bounds the length of the text.
    if (slot < 0 || slot >= 200) return std::string();
    TiXmlElement* world = t.world().world();
    TiXmlElement* hex = t.world().table("CreHex", t.player());
    if (!hex) {
        hex = world->InsertEndChild(TiXmlElement("CreHex"))->ToElement();
        hex->SetAttribute("uid", static_cast<int>(t.player()));
    }
    std::string text = hex->GetText() ? hex->GetText() : "";
    // Pads with '0' so the slots in between read as not collected: "02" with slot 4 becomes
    // "02000", and then "02001" below.
    if (text.size() <= static_cast<size_t>(slot)) text.resize(static_cast<size_t>(slot) + 1, '0');
    // A slot that already has a level keeps it; writing '1' would lower a higher one.
    if (levelOf(text[static_cast<size_t>(slot)]) != 0) return std::string();
    text[static_cast<size_t>(slot)] = '1';
    // Clear removes the child nodes but not the attributes, so the row keeps its uid.
    hex->Clear();
    hex->InsertEndChild(TiXmlText(text));
    return text;
}

// What a breeding costs, checked whole before anything is taken.
struct Cost {
    long long card = kBreedCard;
    long long cards = 0;
    long long doctors = 0;
    long long energy = 0;
    long long gold = 0;
};

// Why the player cannot pay, or no text (Id kCount) when he can.
S::Text shortfall(ActTurn& t, const Cost& c) {
    TiXmlElement* lscene = t.own("LScene");
    // The checks run in a fixed order and the first lack is the one reported, so a player short of
    // both gold and cards hears about the gold.
    if (W::number(lscene, "uGold", 0) < c.gold) return S::say(S::NoCommission, c.gold);
    const long long cards = held(t, c.card);
    // At least one card must be held even when the price comes to 0 cards.
    if (cards == 0 || cards < c.cards) return S::say(c.card == kSystemCard ? S::NotEnoughSystemCards : S::NotEnoughBreedCards);
    if (held(t, kDoctor) < c.doctors) return S::say(S::NotEnoughDoctors);
    if (W::number(lscene, "uEnergy", 0) < c.energy) return S::say(S::NotEnoughEnergy);
    return S::Text();
}

// Relies on shortfall having found nothing lacking, which is why the results of spend are not
// looked at. Energy can go through spend because uEnergy is a number in LScene, like the gold.
void pay(ActTurn& t, const Cost& c) {
    if (c.cards > 0) t.world().takeFromPack(t.player(), c.card, c.cards);
    if (c.doctors > 0) t.world().takeFromPack(t.player(), kDoctor, c.doctors);
    if (c.cards > 0 || c.doctors > 0) t.ownChanged("Pack");
    t.spend("uEnergy", c.energy);
    t.spend("uGold", c.gold);
}

// The drawn outcome: P and the offspring kind (0 for none).
struct Outcome {
    long long p = 1;
    long long kind = 0;
};

class Breeder {
public:
    Outcome draw(ActTurn& t, long long male, long long female, long long doctors, bool energy, long long fallback) {
        const TiXmlElement* row = nullptr;
        // Male kind 1004 with female kind 1001 gives 100401001; swapping the two gives another key
        // and so another row.
        const long long key = male * 100000 + female;
        for (TiXmlElement* m = t.world().table("Match"); m && !row; m = m->NextSiblingElement("Match"))
            if (attr(m, "key", -1) == key) row = m;
        // Returns before the generator is used, as the energy case below does, so neither moves
        // the sequence of rolls on.
        if (!row) return {1, fallback};
        const long long r1 = std::clamp(attr(row, "rate1", 0), 0LL, kWhole);
        const long long r2 = std::clamp(attr(row, "rate2", 0), 0LL, kWhole - r1);
        if (energy) return {2, attr(row, "kind2", 0)};
        // The second kind can grow only into the part that would bring nothing. With rates 3000
        // and 1000 and 4 doctors it gets min(7000, 1000 + 2000) = 3000: rolls below 3000 give the
        // first kind, 3000 to 5999 the second, the rest none. With 12 doctors it reaches 7000 and
        // a miss is impossible.
        const long long second = std::min(kWhole - r1, r2 + doctors * kPerDoctor);
        const long long roll = static_cast<long long>(random(t)() % kWhole);
        if (roll < r1) return {1, attr(row, "kind1", 0)};
        if (roll < r1 + second) return {2, attr(row, "kind2", 0)};
        // The parity of the roll picks between the two misses: 8000 gives 3, 8001 gives 4.
        return {roll % 2 == 0 ? 3 : 4, 0};
    }

private:
    std::mt19937& random(ActTurn& t) {
        // Seeded at the first roll and then kept, so a change to the Breed row after that has no
        // effect. Seeding at each call would repeat the same roll.
        if (!m_random) {
            const long long seed = attr(t.world().table("Breed"), "seed", 1);
            m_random = std::make_unique<std::mt19937>(static_cast<std::mt19937::result_type>(seed));
        }
        return *m_random;
    }

    std::unique_ptr<std::mt19937> m_random;
};

// The offspring joins the player's ranch; the reply's outcome fields.
void bred(ActTurn& t, const Outcome& o, bool withGold) {
    std::string hex;
    // Kind 0 means nothing was born: no animal, no collection entry, and 1 experience where a
    // birth gives 5.
    if (o.kind != 0) {
        t.world().addAnimal(t.player(), o.kind);
        t.ownChanged("Anml");
        hex = collect(t, o.kind);
    }
    const long long exp = o.kind != 0 ? kBreedExp : kMissExp;
    t.gainExp(exp);
    t.result("ObjID", o.kind);
    t.result("Exp", exp);
    if (withGold) {
        t.result("Gold", 0);
        t.result("P", o.p);
    }
    // Read after pay has run, so the client gets the energy that is left.
    t.result("uEnergy", W::number(t.own("LScene"), "uEnergy", 0));
    t.dscp(S::say(o.kind != 0 ? S::NewAnimal : S::BredNothing));
    if (!hex.empty()) t.result(element("CreHex", hex));
}

Reply breed(ActTurn& t, Breeder& breeder, bool friendRanch) {
    const unsigned partnerRanch = friendRanch ? t.farm() : t.player();
    TiXmlElement* mine = t.world().animal(t.player(), t.param("AnmlID1", -1));
    TiXmlElement* other = t.world().animal(partnerRanch, t.param("AnmlID2", -1));
    // The last test catches a request that names the same animal twice.
    if (!mine || !other || mine == other) return t.fail(S::say(S::NoSuchAnimal));
    const bool mineMale = W::number(mine, "nSex", 0) != 0;
    if (mineMale == (W::number(other, "nSex", 0) != 0)) return t.fail(S::say(S::SameSexPair));
    TiXmlElement* female = mineMale ? other : mine;
    TiXmlElement* male = mineMale ? mine : other;
    if (W::number(female, "uCanBear", 0) == 0) return t.fail(S::say(S::CannotBearNow));
    Cost cost;
    const long long maleKind = W::number(male, "uBaseID", 0), femaleKind = W::number(female, "uBaseID", 0);
    // Stars 3 and 1 cost 3 cards; the floor of 0 keeps low star values from giving a negative
    // price.
    cost.cards = std::max(0LL, starOf(t, maleKind) + starOf(t, femaleKind) - 1);
    cost.doctors = std::max(0LL, t.param("Num", 0));
    cost.energy = std::max(0LL, t.param("uEnergy", 0));
    if (friendRanch) {
        const long long totem = W::number(t.target("LScene"), "uTotemID", 0);
        for (TiXmlElement* e = t.world().table("Totem"); e; e = e->NextSiblingElement("Totem"))
            if (attr(e, "id", -1) == totem) cost.gold = std::max(0LL, attr(e, "sys", 0));
    }
    const S::Text lacking = shortfall(t, cost);
    if (lacking.id() != S::kCount) return t.fail(lacking);
    pay(t, cost);
    // Set before the draw, so the female is used up even when nothing is born.
    W::setNumber(female, "uCanBear", 0);
    // The female may be the friend's, so the stamp has to go up on the ranch that holds her.
    if (female == mine)
        t.ownChanged("Anml");
    else
        t.targetChanged("Anml");
    const Outcome o = breeder.draw(t, maleKind, femaleKind, cost.doctors, cost.energy > 0, femaleKind);
    if (friendRanch) t.visitedEvent(S::say(S::VisitorBred, t.nick(t.player())));
    bred(t, o, true);
    return t.answer();
}

Reply sysBreed(ActTurn& t, Breeder& breeder) {
    TiXmlElement* mine = t.world().animal(t.player(), t.param("AnmlID", -1));
    if (!mine) return t.fail(S::say(S::NoSuchAnimal));
    if (W::number(mine, "nSex", 0) != 0) return t.fail(S::say(S::SystemNeedsFemale));
    if (W::number(mine, "uCanBear", 0) == 0) return t.fail(S::say(S::CannotBearNow));
    const long long kind = t.param("ObjID", 0);
    if (kind <= 0) return t.fail(S::say(S::NoSuchKind));
    const long long own = W::number(mine, "uBaseID", 0);
    Cost cost;
    cost.card = kSystemCard;
    cost.cards = std::max(0LL, starOf(t, own) + starOf(t, kind) - 1);
    cost.doctors = std::max(0LL, t.param("Num", 0));
    cost.energy = std::max(0LL, t.param("uEnergy", 0));
    const S::Text lacking = shortfall(t, cost);
    if (lacking.id() != S::kCount) return t.fail(lacking);
    pay(t, cost);
    W::setNumber(mine, "uCanBear", 0);
    t.ownChanged("Anml");
    // The system kind takes the male's place in the key: ObjID 1004 with an own 1001 looks up
    // 100401001. It is also the kind born when there is no match row.
    bred(t, breeder.draw(t, kind, own, cost.doctors, cost.energy > 0, kind), false);
    return t.answer();
}

} // namespace

void installBreedActs(DevServer& server, std::shared_ptr<RanchWorld> world) {
    // Each handler holds a copy of this pointer, which keeps the generator alive after the
    // installer returns.
    auto breeder = std::make_shared<Breeder>();
    ActTurn::install(server, world, 3601, [breeder](ActTurn& t) { return breed(t, *breeder, false); });
    ActTurn::install(server, world, 3602, [breeder](ActTurn& t) { return breed(t, *breeder, true); });
    ActTurn::install(server, world, 3604, [breeder](ActTurn& t) { return sysBreed(t, *breeder); });
}

} // namespace devserver
