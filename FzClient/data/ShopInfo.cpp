/*
 * Keeps the shop's goods in five owning lists, picked by the index that kindIndex gives for a kind
 * bit; for a kind passed by the caller, a negative index yields an empty result. addShopElement
 * files an item under its own shopKind, which is what lets the typed methods cast list entries
 * without a check.
 */
#include "FzClient/data/ShopInfo.h"

#include <algorithm>

namespace GEngine {

size_t ShopInfo::getShopVecSize(int kind) const {
    const int k = kindIndex(kind);
    return k < 0 ? 0 : m_lists[k].size();
}

tag_base_shop_data* ShopInfo::getShopVecElement(int kind, size_t i) const {
    const int k = kindIndex(kind);
    return k < 0 || i >= m_lists[k].size() ? nullptr : m_lists[k][i].get();
}

tag_base_shop_data* ShopInfo::getShopVecElementById(int kind, uint32_t objId) const {
    const int k = kindIndex(kind);
    if (k < 0) return nullptr;
    for (const auto& item : m_lists[k])
        if (item->uObjID == objId) return item.get();
    return nullptr;
}

int ShopInfo::locateIndexById(int kind, uint32_t objId) const {
    const int k = kindIndex(kind);
    if (k < 0) return 0;
    for (size_t i = 0; i < m_lists[k].size(); ++i)
        if (m_lists[k][i]->uObjID == objId) return static_cast<int>(i);
    return 0;
}

bool ShopInfo::addShopElement(std::unique_ptr<tag_base_shop_data> item) {
    if (!item) return false;
    m_lists[kindIndex(item->shopKind())].push_back(std::move(item));
    return true;
}

tag_shop_tool* ShopInfo::valueShopToolByType(int toolType) const {
    for (const auto& item : m_lists[kindIndex(SHOP_ACT_TOOL)]) {
        auto* tool = static_cast<tag_shop_tool*>(item.get());
        // Goods without a base record have no type to compare and are passed over.
        if (tool->pBase && tool->pBase->Type == toolType) return tool;
    }
    return nullptr;
}

void ShopInfo::sortShopAnimal() {
    auto& animals = m_lists[kindIndex(SHOP_ACT_ANIMAL)];
    // Only the owning pointers move, so item pointers stay valid, while indexes taken from
    // locateIndexById before the sort may be out of date.
    std::stable_sort(animals.begin(), animals.end(), [](const auto& a, const auto& b) {
        return static_cast<const ShopAnimal&>(*a).compare(static_cast<const ShopAnimal&>(*b));
    });
}

void ShopInfo::clearShop() {
    for (auto& list : m_lists) list.clear();
    // The arrival marks go with the lists, so isShopActRequst does not report emptied lists as
    // present.
    m_nShopReq = 0;
}

} // namespace GEngine
