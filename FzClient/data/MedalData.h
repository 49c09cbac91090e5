#pragma once
#include "FzClient/data/OwnedList.h"

#include <cstdint>
#include <memory>

namespace GEngine {

struct tag_base_scene_info;

// A medal the player holds: its decoration record and how many.
struct tag_medal_info_type {
    const tag_base_scene_info* pBase = nullptr;  // into the base data
    uint32_t uNum = 0;
    uint32_t uObjID = 0;
};

class MedalData {
public:
    int getMedalSize() const { return static_cast<int>(m_vecMedal.size()); }
    tag_medal_info_type* valueMedalInfoByIndex(int i) const { return valueOwnedByIndex(m_vecMedal, i); }
    tag_medal_info_type* valueMedalInfoById(uint32_t objId) const;
    // Deletes the medal of the same object id; keeps the new one only when its
    // count is not 0 (returned), else drops it (null).
    tag_medal_info_type* addNewMedalInfo(std::unique_ptr<tag_medal_info_type> medal);
    bool eraseMedalInfoById(uint32_t objId);
    void clearMedalInfo() { m_vecMedal.clear(); }

private:
    OwnedList<tag_medal_info_type> m_vecMedal;
};

} // namespace GEngine
