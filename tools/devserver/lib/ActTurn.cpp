/*
 * Runs one act of a player against the ranch world and builds its reply. install wraps an act
 * function in a handler that makes a turn from the request, refuses it when a ranch is missing,
 * runs the function and then publishes the world. The function reads parameters, edits sections
 * through own and target, and marks each edit with ownChanged or targetChanged. answer compares
 * stamps to choose the sections it sends, so an edit must be marked before answer runs or the
 * client may not receive it.
 */
#include "tools/devserver/lib/ActTurn.h"

#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/RanchWorld.h"
#include "tools/devserver/lib/RecordedRequest.h"

#include <cstdlib>
#include <tinyxml.h>

namespace devserver {
namespace {

// The own sections a reply may carry, in reply order.
const char* const kOwnSections[] = {"Anml", "LScene", "Pack", "VScene", "PrvMsg", "Fri",
                                    "Mkt",  "SysMsg", "Brd",  "NewsMsg"};
const char* const kVisitedSections[] = {"Anml", "VScene", "LScene"};

// Sections sent whole, so the client drops what is gone.
int replyMode(const std::string& name) { return name == "Anml" || name == "Pack" ? 1 : -1; }

} // namespace

ActTurn::ActTurn(RanchWorld& world, const RecordedRequest& request) : m_world(world), m_request(request) {
    // strtoul turns empty or non-numeric text into 0, so such a request goes on as ranch 0 and
    // ranchesKnown decides about it.
    m_player = static_cast<unsigned>(std::strtoul(request.value("UID").c_str(), nullptr, 10));
    // Without FarmID both ids are equal, which is what makes visiting() false. A FarmID that is
    // present but not a number gives 0, not the player.
    m_farm = request.has("FarmID") ? static_cast<unsigned>(std::strtoul(request.value("FarmID").c_str(), nullptr, 10))
                                   : m_player;
}

void ActTurn::install(DevServer& server, const std::shared_ptr<RanchWorld>& world, int act, Act fn) {
    server.setHandler(act, [world, fn](const RecordedRequest& request) {
        // The turn keeps references to the world and the request, so it must not outlive this
        // call.
        ActTurn turn(*world, request);
        ServerTexts::Text why;
        if (!turn.ranchesKnown(why)) return turn.fail(why);
        Reply reply = fn(turn);
        // Runs after a refusal by fn as well; only a request with an unknown ranch returns before
        // it.
        world->publish();
        return reply;
    });
}

void ActTurn::gainExp(long long exp) {
    if (exp <= 0) return;
    RanchWorld::addNumber(own("LScene"), "uExp", exp);
    ownChanged("LScene");
}

// Refuses a negative amount, which would otherwise add currency. With 30 held, spending 50 returns
// false and leaves 30. A zero amount succeeds without raising the stamp.
bool ActTurn::spend(const char* currency, long long amount) {
    TiXmlElement* lscene = own("LScene");
    if (amount < 0 || RanchWorld::number(lscene, currency, 0) < amount) return false;
    if (amount == 0) return true;
    RanchWorld::addNumber(lscene, currency, -amount);
    ownChanged("LScene");
    return true;
}

void ActTurn::earn(const char* currency, long long amount) {
    // Nothing changes for zero, so the stamp stays and LScene is not sent again for it.
    if (amount == 0) return;
    RanchWorld::addNumber(own("LScene"), currency, amount);
    ownChanged("LScene");
}

std::string ActTurn::nick(unsigned uid) { return RanchWorld::text(m_world.section(uid, "LScene"), "strNick"); }

bool ActTurn::ranchesKnown(ServerTexts::Text& why) const {
    // The player comes first, so when both ranches are missing the text names the player's. On
    // success why is left untouched.
    for (unsigned uid : {m_player, m_farm})
        if (!m_world.has(uid)) {
            why = ServerTexts::say(ServerTexts::NoRanch, std::to_string(uid));
            return false;
        }
    return true;
}

bool ActTurn::has(const char* key) const { return m_request.has(key); }

long long ActTurn::param(const char* key, long long def) const {
    // The default stands in only for an absent key; a value that is present but empty or not a
    // number reads as 0.
    if (!m_request.has(key)) return def;
    return std::atoll(m_request.value(key).c_str());
}

std::string ActTurn::text(const char* key) const { return m_request.value(key); }

TiXmlElement* ActTurn::own(const char* section) { return m_world.section(m_player, section); }
TiXmlElement* ActTurn::target(const char* section) { return m_world.section(m_farm, section); }
void ActTurn::ownChanged(const char* section) { m_world.touch(m_player, section); }
void ActTurn::targetChanged(const char* section) { m_world.touch(m_farm, section); }

void ActTurn::visitedEvent(const ServerTexts::Text& text) { visitedMessage(text.utf8()); }

void ActTurn::visitedMessage(const std::string& utf8Text) {
    if (!visiting()) return;
    TiXmlElement* dyn = target("DynMsg");
    // The new id is one above the highest in the section: items 3 and 7 give 8, an empty section
    // gives 1.
    long long next = 1;
    for (TiXmlElement* e = dyn->FirstChildElement("Item"); e; e = e->NextSiblingElement("Item"))
        next = std::max(next, RanchWorld::number(e, "uID", 0) + 1);
    // InsertEndChild stores a copy and returns it, so the fields have to be set on the returned
    // node.
    TiXmlElement* item = dyn->InsertEndChild(TiXmlElement("Item"))->ToElement();
    RanchWorld::setNumber(item, "uID", next);
    RanchWorld::setNumber(item, "USender", m_player);
    RanchWorld::setNumber(item, "Type", 1);
    // Time takes the message counter, not a clock, so a newer message has a higher Time than those
    // still listed.
    RanchWorld::setNumber(item, "Time", next);
    RanchWorld::setText(item, "strMsg", utf8Text);
    targetChanged("DynMsg");
    m_visitedEvent = true;
}

void ActTurn::result(const char* name, long long value) { m_result += element(name, value); }

void ActTurn::dscp(const ServerTexts::Text& text) { m_result += element("Dscp", text.utf8()); }

std::string ActTurn::ownSections() {
    std::string out;
    for (const char* name : kOwnSections) {
        const std::string n = name;
        // An override goes out whether or not the client asked, and the stored section is then
        // skipped.
        const auto over = m_ownOverride.find(n);
        if (over != m_ownOverride.end()) {
            out += over->second;
            continue;
        }
        const std::string key = "Stt" + n;
        // The client sends the stamp it holds. With SttPack=4 and a stored stamp of 5 Pack is
        // sent; with SttPack=5 it is left out.
        const bool asked = m_request.has(key) && m_request.value(key) != std::to_string(m_world.stamp(m_player, name));
        if (m_allOwn || asked) out += m_world.sectionXml(m_player, name, n, replyMode(n));
    }
    // Task is not in kOwnSections, so the stored one goes out only after sendAllOwn.
    if (m_allOwn && m_ownOverride.find("Task") == m_ownOverride.end())
        out += m_world.sectionXml(m_player, "Task", "Task");
    return out;
}

std::string ActTurn::visitedSections() {
    std::string out;
    if (!visiting()) return out;
    for (const char* name : kVisitedSections) {
        const std::string key = std::string("fStt") + name;
        if (m_request.has(key) && m_request.value(key) != std::to_string(m_world.stamp(m_farm, name)))
            out += m_world.sectionXml(m_farm, name, std::string("f") + name, replyMode(name));
    }
    // Only the new stamp of DynMsg is sent here, not the messages themselves.
    if (m_visitedEvent) out += element("fSttDynMsg", m_world.stamp(m_farm, "DynMsg"));
    return out;
}

Reply ActTurn::answer() {
    Envelope envelope(m_request.act);
    envelope.uid(m_player);
    envelope.result(m_result + ownSections() + visitedSections());
    if (!m_root.empty()) envelope.root(m_root);
    return envelope.reply();
}

// Starts a fresh envelope, so collected result elements and sections are dropped. Edits already
// made to the world are not undone, so an act has to finish its checks before it changes anything.
Reply ActTurn::fail(const ServerTexts::Text& text) const {
    return Envelope(m_request.act, text).reply();
}

} // namespace devserver
