#pragma once
#include "tools/devserver/lib/Reply.h"
#include "tools/devserver/lib/ServerTexts.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class TiXmlElement;

namespace devserver {

class DevServer;
class RanchWorld;
struct RecordedRequest;

// One act being answered from the ranch world: the player who asks ("UID"),
// the ranch acted on ("FarmID", else the player's own), the result elements,
// and the reply: the result, then the sections the query asked for that the
// client does not hold yet (own ranch by "Stt<Name>", visited by "fStt<Name>"),
// Anml and Pack as complete lists so removals reach the client.
class ActTurn {
public:
    using Act = std::function<Reply(ActTurn&)>;

    ActTurn(RanchWorld& world, const RecordedRequest& request);

    // Registers an act with the server: one turn per request, a request naming
    // a ranch the world does not hold refused with code 90001.
    static void install(DevServer& server, const std::shared_ptr<RanchWorld>& world, int act, Act fn);

    RanchWorld& world() { return m_world; }
    const RecordedRequest& request() const { return m_request; }
    unsigned player() const { return m_player; }
    unsigned farm() const { return m_farm; }
    bool visiting() const { return m_farm != m_player; }
    // Whether both ranches are in the world; else why not.
    bool ranchesKnown(ServerTexts::Text& why) const;

    bool has(const char* key) const;
    long long param(const char* key, long long def = 0) const;
    std::string text(const char* key) const;

    // A section of the player's ranch or of the ranch acted on.
    TiXmlElement* own(const char* section);
    TiXmlElement* target(const char* section);
    // A section changed (its stamp goes up).
    void ownChanged(const char* section);
    void targetChanged(const char* section);
    // Something happened on the visited ranch: a dynamic message there, told
    // to the client with "fSttDynMsg".
    void visitedEvent(const ServerTexts::Text& text);
    // The same with the player's own words (a message typed with the act).
    void visitedMessage(const std::string& playerText);

    // The player's experience, gold ("uGold") and premium currency ("uQvB").
    void gainExp(long long exp);
    // False, with nothing taken, when the player holds less.
    bool spend(const char* currency, long long amount);
    void earn(const char* currency, long long amount);
    // The nickname of a ranch's owner.
    std::string nick(unsigned uid);

    // Result elements (XML) and numbers; the act's description ("Dscp").
    void result(const std::string& xml) { m_result += xml; }
    // XML for the reply's root, beside Result.
    void root(const std::string& xml) { m_root += xml; }
    void result(const char* name, long long value);
    void dscp(const ServerTexts::Text& text);
    // A section written by the act itself in place of the stored one.
    void ownSection(const std::string& name, const std::string& xml) { m_ownOverride[name] = xml; }
    // Every own section, asked or not (the newcomer's ranch is set up).
    void sendAllOwn() { m_allOwn = true; }

    // The reply: code 10000 with the result and the sections.
    Reply answer();
    // A refusal: the text with its result code (90001 has the client show the
    // text, a code of the game has it look the code up first).
    Reply fail(const ServerTexts::Text& text) const;

private:
    std::string ownSections();
    std::string visitedSections();

    RanchWorld& m_world;
    const RecordedRequest& m_request;
    unsigned m_player = 0;
    unsigned m_farm = 0;
    std::string m_result;
    std::string m_root;
    std::map<std::string, std::string> m_ownOverride;
    bool m_allOwn = false;
    bool m_visitedEvent = false;
};

} // namespace devserver
