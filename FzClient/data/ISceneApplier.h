#pragma once
#include <cstdint>

namespace GEngine {

struct tag_base_scene_info;

// Puts an applied totem or scene background into the 3D ranch (the data pool
// implements it with its decoration nodes).
class ISceneApplier {
public:
    virtual ~ISceneApplier() = default;
    virtual void applyTotem(uint32_t totemId, const tag_base_scene_info* record) = 0;
    virtual void applyScene(uint32_t sceneId, const tag_base_scene_info* record) = 0;
};

} // namespace GEngine
