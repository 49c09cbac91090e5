/*
 * Turns the scenario's Ranch elements into printed XML per section at load, then builds replies
 * from it by comparing the stamps a request sends with the stored ones. kSections drives both
 * halves: load refuses a section it does not list, and resultFor walks it in order, taking each
 * section from the player's own ranch or from the one asked for. A failing load leaves its reason
 * in m_error and keeps the ranches read before the faulty one, so its result has to be checked
 * before answering.
 */
#include "tools/devserver/lib/RanchScenario.h"

#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/RecordedRequest.h"
#include "tools/devserver/lib/Scenario.h"
#include "tools/devserver/lib/ServerTexts.h"

#include <tinyxml.h>

#include <cstdlib>

namespace devserver {
namespace {

// Kind keys of the inventory and the shop, in bit order.
const char* const kPackKinds[] = {"Egg", "Prdt", "Feed", "Prps", "Ornm", nullptr};
// The null ends the list for the loop in sectionXml.
const char* const kShopKinds[] = {"Egg", "Tech", "Feed", "Prps", "Ornm", nullptr};

// The sections the act answers, in the order a reply carries them.
struct SectionKind {
    const char* name;
    const char* key;       // the stamp's query key
    const char* checkKey;  // the check stamp's, or null
    bool ofPlayer;         // answered from the player's ranch, not the one asked for
    // Query keys that choose among the section's children, or null when the section goes out
    // whole.
    const char* const* kinds;
};
const SectionKind kSections[] = {
    {"LScene", "SttLScene", nullptr, false, nullptr},
    {"VScene", "SttVScene", nullptr, false, nullptr},
    {"Anml", "SttAnml", nullptr, false, nullptr},
    {"Brd", "SttBrd", "SttBrdCheck", true, nullptr},
    {"SysMsg", "SttSysMsg", "SttSysMsgCheck", true, nullptr},
    {"PrvMsg", "SttPrvMsg", nullptr, false, nullptr},
    {"DynMsg", "SttDynMsg", nullptr, false, nullptr},
    {"NewsMsg", "SttNewsMsg", "SttNewsMsgCheck", true, nullptr},
    {"Pack", "SttPack", nullptr, true, kPackKinds},
    {"Mkt", "SttMkt", nullptr, true, kShopKinds},
    {"Task", "SttTask", nullptr, true, nullptr},
    {"Fri", "SttFri", nullptr, true, nullptr},
    {"Msg", "MsgID", nullptr, true, nullptr},
};

// The stamp a client sends for a section it never received.
const char* const kNeverReceived = "1";

const SectionKind* kindOf(const std::string& name) {
    for (const SectionKind& k : kSections)
        if (name == k.name) return &k;
    return nullptr;
}

std::string printed(const TiXmlNode* node) {
    // No indent and no line breaks, so the stored pieces can be joined into a reply as they are.
    TiXmlPrinter printer;
    printer.SetIndent("");
    printer.SetLineBreak("");
    node->Accept(&printer);
    return printer.Str();
}

std::string attribute(const TiXmlElement* e, const char* name) {
    const char* value = e->Attribute(name);
    return value ? value : "";
}

bool parseUid(const std::string& text, unsigned& uid) {
    if (text.empty()) return false;
    char* end = nullptr;
    const unsigned long v = std::strtoul(text.c_str(), &end, 10);
    // Trailing text as in "12a", zero and values above 32 bits are refused, and uid then keeps the
    // caller's value.
    if (*end != '\0' || v == 0 || v > 0xFFFFFFFFul) return false;
    uid = static_cast<unsigned>(v);
    return true;
}

// Whether the query asks for the section and the scenario has news for it.
bool wanted(const SectionKind& kind, const RanchScenario::Section& s, const RecordedRequest& request) {
    if (!request.has(kind.key)) return false;
    const std::string sent = request.value(kind.key);
    // A client empties its notice id once it took the notices.
    if (std::string(kind.name) == "Msg") return !sent.empty() && sent != s.id;
    // The client's task key names the list it wants, not a stamp it holds.
    if (std::string(kind.name) == "Task") return true;
    // With a stored stamp of 7, a client sending 5 or 1 gets the section and one sending 7 does
    // not. Sending 1 brings it even when the stored stamp is 1 itself.
    return sent == kNeverReceived || sent != s.stamp;
}

std::string sectionXml(const SectionKind& kind, const RanchScenario::Section& s, const RecordedRequest& request) {
    std::string out = "<" + s.name + ">";
    if (!s.stamp.empty()) out += element("Stt", s.stamp);
    if (kind.checkKey && !s.check.empty()) out += element(kind.checkKey, s.check);
    if (!s.mode.empty()) out += element("Mode", s.mode);
    // With no kind key set to 1 the whole section goes out. Once one is set, each child needs its
    // own name set to 1: Egg=1 and Feed=1 on Pack leave just the Egg and Feed children.
    bool someKind = false;
    if (kind.kinds)
        for (const char* const* k = kind.kinds; *k; ++k) someKind = someKind || request.value(*k) == "1";
    for (const auto& child : s.children) {
        if (someKind && request.value(child.first) != "1") continue;
        out += child.second;
    }
    return out + "</" + s.name + ">";
}

} // namespace

bool RanchScenario::load(const Scenario& scenario) { return load(scenario.root()); }

bool RanchScenario::load(const TiXmlElement* root) {
    // Cleared first, so a second load replaces the ranches instead of adding to them; a missing
    // root then counts as success with none.
    m_ranches.clear();
    m_error.clear();
    if (!root) return true;
    for (const TiXmlElement* r = root->FirstChildElement("Ranch"); r; r = r->NextSiblingElement("Ranch")) {
        Ranch ranch;
        if (!parseUid(attribute(r, "uid"), ranch.uid)) {
            m_error = "a Ranch without a numeric uid at row " + std::to_string(r->Row());
            return false;
        }
        for (const TiXmlElement* e = r->FirstChildElement(); e; e = e->NextSiblingElement()) {
            if (e->ValueStr() == "Result") {
                // Takes every node, text included, because this content is copied into the reply
                // ahead of the sections without any stamp check.
                for (const TiXmlNode* c = e->FirstChild(); c; c = c->NextSibling()) ranch.resultXml += printed(c);
                continue;
            }
            if (!kindOf(e->ValueStr())) {
                m_error = "Ranch " + std::to_string(ranch.uid) + ": no section " + e->ValueStr();
                return false;
            }
            Section s;
            s.name = e->ValueStr();
            s.stamp = attribute(e, "stt");
            s.check = attribute(e, "check");
            s.mode = attribute(e, "mode");
            s.id = attribute(e, "id");
            for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
                s.children.emplace_back(c->ValueStr(), printed(c));
            // A section given twice in one ranch keeps the last one, as does a uid given twice
            // below. The name is still intact as the key, since the move happens only in the
            // assignment.
            ranch.sections[s.name] = std::move(s);
        }
        m_ranches[ranch.uid] = std::move(ranch);
    }
    return true;
}

// The pointer leads into m_ranches and is valid until the next load clears it.
const RanchScenario::Ranch* RanchScenario::ranch(unsigned uid) const {
    const auto it = m_ranches.find(uid);
    return it == m_ranches.end() ? nullptr : &it->second;
}

RanchScenario::Ranch* RanchScenario::ranch(unsigned uid) {
    const auto it = m_ranches.find(uid);
    return it == m_ranches.end() ? nullptr : &it->second;
}

bool RanchScenario::resultFor(const RecordedRequest& request, std::string& resultXml, ServerTexts::Text& why) const {
    unsigned player = 0, farm = 0;
    // The result is ignored on purpose: an unreadable UID leaves player at 0, an id that load
    // never accepts. The sections of the player's ranch are then skipped, while the ranch asked
    // for is still answered.
    parseUid(request.value("UID"), player);
    // Without a FarmID the request is for the player's own ranch.
    const std::string farmText = request.has("FarmID") ? request.value("FarmID") : request.value("UID");
    if (!parseUid(farmText, farm) || !ranch(farm)) {
        why = ServerTexts::say(ServerTexts::NoRanch, farmText);
        return false;
    }
    const Ranch* asked = ranch(farm);
    const Ranch* own = ranch(player);
    resultXml = asked->resultXml;
    for (const SectionKind& kind : kSections) {
        const Ranch* from = kind.ofPlayer ? own : asked;
        if (!from) continue;
        const auto it = from->sections.find(kind.name);
        if (it == from->sections.end() || !wanted(kind, it->second, request)) continue;
        resultXml += sectionXml(kind, it->second, request);
    }
    return true;
}

Reply RanchScenario::answer(const RecordedRequest& request) const {
    std::string result;
    ServerTexts::Text why;
    if (!resultFor(request, result, why)) return Envelope(request.act, why).reply();
    Envelope reply(request.act);
    // One time above zero is enough to send both, so the other may go out as 0.
    if (m_ownEventTime > 0 || m_fridEventTime > 0) reply.eventTime(m_ownEventTime, m_fridEventTime);
    return reply.result(result).reply();
}

} // namespace devserver
