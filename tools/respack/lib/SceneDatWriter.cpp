#include "tools/respack/lib/SceneDatWriter.h"

#include "FzCore/base/CByteWriter.h"

namespace respack {

// Layout: 12 header bytes, 250 parameters at 12, 24 unused bytes, the scene count
// at 1036, the index {scene id, offset} at 1040, then the model lists {count, ids}.
std::string writeSceneDat(const SceneDat& data) {
    GEngine::CByteWriter w;
    w.u32le(0x314E4353);  // "SCN1"
    w.u32le(1);
    w.u32le(0);  // file size, patched below
    for (int32_t p : data.params) w.i32le(p);
    w.zeros(24);
    w.u32le(static_cast<uint32_t>(data.scenes.size()));
    uint32_t offset = static_cast<uint32_t>(1040 + 8 * data.scenes.size());
    for (const SceneModels& s : data.scenes) {
        w.i32le(s.sceneId);
        w.u32le(offset);
        offset += static_cast<uint32_t>(4 + 4 * s.models.size());
    }
    for (const SceneModels& s : data.scenes) {
        w.u32le(static_cast<uint32_t>(s.models.size()));
        for (int32_t m : s.models) w.i32le(m);
    }
    w.patchU32le(8, static_cast<uint32_t>(w.size()));
    return w.take();
}

} // namespace respack
