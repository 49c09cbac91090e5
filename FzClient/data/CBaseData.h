#pragma once
#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/DataTypes.h"

#include <memory>
#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

namespace GEngine {

// The base tables read from "BaseData.xml", with the lookups parsers and screens
// use to turn object ids into base records. The data pool holds one. Lookups
// return pointers into the tables (null when absent); ids need not be unique and
// a lookup finds the first record of an id in file order.
class CBaseData {
public:
    CBaseData() = default;
    CBaseData(const CBaseData&) = delete;
    CBaseData& operator=(const CBaseData&) = delete;

    // Fills the tables from a parsed document (root "BaseData"); false, with
    // nothing read, when the root is missing. Tables are emptied first.
    bool loadBaseData(const TiXmlDocument& doc);
    // Reads "BaseData.xml" from the pack; false when it is missing or does not parse.
    bool loadBaseDataFromPack(const std::string& packPath, std::string* error = nullptr);
    void clearBaseData();

    const tag_base_animal_info* valueBaseAnimalById(uint32_t id) const;
    const tag_base_scene_info* valueBaseSceneById(uint32_t id) const;
    const tag_base_product* valueBaseProductById(uint32_t id) const;
    const tag_base_feed* valueBaseFeedById(uint32_t id) const;
    const tag_base_tool* valueBaseToolById(uint32_t id) const;
    const tag_base_skill* valueBaseSkillById(uint32_t id) const;
    // Kind 0 searches feeds, animals, skills, tools, then decorations; kinds 1 to 6
    // search their own table (5 the products); other values give null.
    const tag_base_obj* valueBaseObjById(int type, uint32_t id) const;

    const tag_base_animal_info* valueBaseAnimalByMask(uint32_t mask) const;
    // i-th animal in ascending nMask order (equal masks in file order).
    const tag_base_animal_info* valueBaseAnimalByMaskIndex(size_t i) const;
    size_t getBaseAnimalSize() const { return m_vecBaseAnimal.size(); }
    // Animals the system can breed (nEarth 0), file order.
    size_t getBaseSystemBreedSize() const { return m_vecSysBreedAnimal.size(); }
    const tag_base_animal_info* valueSysBreedAnimalByIndex(size_t i) const;

    const tag_base_feed* valueBaseFeedByType(int type) const;
    const tag_base_feed* valueBasePetFeed() const;
    // Walk over the prop feeds: types 2 and 3 (premium false) or 5 to 7 (premium
    // true). The first call sets the cursor, the next moves it; null at the end.
    const tag_base_feed* valueBaseFirstPropFeed(bool premium);
    const tag_base_feed* valueBasenextPropFeed(bool premium);
    const tag_base_tool* valueBaseToolByType(int type) const;

    // Inventory kind to base kind: 1 to 6, 2 to 5, 4 to 2, 8 to 3, 16 to 1, else 0.
    static int PackActToBaseAct(int packKind);
    // Whether a feed type belongs to the gold (false) or premium (true) props.
    static bool isPropFeedType(int type, bool premium);

    size_t getBaseSceneSize() const { return m_vecBaseScene.size(); }
    size_t getBaseProductSize() const { return m_vecBaseProduct.size(); }
    size_t getBaseFeedSize() const { return m_vecBaseFeed.size(); }
    size_t getBaseToolSize() const { return m_vecBaseTool.size(); }

    // Feed and excrement thresholds from the "Const" element of the scenes.
    static int FEED_SHORT;
    static int FEED_FULL;
    static int EXCRE_SHORT;

private:
    void readAnimals(const TiXmlElement* section);
    void readScenes(const TiXmlElement* section);
    void readProducts(const TiXmlElement* section);
    void readFeeds(const TiXmlElement* section);
    void readTools(const TiXmlElement* section);

    std::vector<const tag_base_animal_info*> m_vecMaskAnimal;
    std::vector<std::unique_ptr<tag_base_animal_info>> m_vecBaseAnimal;
    std::vector<std::unique_ptr<tag_base_scene_info>> m_vecBaseScene;
    std::vector<std::unique_ptr<tag_base_product>> m_vecBaseProduct;
    std::vector<std::unique_ptr<tag_base_feed>> m_vecBaseFeed;
    std::vector<std::unique_ptr<tag_base_tool>> m_vecBaseTool;
    std::vector<std::unique_ptr<tag_base_skill>> m_vecBaseSkill;
    size_t m_itPropFeed = 0;  // index into m_vecBaseFeed
    std::vector<const tag_base_animal_info*> m_vecSysBreedAnimal;
};

} // namespace GEngine
