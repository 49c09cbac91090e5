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

    void setShopReqFlag() { m_bShopReq = true; }
    bool isShopActRequst(int /*kind*/) const { return m_bShopReq; }

private:
    std::vector<std::unique_ptr<tag_base_shop_data>> m_lists[5];
    bool m_bShopReq = false;
};

} // namespace GEngine
