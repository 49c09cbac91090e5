/*
 * Keeps adverts in an owning list with at most one entry per id: adding first deletes the entry
 * already there, so an earlier pointer to it must not be used afterwards.
 */
#include "FzClient/data/AdvertizeData.h"

namespace GEngine {

namespace {
const auto byId = [](const tag_base_advertize& a) { return a.ID; };
}

tag_base_advertize* AdvertizeData::valueAdvertizeInfoById(uint32_t id) const {
    return valueOwnedById(m_vecInfo, id, byId);
}

tag_base_advertize* AdvertizeData::addNewAdvertizeInfo(std::unique_ptr<tag_base_advertize> info) {
    if (!info) return nullptr;
    eraseOwnedById(m_vecInfo, info->ID, byId);
    m_vecInfo.push_back(std::move(info));
    return m_vecInfo.back().get();
}

bool AdvertizeData::eraseInfoById(uint32_t id) { return eraseOwnedById(m_vecInfo, id, byId); }

} // namespace GEngine
