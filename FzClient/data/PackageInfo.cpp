/*
 * Keeps the inventory in five owning lists, picked by the index that kindIndex gives for a kind
 * bit. Where the caller passes the kind, a negative index means no such list and leads to an empty
 * result. Pointers handed out are valid only until their item is deleted. Lookups through the base
 * record find an item only once bindBase has linked one. firstPropFeed and nextPropFeed share one
 * stored position, so only one walk can run at a time.
 */
#include "FzClient/data/PackageInfo.h"

#include "FzClient/data/CBaseData.h"

namespace GEngine {

size_t PackageInfo::getPackVecSize(int kind) const {
    const int k = kindIndex(kind);
    return k < 0 ? 0 : m_lists[k].size();
}

tag_base_pack_data* PackageInfo::getPackVecElement(int kind, size_t i) const {
    const int k = kindIndex(kind);
    return k < 0 || i >= m_lists[k].size() ? nullptr : m_lists[k][i].get();
}

tag_base_pack_data* PackageInfo::valuePackElementById(int kind, uint32_t objId) const {
    const int k = kindIndex(kind);
    if (k < 0) return nullptr;
    for (const auto& item : m_lists[k])
        if (item->uObjID == objId) return item.get();
    return nullptr;
}

int PackageInfo::locateIndexById(int kind, uint32_t objId) const {
    const int k = kindIndex(kind);
    if (k < 0) return 0;
    for (size_t i = 0; i < m_lists[k].size(); ++i)
        if (m_lists[k][i]->uObjID == objId) return static_cast<int>(i);
    return 0;
}

bool PackageInfo::erasePackElementById(int kind, uint32_t objId) {
    const int k = kindIndex(kind);
    if (k < 0) return false;
    auto& list = m_lists[k];
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->uObjID != objId) continue;
        list.erase(it);
        return true;
    }
    return false;
}

bool PackageInfo::addPackElement(std::unique_ptr<tag_base_pack_data> item) {
    if (!item) return false;
    // std::move only casts; the pointer is handed over inside push_back, after packKind has chosen
    // the list.
    m_lists[kindIndex(item->packKind())].push_back(std::move(item));
    return true;
}

void PackageInfo::clearPackKind(int kind) {
    const int k = kindIndex(kind);
    if (k >= 0) m_lists[k].clear();
}

void PackageInfo::clearPackage() {
    for (auto& list : m_lists) list.clear();
    m_itPropFeed = 0;
    m_nPackReq = 0;
}

tag_user_feed* PackageInfo::valueFeedByType(int feedType) const {
    for (const auto& item : m_lists[kindIndex(PACK_ACT_FEED)]) {
        // The cast holds because addPackElement files each item under its own packKind.
        auto* feed = static_cast<tag_user_feed*>(item.get());
        if (feed->pBase && feed->pBase->Type == feedType) return feed;
    }
    return nullptr;
}

tag_user_tool* PackageInfo::valueToolById(uint32_t id) const {
    for (const auto& item : m_lists[kindIndex(PACK_ACT_TOOL)]) {
        auto* tool = static_cast<tag_user_tool*>(item.get());
        if (tool->pBase && tool->pBase->Id == id) return tool;
    }
    return nullptr;
}

tag_user_tool* PackageInfo::valueToolByType(int toolType) const {
    for (const auto& item : m_lists[kindIndex(PACK_ACT_TOOL)]) {
        auto* tool = static_cast<tag_user_tool*>(item.get());
        if (tool->pBase && tool->pBase->Type == toolType) return tool;
    }
    return nullptr;
}

int PackageInfo::haveProduct() const {
    // Holding classes 1, 2 and 3 gives 1 | 2 = 3, as other classes add nothing.
    int mask = 0;
    for (const auto& item : m_lists[kindIndex(PACK_ACT_PRODUCT)]) {
        const auto* product = static_cast<const tag_user_product*>(item.get());
        if (!product->pBase) continue;
        if (product->pBase->Class == 1) mask |= 1;
        if (product->pBase->Class == 2) mask |= 2;
    }
    return mask;
}

tag_user_feed* PackageInfo::propFeedFrom(size_t start, bool premium) {
    const auto& feeds = m_lists[kindIndex(PACK_ACT_FEED)];
    // The member is the loop counter itself, so a hit leaves it on the returned feed and a miss
    // leaves it at the list's end.
    for (m_itPropFeed = start; m_itPropFeed < feeds.size(); ++m_itPropFeed) {
        auto* feed = static_cast<tag_user_feed*>(feeds[m_itPropFeed].get());
        if (feed->pBase && CBaseData::isPropFeedType(feed->pBase->Type, premium)) return feed;
    }
    return nullptr;
}

tag_user_feed* PackageInfo::firstPropFeed(bool premium) { return propFeedFrom(0, premium); }

tag_user_feed* PackageInfo::nextPropFeed(bool premium) {
    const size_t size = m_lists[kindIndex(PACK_ACT_FEED)].size();
    if (m_itPropFeed >= size) return nullptr;
    // With base types 2, 5, 3 and premium false, the walk returns index 0, then starts at 1,
    // passes over type 5 and returns index 2; the next call starts at 3 and gives null.
    return propFeedFrom(m_itPropFeed + 1, premium);
}

} // namespace GEngine
