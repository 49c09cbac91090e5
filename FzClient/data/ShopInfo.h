#pragma once
#include "FzClient/data/ShopItems.h"

#include <memory>
#include <vector>

namespace GEngine {

// The shop's goods: one owning list per kind (animals, skills, feeds, tools,
// ornaments). Kinds are single bits; any other value selects nothing.
class ShopInfo {
public:
    size_t getShopVecSize(int kind) const;
    tag_base_shop_data* getShopVecElement(int kind, size_t i) const;
    tag_base_shop_data* getShopVecElementById(int kind, uint32_t objId) const;
    // Index of the first item with the id; 0 also when absent.
    int locateIndexById(int kind, uint32_t objId) const;
    // Appends an item to the list of its kind; false for null.
    bool addShopElement(std::unique_ptr<tag_base_shop_data> item);
    tag_shop_tool* valueShopToolByType(int toolType) const;
    // Stable sort of the animals with ShopAnimal::compare.
    void sortShopAnimal();
    void clearShop();

    static constexpr int kAllShopKinds = 31;
    // The lists of these kinds (bits) have arrived. Each kind has its own mark,
    // so one category's list never stands in for another's. clearShop forgets them.
    void setShopReqFlag(int kinds) { m_nShopReq |= kinds & kAllShopKinds; }
    // Whether the list of every kind in kind has arrived (false for no kind).
    bool isShopActRequst(int kind) const { return kind != 0 && (m_nShopReq & kind) == kind; }

private:
    std::vector<std::unique_ptr<tag_base_shop_data>> m_lists[5];
    int m_nShopReq = 0;
};

} // namespace GEngine
