#pragma once
#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/DataTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace GEngine {

class CBaseData;

// One inventory item. Each kind knows its base table: bindBase looks the object
// id up there (the record stays null for an unknown id, which screens tolerate).
struct tag_base_pack_data {
    virtual ~tag_base_pack_data() = default;
    virtual const tag_base_obj* getBaseObj() const = 0;
    virtual e_package_act packKind() const = 0;
    virtual void bindBase(const CBaseData& base) = 0;

    uint32_t uNum = 0;
    uint32_t uPrice = 0;
    uint32_t uGift = 0;
    uint32_t uObjID = 0;
    uint32_t uBuyNum = 0;
    uint32_t uFees = 0;

    // A new item of a kind; null for a value that is not a kind.
    static std::unique_ptr<tag_base_pack_data> create(int kind);
};

struct tag_sprite_egg : tag_base_pack_data {
    const tag_base_animal_info* pBase = nullptr;
    const tag_base_animal_info* getBaseObj() const override { return pBase; }
    e_package_act packKind() const override { return PACK_ACT_EGG; }
    void bindBase(const CBaseData& base) override;
};

struct tag_user_product : tag_base_pack_data {
    const tag_base_product* pBase = nullptr;
    const tag_base_product* getBaseObj() const override { return pBase; }
    e_package_act packKind() const override { return PACK_ACT_PRODUCT; }
    void bindBase(const CBaseData& base) override;
};

struct tag_user_feed : tag_base_pack_data {
    const tag_base_feed* pBase = nullptr;
    uint32_t uFrdUse = 0;  // friend use
    const tag_base_feed* getBaseObj() const override { return pBase; }
    e_package_act packKind() const override { return PACK_ACT_FEED; }
    void bindBase(const CBaseData& base) override;
};

struct tag_user_tool : tag_base_pack_data {
    const tag_base_tool* pBase = nullptr;
    uint32_t uFrdUse = 0;
    uint32_t uReserved1 = 0;
    uint32_t uReserved2 = 0;
    const tag_base_tool* getBaseObj() const override { return pBase; }
    e_package_act packKind() const override { return PACK_ACT_TOOL; }
    void bindBase(const CBaseData& base) override;
};

struct tag_decorate : tag_base_pack_data {
    const tag_base_scene_info* pBase = nullptr;
    uint32_t uFrdUse = 0;
    const tag_base_scene_info* getBaseObj() const override { return pBase; }
    e_package_act packKind() const override { return PACK_ACT_DECORATE; }
    void bindBase(const CBaseData& base) override;
};

} // namespace GEngine
