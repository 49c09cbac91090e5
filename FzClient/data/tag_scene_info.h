#pragma once
#include <cstdint>

namespace GEngine {

class CBaseData;
class ISceneApplier;
struct tag_base_scene_info;

// One ranch's scene state (own and visited copy): track, weather, totem and scene
// background with their base records.
struct tag_scene_info {
    static constexpr uint32_t kDefaultTotem = 11202;
    static constexpr uint32_t kDefaultScene = 11201;
    static constexpr int kKindScene = 21;
    static constexpr int kKindTotem = 22;
    static constexpr uint32_t kDefaultWeatherStart = 259200;  // three days, when "WthFrom" is absent

    const tag_base_scene_info* pTrack = nullptr;
    uint32_t uCurTrackID = 0;
    const tag_base_scene_info* pWeather = nullptr;
    uint32_t uWthID = 0;
    uint32_t WthFrom = 0;
    uint32_t WthPeriod = 0;
    const tag_base_scene_info* pTotem = nullptr;
    uint32_t uTotemID = 0;
    int nTotemKind = kKindScene;
    bool bTotemPending = true;
    const tag_base_scene_info* pScene = nullptr;
    uint32_t uSceneID = 0;
    int nSceneKind = kKindScene;
    bool bScenePending = true;

    // Every field back to its constructed value (the full load of a ranch).
    void reset();

    // A reply's "uTotemID" (0 and -1 mean 11202). Applied only when it differs from
    // the stored id while the totem is pending: stores the id and its base record,
    // sets the kind 22, hands it to the applier and clears the pending flag, so
    // later ids wait for the next reset. True when applied.
    bool applyTotemId(int value, const CBaseData* base, ISceneApplier* applier);
    // The same for "uSceneID" (0 and -1 mean 11201), kind 21.
    bool applySceneId(int value, const CBaseData* base, ISceneApplier* applier);
};

} // namespace GEngine
