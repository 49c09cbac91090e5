/*
 * Answers the acts that change or show who is friends with whom. Nothing is kept here between
 * requests: the friend lists are Fri sections and the pending requests are World rows, both held
 * by the shared RanchWorld. addFriend only leaves a FriendRequest row under the other player; that
 * player's confirmFriends lists it, and addConfirmFriend or deleteConfirmFriend removes it, the
 * first also linking the two. Handlers that link players call limitOf before makeFriends, because
 * befriend itself does not look at the limit. Each handler ends in answer() or fail() of its
 * ActTurn.
 */
#include "tools/devserver/lib/FriendActs.h"

#include "tools/devserver/lib/ActTurn.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/RanchWorld.h"
#include "tools/devserver/lib/RecordedRequest.h"

#include <cstdlib>
#include <string>
#include <tinyxml.h>
#include <vector>

namespace devserver {
namespace {

using W = RanchWorld;
using S = ServerTexts;

// Used when a Fri section has no limit attribute, or an empty one.
constexpr long long kDefaultLimit = 200;
constexpr long long kNewFriendKey = 1;
// ToLimit of the replies: the player's list is full, the other one's is.
constexpr int kOwnListFull = 1;
constexpr int kOtherListFull = 2;

// A null element, a missing attribute and an empty one all give def, so callers can pass the
// result of a lookup unchecked. Text that is not a number reads as 0, not as def.
long long attr(const TiXmlElement* e, const char* name, long long def) {
    const char* v = e ? e->Attribute(name) : nullptr;
    return v && *v ? std::atoll(v) : def;
}

// ---- friend lists ----

TiXmlElement* friendEntry(TiXmlElement* fri, long long uid) {
    // A null section counts as an empty list. An entry without a U reads as -1, which matches no
    // user id.
    for (TiXmlElement* i = fri ? fri->FirstChildElement("I") : nullptr; i; i = i->NextSiblingElement("I"))
        if (W::number(i, "U", -1) == uid) return i;
    return nullptr;
}

// Looks at a's list only. The answer is the same both ways as long as links are made and removed
// on both sides, as makeFriends and deleteFriend do.
bool areFriends(RanchWorld& world, unsigned a, unsigned b) { return friendEntry(world.section(a, "Fri"), b) != nullptr; }

long long friendCount(RanchWorld& world, unsigned uid) {
    long long n = 0;
    TiXmlElement* fri = world.section(uid, "Fri");
    for (TiXmlElement* i = fri ? fri->FirstChildElement("I") : nullptr; i; i = i->NextSiblingElement("I")) ++n;
    return n;
}

// A list at its limit is already full: with limit 3, a third friend fits and a fourth does not. A
// ranch without a Fri section counts 0 friends against the default of 200, so it has room.
bool listFull(RanchWorld& world, unsigned uid) {
    return friendCount(world, uid) >= attr(world.section(uid, "Fri"), "limit", kDefaultLimit);
}

// 0 when both lists have room, else the ToLimit that says whose is full.
int limitOf(ActTurn& t, unsigned other) {
    // The player's own list is tested first, so when both are full the reply names the player's.
    // The other list is read only when that player has a ranch in the world.
    if (listFull(t.world(), t.player())) return kOwnListFull;
    if (t.world().has(other) && listFull(t.world(), other)) return kOtherListFull;
    return 0;
}

// Adds b to a's list only; makeFriends calls it once for each side. Nothing happens when a has no
// Fri section or already lists b, so repeating it makes no duplicate entries.
void befriend(RanchWorld& world, unsigned a, unsigned b) {
    TiXmlElement* fri = world.section(a, "Fri");
    if (!fri || friendEntry(fri, b)) return;
    // TinyXML inserts a copy of the node it is given, so the fields must be set on the returned
    // element, not on the temporary.
    TiXmlElement* i = fri->InsertEndChild(TiXmlElement("I"))->ToElement();
    W::setNumber(i, "U", b);
    W::setNumber(i, "R", kNewFriendKey);
    world.touch(a, "Fri");
}

void unfriend(RanchWorld& world, unsigned a, unsigned b) {
    TiXmlElement* fri = world.section(a, "Fri");
    // A missing section gives no entry, so fri is not null inside this branch. RemoveChild also
    // deletes the entry, and i must not be used after it.
    if (TiXmlElement* i = friendEntry(fri, b)) {
        fri->RemoveChild(i);
        world.touch(a, "Fri");
    }
}

void makeFriends(ActTurn& t, unsigned other) {
    befriend(t.world(), t.player(), other);
    befriend(t.world(), other, t.player());
}

// ---- World rows ----

std::vector<TiXmlElement*> rowsOf(ActTurn& t, const char* name) {
    // The matching rows are gathered before the caller does anything with them, so a caller can
    // remove or move one without disturbing the walk. The pointers lead into the live document and
    // last only as long as their rows.
    std::vector<TiXmlElement*> rows;
    for (TiXmlElement* r = t.world().table(name, t.player()); r; r = r->NextSiblingElement(name))
        if (attr(r, "uid", -1) == t.player()) rows.push_back(r);
    return rows;
}

// Finds the request that the user "from" sent to the current player, not one the player sent.
TiXmlElement* friendRequest(ActTurn& t, long long from) {
    for (TiXmlElement* r : rowsOf(t, "FriendRequest"))
        if (attr(r, "from", -1) == from) return r;
    return nullptr;
}

// Deletes the row as well as unlinking it, so whatever is needed from it has to be read first.
void removeRow(TiXmlElement* row) { row->Parent()->RemoveChild(row); }

// ---- what the replies say of a player ----

std::string playerItem(ActTurn& t, unsigned uid) {
    // Unlike friendItem, this item names a photo and a star count even when the ranch has none,
    // with 800 and 0 as the fallbacks.
    TiXmlElement* l = t.world().has(uid) ? t.world().section(uid, "LScene") : nullptr;
    return "<Item>" + element("Nick", W::text(l, "strNick")) + element("UID", uid) +
           element("PhotoID", W::number(l, "uPhotoID", 800)) + element("Star", W::number(l, "uStar", 0)) + "</Item>";
}

// True when at least one animal that is not a pet has a nonzero field; friendItem asks it about
// uWait and uSick.
bool anyAnimal(RanchWorld& world, unsigned uid, const char* field) {
    TiXmlElement* anml = world.section(uid, "Anml");
    for (TiXmlElement* a = anml ? anml->FirstChildElement("Item") : nullptr; a; a = a->NextSiblingElement("Item"))
        if (W::number(a, "uIsPet", 0) == 0 && W::number(a, field, 0) != 0) return true;
    return false;
}

// Entries with a count of 0 do not count, which matters because selling everything leaves such
// entries in the pack.
bool hasProducts(RanchWorld& world, unsigned uid) {
    TiXmlElement* pack = world.section(uid, "Pack");
    for (TiXmlElement* p = pack ? pack->FirstChildElement("Prdt") : nullptr; p; p = p->NextSiblingElement("Prdt"))
        if (W::number(p, "uNum", 0) > 0) return true;
    return false;
}

// A friend of the page: what their ranch shows of them. Only what the ranch
// gives is sent (a photo the ranch lacks is the client's to choose).
std::string friendItem(RanchWorld& world, unsigned uid) {
    std::string item = element("UID", uid);
    // A friend without a ranch is still listed, with the id alone.
    if (!world.has(uid)) return "<Item>" + item + "</Item>";
    TiXmlElement* l = world.section(uid, "LScene");
    item += element("Nick", W::text(l, "strNick"));
    if (l->FirstChildElement("uPhotoID")) item += element("PhotoID", W::number(l, "uPhotoID", 0));
    if (l->FirstChildElement("uStar")) item += element("Star", W::number(l, "uStar", 0));
    if (l->FirstChildElement("SinaID")) item += element("SinaWeibo", W::number(l, "SinaID", 0));
    item += element("Steal", hasProducts(world, uid) ? 1 : 0) + element("Wait", anyAnimal(world, uid, "uWait") ? 1 : 0) +
            element("Sick", anyAnimal(world, uid, "uSick") ? 1 : 0);
    return "<Item>" + item + "</Item>";
}

// ---- the acts ----

Reply friendPage(ActTurn& t) {
    // "ID" is a list of user ids, each followed by a comma; only friends are told of.
    const std::string ids = t.text("ID");
    std::string items;
    int count = 0;
    // For "5,7," the pieces are 5 and 7, and start then equals the length, which ends the loop. A
    // last id without its comma is read too: comma becomes the length and start goes one past it.
    for (size_t start = 0; start < ids.size();) {
        size_t comma = ids.find(',', start);
        if (comma == std::string::npos) comma = ids.size();
        const long long uid = std::strtoll(ids.substr(start, comma - start).c_str(), nullptr, 10);
        start = comma + 1;
        // An empty or unreadable piece parses as 0 and is dropped here, before the cast to
        // unsigned.
        if (uid <= 0 || !areFriends(t.world(), t.player(), static_cast<unsigned>(uid))) continue;
        items += friendItem(t.world(), static_cast<unsigned>(uid));
        ++count;
    }
    // TotalNum is the size of the whole friend list, while ItemNum counts just the friends
    // described in this reply.
    t.result("TotalNum", friendCount(t.world(), t.player()));
    t.result("ItemNum", count);
    t.result(items);
    return t.answer();
}

Reply randomFriend(ActTurn& t) {
    // Tested before a RandomFriend row is taken, so a player with a full list does not use one up.
    if (listFull(t.world(), t.player())) {
        t.result("ToLimit", kOwnListFull);
        return t.answer();
    }
    unsigned chosen = 0;
    const std::vector<TiXmlElement*> rows = rowsOf(t, "RandomFriend");
    if (!rows.empty()) {
        // The id is read first because removeRow deletes the row. The row is spent even if the
        // chosen player's list then turns out to be full.
        chosen = static_cast<unsigned>(attr(rows.front(), "who", 0));
        removeRow(rows.front());
    } else {
        for (unsigned uid : t.world().ranchIds())
            if (uid != t.player() && !areFriends(t.world(), t.player(), uid)) {
                chosen = uid;
                break;
            }
    }
    // No one left to offer, or a row naming the player: the reply has ToLimit 0 but no U, and no
    // friend is added.
    if (chosen == 0 || chosen == t.player()) {
        t.result("ToLimit", 0);
        return t.answer();
    }
    if (const int limit = limitOf(t, chosen)) {
        t.result("ToLimit", limit);
        return t.answer();
    }
    makeFriends(t, chosen);
    t.result("ToLimit", 0);
    t.result("U", chosen);
    return t.answer();
}

// The ids are copied out before the rows are turned, so the reply shows the old order. Rows A, B,
// C are answered as A, B, C and stored as B, C, A for the next ask.
Reply candidates(ActTurn& t) {
    std::vector<unsigned> who;
    std::vector<TiXmlElement*> rows = rowsOf(t, "Candidate");
    if (!rows.empty()) {
        for (TiXmlElement* r : rows) who.push_back(static_cast<unsigned>(attr(r, "who", 0)));
        // The next ask starts one further on.
        TiXmlElement* first = rows.front();
        TiXmlNode* parent = first->Parent();
        // InsertAfterChild places a copy behind the last row, so the original still has to be
        // removed. With a single row the copy simply takes its place.
        parent->InsertAfterChild(rows.back(), *first);
        parent->RemoveChild(first);
    } else {
        for (unsigned uid : t.world().ranchIds())
            if (uid != t.player()) who.push_back(uid);
    }
    std::string items;
    for (unsigned uid : who) items += playerItem(t, uid);
    t.result("TotalNum", static_cast<long long>(who.size()));
    t.result(items);
    return t.answer();
}

Reply addFriend(ActTurn& t) {
    if (areFriends(t.world(), t.player(), t.farm())) {
        t.result("ToLimit", 0);
        t.result("IsFri", 1);
        return t.answer();
    }
    // The limits are checked when asking and again in addConfirmFriend, since either list may fill
    // up in between.
    if (const int limit = limitOf(t, t.farm())) {
        t.result("ToLimit", limit);
        return t.answer();
    }
    // A request for the other player to answer; the two are not friends yet.
    bool asked = false;
    // Looks for the same request already waiting. Asking twice gives the same reply but leaves one
    // row, so the other player sees the asker once.
    for (TiXmlElement* r = t.world().table("FriendRequest", t.farm()); r && !asked;
         r = r->NextSiblingElement("FriendRequest"))
        asked = attr(r, "uid", -1) == t.farm() && attr(r, "from", -1) == t.player();
    if (!asked) {
        TiXmlElement row("FriendRequest");
        row.SetAttribute("uid", static_cast<int>(t.farm()));
        row.SetAttribute("from", static_cast<int>(t.player()));
        // The document keeps its own copy, so the local row may go out of scope.
        t.world().world()->InsertEndChild(row);
    }
    t.result("ToLimit", 0);
    t.result("IsFri", 0);
    return t.answer();
}

Reply confirmFriends(ActTurn& t) {
    std::string items;
    int count = 0;
    for (TiXmlElement* r : rowsOf(t, "FriendRequest")) {
        items += playerItem(t, static_cast<unsigned>(attr(r, "from", 0)));
        ++count;
    }
    t.result("TotalNum", count);
    t.result(items);
    return t.answer();
}

Reply addConfirmFriend(ActTurn& t) {
    TiXmlElement* r = friendRequest(t, t.farm());
    if (!r) return t.fail(S::say(S::NoFriendRequest));
    // When a list is full the request stays, and can be accepted once there is room.
    if (const int limit = limitOf(t, t.farm())) {
        t.result("ToLimit", limit);
        return t.answer();
    }
    removeRow(r);
    makeFriends(t, t.farm());
    t.result("ToLimit", 0);
    return t.answer();
}

Reply deleteConfirmFriend(ActTurn& t) {
    TiXmlElement* r = friendRequest(t, t.farm());
    if (!r) return t.fail(S::say(S::NoFriendRequest));
    // Only the request goes; neither friend list is touched.
    removeRow(r);
    return t.answer();
}

Reply deleteFriend(ActTurn& t) {
    // The check reads the player's own list. Removing the other side is harmless if that list has
    // no matching entry.
    if (!areFriends(t.world(), t.player(), t.farm())) return t.fail(S::say(S::NotAFriend));
    unfriend(t.world(), t.player(), t.farm());
    unfriend(t.world(), t.farm(), t.player());
    return t.answer();
}

} // namespace

void installFriendActs(DevServer& server, std::shared_ptr<RanchWorld> world) {
    // The lambda holds server and world by reference, which is enough because it is used only
    // within this function.
    const auto on = [&](int act, ActTurn::Act fn) { ActTurn::install(server, world, act, std::move(fn)); };
    on(3110, friendPage);
    on(3100, randomFriend);
    on(3102, candidates);
    on(3101, addFriend);
    on(3108, confirmFriends);
    on(3105, addConfirmFriend);
    on(3109, deleteConfirmFriend);
    on(3103, deleteFriend);
}

} // namespace devserver
