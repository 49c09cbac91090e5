#pragma once
#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/DataTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace GEngine {

class CBaseData;

// One shop item; as inventory items, each kind binds its own base record.
struct tag_base_shop_data {
    virtual ~tag_base_shop_data() = default;
    virtual const tag_base_obj* getBaseObj() const = 0;
    virtual e_shop_act shopKind() const = 0;
    virtual void bindBase(const CBaseData& base) = 0;

    uint32_t uObjID = 0;
    uint32_t uGold = 0;
    uint32_t uQvB = 0;
    uint32_t uLevel = 0;  // the reply's default: 0 for animals, 1 for the others
    uint32_t uSoldOut = 0;
    uint32_t uPerLmt = 10;  // per-purchase limit
    uint32_t uSellLimit = 0;
    uint32_t uDiscount = 0;

    // A new item of a kind; null for a value that is not a kind.
    static std::unique_ptr<tag_base_shop_data> create(int kind);
};

struct ShopAnimal : tag_base_shop_data {
    const tag_base_animal_info* pBase = nullptr;
    const tag_base_animal_info* getBaseObj() const override { return pBase; }
    e_shop_act shopKind() const override { return SHOP_ACT_ANIMAL; }
    void bindBase(const CBaseData& base) override;
    // True when this animal goes first: by base nMask (unsigned) when both have a
    // base record; one with a record before one without; between two without, the
    // lower level, then the lower gold price.
    bool compare(const ShopAnimal& other) const;
};

struct tag_shop_skill : tag_base_shop_data {
    const tag_base_skill* pBase = nullptr;
    const tag_base_skill* getBaseObj() const override { return pBase; }
    e_shop_act shopKind() const override { return SHOP_ACT_SKILL; }
    void bindBase(const CBaseData& base) override;
};

struct tag_shop_feed : tag_base_shop_data {
    const tag_base_feed* pBase = nullptr;
    uint32_t uOwnLimit = 0;
    const tag_base_feed* getBaseObj() const override { return pBase; }
    e_shop_act shopKind() const override { return SHOP_ACT_FEED; }
    void bindBase(const CBaseData& base) override;
};

struct tag_shop_tool : tag_base_shop_data {
    const tag_base_tool* pBase = nullptr;
    uint32_t uOwnLimit = 0;
    const tag_base_tool* getBaseObj() const override { return pBase; }
    e_shop_act shopKind() const override { return SHOP_ACT_TOOL; }
    void bindBase(const CBaseData& base) override;
};

struct tag_shop_decorate : tag_base_shop_data {
    const tag_base_scene_info* pBase = nullptr;
    uint32_t uOwnLimit = 0;
    uint32_t uNum = 0;
    const tag_base_scene_info* getBaseObj() const override { return pBase; }
    e_shop_act shopKind() const override { return SHOP_ACT_DECORATE; }
    void bindBase(const CBaseData& base) override;
};

} // namespace GEngine
