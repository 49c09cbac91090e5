#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class TiXmlElement;

namespace devserver {

class Scenario;

// The scenario's ranches as live state for the acts that change them (feeding,
// harvesting, buying, breeding and the rest). A ranch is the scenario's
//
//   <Ranch uid="20001">
//     <LScene stt="3" mode="0"><uGold>500</uGold>..</LScene>
//     <VScene stt="2">..</VScene>  <Anml stt="4"><Item><uID>1</uID>..</Item></Anml>
//     <Pack stt="6"><Prdt><uObjID>5001</uObjID><uNum>2</uNum></Prdt>..</Pack>
//     <Mkt stt="3"><Egg><uObjID>1001</uObjID><uGold>30</uGold></Egg>..</Mkt>
//     <PrvMsg/> <DynMsg/> <Fri/> <Task/> <Brd/> <SysMsg/> <NewsMsg/>
//   </Ranch>
//
// each section holding the reply's own elements, with its stamp ("stt"), check
// stamp ("check") and mode ("mode") as attributes. Tables the acts read beside
// the ranches sit in the scenario's <World> (see FarmActs and GoodsActs):
//
//   <World>
//     <Kind base="1001" product="5001"/>      what an animal kind yields
//     <Lottery gold="200" qvb="19"><Item><GiftId>..</GiftId>..</Item></Lottery>
//     <Race>..</Race>                          the match list as replied
//     <Medal uid="20001"><Item>..</Item></Medal>
//     <Graph gcheck="1200"><Item>..</Item></Graph>
//     <GraphTask uid="20001"><Item>..</Item></GraphTask>
//     <CreHex uid="20001">0A3</CreHex>
//     <FriendRequest uid="20001" from="20003"/>
//   </World>
//
// Every change bumps the stamp of its section, so the client's stamps move and
// the section goes out with the next reply that asks for it. Used by one
// handler at a time (the server calls them so); no lock of its own.
class RanchWorld {
public:
    RanchWorld();
    ~RanchWorld();
    RanchWorld(const RanchWorld&) = delete;
    RanchWorld& operator=(const RanchWorld&) = delete;

    // Takes every Ranch (with a numeric uid) and the World of the scenario.
    void load(const Scenario& scenario);
    void load(const TiXmlElement* scenarioRoot);

    bool has(unsigned uid) const { return m_ranches.count(uid) != 0; }
    // The ranch of uid becomes a copy of ranch (its sections with their stamps),
    // in place of any it had; every section of the old and the new one counts as
    // changed for the next publish, so the pulls follow.
    void setRanch(unsigned uid, const TiXmlElement& ranch);
    // The ranch element of uid as held, or null.
    const TiXmlElement* ranch(unsigned uid) const;
    bool empty() const { return m_ranches.empty(); }
    // The players of the world, by id.
    std::vector<unsigned> ranchIds() const;
    // A section of the ranch, made empty when missing; null for a ranch the
    // scenario does not hold.
    TiXmlElement* section(unsigned uid, const char* name);
    // The World table of that name (its first element; with uid, the first whose
    // "uid" attribute is that uid); null when there is none.
    TiXmlElement* table(const char* name, long long uid = -1);
    // The World element, made empty when the scenario has none.
    TiXmlElement* world();

    // Told of every section an act changed, once the act is answered (publish),
    // so other views of the ranches (the ranch-information pulls) follow.
    using Listener = std::function<void(unsigned uid, const TiXmlElement& section)>;
    void setListener(Listener listener) { m_listener = std::move(listener); }
    // Called once after a publish that had changes, after the listener.
    void setChangeHook(std::function<void()> hook) { m_changeHook = std::move(hook); }
    void publish();

    // Puts the live ranches and the World into a scenario's root: each Ranch of
    // the root is replaced by the live one of its uid, live ranches the root
    // lacks are appended, and the World likewise.
    void writeInto(TiXmlElement& scenarioRoot) const;

    // Stamps: "stt" of the section, 0 when none was given.
    int stamp(unsigned uid, const char* name);
    // The section changed: its stamp goes up by one.
    void touch(unsigned uid, const char* name);

    // Items of the sections.
    TiXmlElement* animal(unsigned uid, long long id);
    // The first pack (or shop) element of any kind with that object id; kind
    // receives its element name ("Egg", "Prdt", "Feed", "Prps", "Ornm").
    TiXmlElement* packItem(unsigned uid, long long objId, std::string* kind = nullptr);
    TiXmlElement* packItem(unsigned uid, const char* kind, long long objId);
    TiXmlElement* shopItem(unsigned uid, long long objId, std::string* kind = nullptr);
    // Adds count of an object to the pack (a new element when none holds it).
    void addToPack(unsigned uid, const char* kind, long long objId, long long count);
    // Takes count off; false (nothing changed) when the pack holds fewer.
    bool takeFromPack(unsigned uid, long long objId, long long count);
    // A new animal of the kind, with the next free id; returns its element.
    TiXmlElement* addAnimal(unsigned uid, long long baseId);
    // Removes the animal; false when there is none of that id.
    bool removeAnimal(unsigned uid, long long id);

    // The section as the reply writes it, under replyName: <Stt>, the check
    // stamp and <Mode> when given (mode overrides the section's own unless -1),
    // then the section's children.
    std::string sectionXml(unsigned uid, const char* name, const std::string& replyName, int mode = -1);

    // What the World says of an animal kind, <Kind base=".." ../>, or null.
    TiXmlElement* kind(long long baseId);

    // A number held in an attribute; def when it is absent or empty.
    static long long attribute(const TiXmlElement* e, const char* name, long long def);
    // Numbers and texts of child elements.
    static long long number(const TiXmlElement* parent, const char* name, long long def = 0);
    static void setNumber(TiXmlElement* parent, const char* name, long long value);
    static long long addNumber(TiXmlElement* parent, const char* name, long long delta);
    static std::string text(const TiXmlElement* parent, const char* name);
    static void setText(TiXmlElement* parent, const char* name, const std::string& text);

private:
    std::map<unsigned, std::unique_ptr<TiXmlElement>> m_ranches;
    std::unique_ptr<TiXmlElement> m_world;
    Listener m_listener;
    std::function<void()> m_changeHook;
    std::set<std::pair<unsigned, std::string>> m_changed;
};

} // namespace devserver
