/*
 * Keeps at most one medal per uObjID when medals are added, by deleting the old entry before
 * looking at the new count.
 */
#include "FzClient/data/MedalData.h"

namespace GEngine {

namespace {
const auto byObj = [](const tag_medal_info_type& m) { return m.uObjID; };
}

tag_medal_info_type* MedalData::valueMedalInfoById(uint32_t objId) const {
    return valueOwnedById(m_vecMedal, objId, byObj);
}

tag_medal_info_type* MedalData::addNewMedalInfo(std::unique_ptr<tag_medal_info_type> medal) {
    if (!medal) return nullptr;
    eraseOwnedById(m_vecMedal, medal->uObjID, byObj);
    // The old entry is already gone here, so a count of 0 works as a removal.
    if (medal->uNum == 0) return nullptr;
    m_vecMedal.push_back(std::move(medal));
    return m_vecMedal.back().get();
}

bool MedalData::eraseMedalInfoById(uint32_t objId) { return eraseOwnedById(m_vecMedal, objId, byObj); }

} // namespace GEngine
