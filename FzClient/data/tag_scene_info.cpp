/*
 * Accepts one totem id and one scene id per reset, each guarded by its own pending flag. The id
 * and record are stored before the applier is called.
 */
#include "FzClient/data/tag_scene_info.h"

#include "FzClient/data/CBaseData.h"
#include "FzClient/data/ISceneApplier.h"

namespace GEngine {

void tag_scene_info::reset() { *this = tag_scene_info(); }

namespace {

uint32_t idOrDefault(int value, uint32_t def) {
    // Zero is replaced, so after a reset the first id differs from the stored 0 and is applied,
    // even the default.
    return value == 0 || value == -1 ? def : static_cast<uint32_t>(value);
}

} // namespace

bool tag_scene_info::applyTotemId(int value, const CBaseData* base, ISceneApplier* applier) {
    const uint32_t id = idOrDefault(value, kDefaultTotem);
    if (id == uTotemID || !bTotemPending) return false;
    uTotemID = id;
    // Without base data the record is null, yet the id still counts as applied.
    pTotem = base ? base->valueBaseSceneById(id) : nullptr;
    nTotemKind = kKindTotem;
    if (applier) applier->applyTotem(id, pTotem);
    bTotemPending = false;
    return true;
}

bool tag_scene_info::applySceneId(int value, const CBaseData* base, ISceneApplier* applier) {
    const uint32_t id = idOrDefault(value, kDefaultScene);
    if (id == uSceneID || !bScenePending) return false;
    uSceneID = id;
    pScene = base ? base->valueBaseSceneById(id) : nullptr;
    nSceneKind = kKindScene;
    if (applier) applier->applyScene(id, pScene);
    bScenePending = false;
    return true;
}

} // namespace GEngine
