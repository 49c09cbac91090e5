/*
 * Keeps deep copies of a scenario's Ranch elements and its World, and serves them as editable XML
 * trees. Lookups such as section, animal and packItem hand out pointers into those trees, which
 * still own the elements. Code that edits through such a pointer calls touch afterwards, which
 * raises the section's stamp and notes the section in m_changed. publish then passes the noted
 * sections to the listener and runs the change hook, so it belongs after the edits of an act.
 * writeInto copies the current state back into a scenario root, and sectionXml renders one section
 * for a reply.
 */
#include "tools/devserver/lib/RanchWorld.h"

#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/Scenario.h"

#include <cstdlib>
#include <tinyxml.h>

namespace devserver {
namespace {

const char* const kPackKinds[] = {"Egg", "Prdt", "Feed", "Prps", "Ornm"};
const char* const kShopKinds[] = {"Egg", "Feed", "Prps", "Ornm"};

// atoll reads text that is no number as 0, so def covers only a missing element, a missing
// attribute or an empty value.
long long attributeNumber(const TiXmlElement* e, const char* name, long long def) {
    const char* v = e ? e->Attribute(name) : nullptr;
    return v && *v ? std::atoll(v) : def;
}

// Searches one kind after the other, so when two kinds share an object id the one listed earlier
// in kinds wins. kind is left alone when nothing matches.
template <size_t N>
TiXmlElement* findIn(TiXmlElement* section, const char* const (&kinds)[N], long long objId, std::string* kind) {
    if (!section) return nullptr;
    for (const char* k : kinds)
        for (TiXmlElement* e = section->FirstChildElement(k); e; e = e->NextSiblingElement(k))
            if (RanchWorld::number(e, "uObjID", -1) == objId) {
                if (kind) *kind = k;
                return e;
            }
    return nullptr;
}

} // namespace

// Both are defined here because the header only declares TiXmlElement, and unique_ptr needs the
// full type to delete one.
RanchWorld::RanchWorld() = default;
RanchWorld::~RanchWorld() = default;

void RanchWorld::load(const Scenario& scenario) { load(scenario.root()); }

// The clones make the world independent of the scenario document, which may change or go away
// afterwards. A null root leaves the world empty, and of two ranches with one uid the later
// replaces the earlier.
void RanchWorld::load(const TiXmlElement* root) {
    m_ranches.clear();
    m_world.reset();
    if (!root) return;
    for (const TiXmlElement* r = root->FirstChildElement("Ranch"); r; r = r->NextSiblingElement("Ranch")) {
        const long long uid = attributeNumber(r, "uid", 0);
        // Skips a missing uid as well as one like "abc", which atoll turns into 0.
        if (uid <= 0) continue;
        m_ranches[static_cast<unsigned>(uid)].reset(static_cast<TiXmlElement*>(r->Clone()));
    }
    if (const TiXmlElement* w = root->FirstChildElement("World")) m_world.reset(static_cast<TiXmlElement*>(w->Clone()));
}

void RanchWorld::setRanch(unsigned uid, const TiXmlElement& ranch) {
    std::unique_ptr<TiXmlElement>& slot = m_ranches[uid];
    // The old section names are noted before the tree is replaced. One the new ranch lacks is then
    // created empty by section() in publish, so the listener learns that its content is gone.
    if (slot)
        for (const TiXmlElement* s = slot->FirstChildElement(); s; s = s->NextSiblingElement())
            m_changed.emplace(uid, s->ValueStr());
    slot.reset(static_cast<TiXmlElement*>(ranch.Clone()));
    // Forces the name and uid, whatever the given element was called, so that writeInto and a
    // later load can match the ranch again.
    slot->SetValue("Ranch");
    slot->SetAttribute("uid", static_cast<int>(uid));
    for (const TiXmlElement* s = slot->FirstChildElement(); s; s = s->NextSiblingElement())
        if (s->ValueStr() != "Result") m_changed.emplace(uid, s->ValueStr());
}

const TiXmlElement* RanchWorld::ranch(unsigned uid) const {
    const auto it = m_ranches.find(uid);
    return it == m_ranches.end() ? nullptr : it->second.get();
}

std::vector<unsigned> RanchWorld::ranchIds() const {
    std::vector<unsigned> ids;
    for (const auto& r : m_ranches) ids.push_back(r.first);
    return ids;
}

// Creates the section on demand, even for callers that only read, such as stamp. InsertEndChild
// stores a copy of the temporary, so the pointer it returns is the one to use.
TiXmlElement* RanchWorld::section(unsigned uid, const char* name) {
    const auto it = m_ranches.find(uid);
    if (it == m_ranches.end()) return nullptr;
    TiXmlElement* ranch = it->second.get();
    if (TiXmlElement* s = ranch->FirstChildElement(name)) return s;
    return ranch->InsertEndChild(TiXmlElement(name))->ToElement();
}

TiXmlElement* RanchWorld::world() {
    if (!m_world) m_world = std::make_unique<TiXmlElement>("World");
    return m_world.get();
}

// A negative uid takes the first table of that name; otherwise an element without a uid attribute
// never matches.
TiXmlElement* RanchWorld::table(const char* name, long long uid) {
    if (!m_world) return nullptr;
    for (TiXmlElement* e = m_world->FirstChildElement(name); e; e = e->NextSiblingElement(name))
        if (uid < 0 || attributeNumber(e, "uid", -1) == uid) return e;
    return nullptr;
}

TiXmlElement* RanchWorld::kind(long long baseId) {
    for (TiXmlElement* k = table("Kind"); k; k = k->NextSiblingElement("Kind"))
        if (attributeNumber(k, "base", -1) == baseId) return k;
    return nullptr;
}

long long RanchWorld::attribute(const TiXmlElement* e, const char* name, long long def) {
    return attributeNumber(e, name, def);
}

int RanchWorld::stamp(unsigned uid, const char* name) {
    return static_cast<int>(attributeNumber(section(uid, name), "stt", 0));
}

// With stt="4" the section goes to 5. A second touch before publish makes it 6, but the set keeps
// one entry per section, so the listener still hears of it once.
void RanchWorld::touch(unsigned uid, const char* name) {
    TiXmlElement* s = section(uid, name);
    if (!s) return;
    s->SetAttribute("stt", stamp(uid, name) + 1);
    m_changed.emplace(uid, name);
}

void RanchWorld::publish() {
    // Takes the set away first, so sections a listener touches wait for the next publish instead
    // of changing the set being walked.
    const auto changed = std::move(m_changed);
    m_changed.clear();
    if (m_listener)
        for (const auto& c : changed)
            if (const TiXmlElement* s = section(c.first, c.second.c_str())) m_listener(c.first, *s);
    if (!changed.empty() && m_changeHook) m_changeHook();
}

void RanchWorld::writeInto(TiXmlElement& root) const {
    std::set<unsigned> written;
    for (TiXmlElement* r = root.FirstChildElement("Ranch"); r;) {
        // ReplaceChild deletes r, so its successor has to be fetched beforehand.
        TiXmlElement* next = r->NextSiblingElement("Ranch");
        const auto it = m_ranches.find(static_cast<unsigned>(attributeNumber(r, "uid", 0)));
        if (it != m_ranches.end() && written.insert(it->first).second) root.ReplaceChild(r, *it->second);
        r = next;
    }
    for (const auto& [uid, ranch] : m_ranches)
        if (!written.count(uid)) root.InsertEndChild(*ranch);
    if (!m_world) return;
    if (TiXmlElement* w = root.FirstChildElement("World"))
        root.ReplaceChild(w, *m_world);
    else
        root.InsertEndChild(*m_world);
}

TiXmlElement* RanchWorld::animal(unsigned uid, long long id) {
    TiXmlElement* anml = section(uid, "Anml");
    for (TiXmlElement* e = anml ? anml->FirstChildElement("Item") : nullptr; e; e = e->NextSiblingElement("Item"))
        if (number(e, "uID", -1) == id) return e;
    return nullptr;
}

TiXmlElement* RanchWorld::packItem(unsigned uid, long long objId, std::string* kind) {
    return findIn(section(uid, "Pack"), kPackKinds, objId, kind);
}

TiXmlElement* RanchWorld::packItem(unsigned uid, const char* kind, long long objId) {
    TiXmlElement* pack = section(uid, "Pack");
    for (TiXmlElement* e = pack ? pack->FirstChildElement(kind) : nullptr; e; e = e->NextSiblingElement(kind))
        if (number(e, "uObjID", -1) == objId) return e;
    return nullptr;
}

TiXmlElement* RanchWorld::shopItem(unsigned uid, long long objId, std::string* kind) {
    return findIn(section(uid, "Mkt"), kShopKinds, objId, kind);
}

// Matches kind and id together, so an id held under another kind does not receive the count. A new
// item starts at 0 and then gets count on the same path as an existing one: adding 3 gives 0 + 3 =
// 3.
void RanchWorld::addToPack(unsigned uid, const char* kind, long long objId, long long count) {
    TiXmlElement* item = packItem(uid, kind, objId);
    if (!item) {
        TiXmlElement* pack = section(uid, "Pack");
        if (!pack) return;
        item = pack->InsertEndChild(TiXmlElement(kind))->ToElement();
        setNumber(item, "uObjID", objId);
        setNumber(item, "uNum", 0);
        setNumber(item, "uPrice", 10);
        setNumber(item, "uGift", 1);
    }
    addNumber(item, "uNum", count);
    touch(uid, "Pack");
}

// Goes through the kinds in the order of kPackKinds and checks only the first item of that id;
// counts are not summed over several items. Holding 2 and taking 3 returns false before anything
// is written or touched.
bool RanchWorld::takeFromPack(unsigned uid, long long objId, long long count) {
    TiXmlElement* item = packItem(uid, objId);
    if (!item || number(item, "uNum", 0) < count) return false;
    // An item at 0 stays listed with its count, so the reply tells the client it went.
    addNumber(item, "uNum", -count);
    touch(uid, "Pack");
    return true;
}

TiXmlElement* RanchWorld::addAnimal(unsigned uid, long long baseId) {
    TiXmlElement* anml = section(uid, "Anml");
    if (!anml) return nullptr;
    // One above the highest id in use: with animals 1, 2 and 5 the next is 6, and gaps are not
    // filled. The parity of the id then sets nSex, here 6 % 2 = 0.
    long long next = 1;
    for (TiXmlElement* e = anml->FirstChildElement("Item"); e; e = e->NextSiblingElement("Item"))
        next = std::max(next, number(e, "uID", 0) + 1);
    TiXmlElement* item = anml->InsertEndChild(TiXmlElement("Item"))->ToElement();
    setNumber(item, "uID", next);
    setNumber(item, "uBaseID", baseId);
    setNumber(item, "uCurSeason", 0);
    setNumber(item, "nSex", next % 2);
    touch(uid, "Anml");
    return item;
}

bool RanchWorld::removeAnimal(unsigned uid, long long id) {
    TiXmlElement* item = animal(uid, id);
    if (!item) return false;
    // RemoveChild deletes the element, so pointers obtained from animal() for it are dead after
    // this.
    item->Parent()->RemoveChild(item);
    touch(uid, "Anml");
    return true;
}

// The check element is named after the section, not after replyName: Brd with check="7" gives
// SttBrdCheck holding 7. A mode of 0 is an override too, as only a negative one falls back to the
// attribute.
std::string RanchWorld::sectionXml(unsigned uid, const char* name, const std::string& replyName, int mode) {
    const TiXmlElement* s = section(uid, name);
    if (!s) return std::string();
    std::string out = "<" + replyName + ">";
    if (const char* stt = s->Attribute("stt")) out += element("Stt", stt);
    if (const char* check = s->Attribute("check")) out += element(std::string("Stt") + name + "Check", check);
    if (mode >= 0)
        out += element("Mode", mode);
    else if (const char* m = s->Attribute("mode"))
        out += element("Mode", m);
    for (const TiXmlNode* child = s->FirstChild(); child; child = child->NextSibling()) out += xmlText(child);
    return out + "</" + replyName + ">";
}

// GetText is null unless the child's first node is text, so an empty child yields def.
long long RanchWorld::number(const TiXmlElement* parent, const char* name, long long def) {
    const TiXmlElement* e = parent ? parent->FirstChildElement(name) : nullptr;
    const char* t = e ? e->GetText() : nullptr;
    return t && *t ? std::atoll(t) : def;
}

// Clear drops whatever the child held, so repeated calls replace the text rather than append to
// it. No stamp moves here; the caller has to touch the section.
void RanchWorld::setText(TiXmlElement* parent, const char* name, const std::string& value) {
    if (!parent) return;
    TiXmlElement* e = parent->FirstChildElement(name);
    if (!e) e = parent->InsertEndChild(TiXmlElement(name))->ToElement();
    e->Clear();
    e->InsertEndChild(TiXmlText(value.c_str()));
}

void RanchWorld::setNumber(TiXmlElement* parent, const char* name, long long value) {
    setText(parent, name, std::to_string(value));
}

// A missing child counts as 0, so a delta of 5 creates it with 5. The sum has no lower bound,
// which is why takeFromPack compares before it subtracts.
long long RanchWorld::addNumber(TiXmlElement* parent, const char* name, long long delta) {
    const long long value = number(parent, name, 0) + delta;
    setNumber(parent, name, value);
    return value;
}

std::string RanchWorld::text(const TiXmlElement* parent, const char* name) {
    const TiXmlElement* e = parent ? parent->FirstChildElement(name) : nullptr;
    const char* t = e ? e->GetText() : nullptr;
    return t ? t : "";
}

} // namespace devserver
