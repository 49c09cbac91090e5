/*
 * Turns a parsed base-data document into tables of owned records and answers lookups over them. A
 * load empties the tables, then hands each section to its reader, which appends one heap record
 * per element in file order. Two extra lists of plain pointers, one sorted by mask and one of the
 * nEarth 0 animals, view the same animal records, so they are filled and emptied together with the
 * owning table. Lookups by id, type or mask are linear scans. The prop feed walk keeps its cursor
 * in the object, so one walk can run at a time.
 */
#include "FzClient/data/CBaseData.h"

#include "FzClient/data/XmlRead.h"

#include <algorithm>

namespace GEngine {

// These thresholds belong to the class, not to an object: they are 0 until a scenes section with a
// "Const" element is read, and clearBaseData leaves them as they are.
int CBaseData::FEED_SHORT = 0;
int CBaseData::FEED_FULL = 0;
int CBaseData::EXCRE_SHORT = 0;

namespace {

// Stops at the first match, so a later record with the same id stays hidden behind the earlier
// one.
template <typename T>
const T* firstById(const std::vector<std::unique_ptr<T>>& list, uint32_t id) {
    for (const auto& r : list)
        if (r->Id == id) return r.get();
    return nullptr;
}

// Fills the fields that the record types here share. Ids are read as signed and then cast, so -1
// in the file becomes 4294967295.
void readHead(const TiXmlElement* e, tag_base_obj& r) {
    r.Id = static_cast<uint32_t>(getAtrributeInt(e, "Id", 0));
    r.PngId = static_cast<uint32_t>(getAtrributeInt(e, "PngId", 0));
    getAtrributeText(e, "Name", r.Name);
    getAtrributeText(e, "Dscp", r.Dscp);
}

int attr(const TiXmlElement* e, const char* name) { return getAtrributeInt(e, name, 0); }

// Items of a section: the first "Item", then every following element whatever
// its name, as the shipped files expect.
template <typename F>
void forEachItem(const TiXmlElement* section, F f) {
    // A missing section is no error: its table just stays empty.
    if (!section) return;
    for (const TiXmlElement* e = section->FirstChildElement("Item"); e; e = e->NextSiblingElement()) f(e);
}

} // namespace

// Emptying first keeps a reload from appending to the old records. A missing root fails the load,
// but a missing section still gives true.
bool CBaseData::loadBaseData(const TiXmlDocument& doc) {
    clearBaseData();
    const TiXmlElement* root = doc.FirstChildElement("BaseData");
    if (!root) return false;
    readAnimals(root->FirstChildElement("Animals"));
    readScenes(root->FirstChildElement("Scenes"));
    readProducts(root->FirstChildElement("Products"));
    readFeeds(root->FirstChildElement("Feeds"));
    readTools(root->FirstChildElement("Tools"));
    return true;
}

bool CBaseData::loadBaseDataFromPack(const std::string& packPath, std::string* error) {
    TiXmlDocument doc;
    if (!parseCfgXml(doc, packPath, "BaseData.xml", error)) {
        // After a failed read the old tables go too, so lookups give null rather than records of
        // an earlier load.
        clearBaseData();
        return false;
    }
    loadBaseData(doc);
    return true;
}

void CBaseData::readAnimals(const TiXmlElement* section) {
    forEachItem(section, [this](const TiXmlElement* e) {
        auto r = std::make_unique<tag_base_animal_info>();
        readHead(e, *r);
        r->Star = attr(e, "Star");
        r->Model_S = attr(e, "Model_S");
        r->Model_L = attr(e, "Model_L");
        r->Tex1 = attr(e, "Tex1");
        r->Tex2 = attr(e, "Tex2");
        r->Shadow = attr(e, "Shadow");
        r->MaxSeason = attr(e, "MaxSeason");
        r->SeasonTime = attr(e, "SeasonTime");
        r->nMask = static_cast<uint32_t>(attr(e, "nMask"));
        r->nLvl = attr(e, "nLvl");
        r->nEarth = attr(e, "nEarth");
        getAtrributeText(e, "Product", r->Product);
        r->Gold = attr(e, "Gold");
        r->Exp = attr(e, "Exp");
        r->Gen = attr(e, "Gen");
        r->Color = attr(e, "Color");
        // The plain pointers are taken before the move, after which r is null. They stay good when
        // m_vecBaseAnimal grows, because the vector moves the unique_ptr and not the record it
        // owns.
        m_vecMaskAnimal.push_back(r.get());
        if (r->nEarth == 0) m_vecSysBreedAnimal.push_back(r.get());
        m_vecBaseAnimal.push_back(std::move(r));
    });
    // Sorting waits until the whole section is in. Masks 8, 2, 8 in the file end up as 2, the
    // first 8, the second 8; a sort that is not stable could swap the two 8s.
    std::stable_sort(m_vecMaskAnimal.begin(), m_vecMaskAnimal.end(),
                     [](const tag_base_animal_info* a, const tag_base_animal_info* b) { return a->nMask < b->nMask; });
}

void CBaseData::readScenes(const TiXmlElement* section) {
    if (!section) return;
    // Without "Const" the thresholds keep their former values, even on a reload.
    if (const TiXmlElement* c = section->FirstChildElement("Const")) {
        FEED_SHORT = attr(c, "FeedShort");
        FEED_FULL = attr(c, "FeedFull");
        EXCRE_SHORT = attr(c, "ExcreShort");
    }
    // Steps by name, unlike forEachItem, so a "Const" element standing between or after the items
    // is not taken for a scene.
    for (const TiXmlElement* e = section->FirstChildElement("Item"); e; e = e->NextSiblingElement("Item")) {
        auto r = std::make_unique<tag_base_scene_info>();
        readHead(e, *r);
        r->AnimId = attr(e, "AnimId");
        r->Type = attr(e, "Type");
        r->Model = attr(e, "Model");
        r->Days = attr(e, "Days");
        r->Sys = attr(e, "Sys");
        r->Tex = attr(e, "Tex");
        r->Para1 = attr(e, "Para1");
        r->Para2 = attr(e, "Para2");
        m_vecBaseScene.push_back(std::move(r));
    }
}

void CBaseData::readProducts(const TiXmlElement* section) {
    forEachItem(section, [this](const TiXmlElement* e) {
        auto r = std::make_unique<tag_base_product>();
        readHead(e, *r);
        r->Class = attr(e, "Class");
        r->Color = attr(e, "Color");
        m_vecBaseProduct.push_back(std::move(r));
    });
}

void CBaseData::readFeeds(const TiXmlElement* section) {
    forEachItem(section, [this](const TiXmlElement* e) {
        auto r = std::make_unique<tag_base_feed>();
        readHead(e, *r);
        r->Type = attr(e, "Type");
        r->SaveTime = attr(e, "SaveTime");
        m_vecBaseFeed.push_back(std::move(r));
    });
}

void CBaseData::readTools(const TiXmlElement* section) {
    forEachItem(section, [this](const TiXmlElement* e) {
        auto r = std::make_unique<tag_base_tool>();
        readHead(e, *r);
        r->Type = attr(e, "Type");
        r->AnmtId = attr(e, "AnmtId");
        r->Para1 = attr(e, "Para1");
        r->Para2 = attr(e, "Para2");
        r->Color = attr(e, "Color");
        m_vecBaseTool.push_back(std::move(r));
    });
}

// Pointers handed out by earlier lookups dangle after this, and so would the two pointer lists if
// they were not emptied along with m_vecBaseAnimal. The cursor goes back to 0 because it indexes
// the feed table.
void CBaseData::clearBaseData() {
    m_vecMaskAnimal.clear();
    m_vecSysBreedAnimal.clear();
    m_vecBaseAnimal.clear();
    m_vecBaseScene.clear();
    m_vecBaseProduct.clear();
    m_vecBaseFeed.clear();
    m_vecBaseTool.clear();
    m_vecBaseSkill.clear();
    m_itPropFeed = 0;
}

const tag_base_animal_info* CBaseData::valueBaseAnimalById(uint32_t id) const { return firstById(m_vecBaseAnimal, id); }
const tag_base_scene_info* CBaseData::valueBaseSceneById(uint32_t id) const { return firstById(m_vecBaseScene, id); }
const tag_base_product* CBaseData::valueBaseProductById(uint32_t id) const { return firstById(m_vecBaseProduct, id); }
const tag_base_feed* CBaseData::valueBaseFeedById(uint32_t id) const { return firstById(m_vecBaseFeed, id); }
const tag_base_tool* CBaseData::valueBaseToolById(uint32_t id) const { return firstById(m_vecBaseTool, id); }
const tag_base_skill* CBaseData::valueBaseSkillById(uint32_t id) const { return firstById(m_vecBaseSkill, id); }

const tag_base_obj* CBaseData::valueBaseObjById(int type, uint32_t id) const {
    switch (type) {
    case BASE_TYPE_ANY: {
        // The order decides when tables share an id: if a feed and a tool both have id 7, kind 0
        // gives the feed. Products are not searched here, so their kind must be named.
        if (const tag_base_obj* r = valueBaseFeedById(id)) return r;
        if (const tag_base_obj* r = valueBaseAnimalById(id)) return r;
        if (const tag_base_obj* r = valueBaseSkillById(id)) return r;
        if (const tag_base_obj* r = valueBaseToolById(id)) return r;
        return valueBaseSceneById(id);
    }
    case BASE_TYPE_SCENE: return valueBaseSceneById(id);
    case BASE_TYPE_FEED: return valueBaseFeedById(id);
    case BASE_TYPE_TOOL: return valueBaseToolById(id);
    case BASE_TYPE_SKILL: return valueBaseSkillById(id);
    // Gifted products are looked up by this kind; finding them here names them.
    case BASE_TYPE_PRODUCT: return valueBaseProductById(id);
    case BASE_TYPE_ANIMAL: return valueBaseAnimalById(id);
    default: return nullptr;
    }
}

const tag_base_animal_info* CBaseData::valueBaseAnimalByMask(uint32_t mask) const {
    for (const auto& r : m_vecBaseAnimal)
        if (r->nMask == mask) return r.get();
    return nullptr;
}

const tag_base_animal_info* CBaseData::valueBaseAnimalByMaskIndex(size_t i) const {
    // An index past the end gives null, so the size need not be checked first.
    return i < m_vecMaskAnimal.size() ? m_vecMaskAnimal[i] : nullptr;
}

const tag_base_animal_info* CBaseData::valueSysBreedAnimalByIndex(size_t i) const {
    return i < m_vecSysBreedAnimal.size() ? m_vecSysBreedAnimal[i] : nullptr;
}

const tag_base_feed* CBaseData::valueBaseFeedByType(int type) const {
    for (const auto& r : m_vecBaseFeed)
        if (r->Type == type) return r.get();
    return nullptr;
}

const tag_base_feed* CBaseData::valueBasePetFeed() const { return valueBaseFeedByType(4); }

bool CBaseData::isPropFeedType(int type, bool premium) {
    // Type 4, the pet feed, falls in neither group, so the prop walk passes over it.
    return premium ? type >= 5 && type <= 7 : type == 2 || type == 3;
}

const tag_base_feed* CBaseData::valueBaseFirstPropFeed(bool premium) {
    // The cursor stops on the hit itself, or at the table size when there is none. With feed types
    // 1, 3, 4, 2 and premium false it stops at index 1; the next call steps to 2, skips type 4 and
    // returns index 3.
    m_itPropFeed = 0;
    while (m_itPropFeed < m_vecBaseFeed.size() && !isPropFeedType(m_vecBaseFeed[m_itPropFeed]->Type, premium))
        ++m_itPropFeed;
    return m_itPropFeed < m_vecBaseFeed.size() ? m_vecBaseFeed[m_itPropFeed].get() : nullptr;
}

const tag_base_feed* CBaseData::valueBasenextPropFeed(bool premium) {
    if (m_itPropFeed >= m_vecBaseFeed.size()) return nullptr;
    // Steps off the last hit before searching, or the same feed would be found again. The cursor
    // does not remember premium, so pass the same value through the whole walk.
    ++m_itPropFeed;
    while (m_itPropFeed < m_vecBaseFeed.size() && !isPropFeedType(m_vecBaseFeed[m_itPropFeed]->Type, premium))
        ++m_itPropFeed;
    return m_itPropFeed < m_vecBaseFeed.size() ? m_vecBaseFeed[m_itPropFeed].get() : nullptr;
}

const tag_base_tool* CBaseData::valueBaseToolByType(int type) const {
    for (const auto& r : m_vecBaseTool)
        if (r->Type == type) return r.get();
    return nullptr;
}

// The result is a kind for valueBaseObjById. An unknown inventory kind becomes 0, which there
// means a search through several tables, not an empty result.
int CBaseData::PackActToBaseAct(int packKind) {
    switch (packKind) {
    case PACK_ACT_EGG: return BASE_TYPE_ANIMAL;
    case PACK_ACT_PRODUCT: return BASE_TYPE_PRODUCT;
    case PACK_ACT_FEED: return BASE_TYPE_FEED;
    case PACK_ACT_TOOL: return BASE_TYPE_TOOL;
    case PACK_ACT_DECORATE: return BASE_TYPE_SCENE;
    default: return BASE_TYPE_ANY;
    }
}

} // namespace GEngine
