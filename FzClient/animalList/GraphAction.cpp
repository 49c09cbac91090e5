/*
 * Collects the breeding records that lead to a kind and turns each into a row with the names and
 * icons of its two kinds, keeping rows and records in the same order.
 */
#include "FzClient/animalList/GraphAction.h"

#include "FzClient/data/CDataPool.h"

namespace GEngine {

namespace {

// An unknown id leaves name and icon untouched, so the row keeps its initial values.
void fillKind(const CDataPool& pool, uint32_t id, std::string& name, uint32_t& icon) {
    if (const tag_base_animal_info* kind = pool.valueBaseAnimalById(id)) {
        name = kind->Name;
        icon = kind->PngId;
    }
}

} // namespace

void GraphAction::setVariationInfo(uint32_t kindId) {
    m_info.rows.clear();
    m_info.records.clear();
    CDataPool* pool = CDataPool::getInsance();
    std::vector<const tag_breed_sex2_data*> found;
    pool->m_breedCompendInfo.getVariationCompendInfo(kindId, static_cast<int>(pool->m_myUserInfo.uLevel),
                                                     pool->m_myAnimalData.getMaskLevels(), found);
    for (const tag_breed_sex2_data* record : found) {
        m_info.records.push_back(*record);
        e_type_variation_anml_info row;
        row.key = record->nKey;
        // The key packs two kind ids as A * 100000 + B: 1200345 splits into 12 and 345. This holds
        // only while B stays below 100000.
        row.kindA = record->nKey / 100000u;
        row.kindB = record->nKey % 100000u;
        fillKind(*pool, row.kindA, row.nameA, row.iconA);
        fillKind(*pool, row.kindB, row.nameB, row.iconB);
        m_info.rows.push_back(row);
    }
    if (const tag_base_animal_info* kind = pool->valueBaseAnimalById(kindId)) m_info.name = kind->Name;
}

const GraphAction::Layout& GraphAction::getVariationDialog() { return m_layout; }

} // namespace GEngine
