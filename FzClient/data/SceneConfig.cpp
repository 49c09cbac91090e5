/*
 * Parses the scene file into the parameter table and the model lists per scene. LoadSceneConfig
 * reads the bytes and passes them to loadSceneConfigBytes, which gathers everything in local
 * variables and checks each count against the file size before allocating by it. The caller's
 * params and models are written only after all checks have passed, which is what leaves them
 * untouched on failure.
 */
#include "FzClient/data/SceneConfig.h"

#include "FzCore/base/CByteReader.h"
#include "FzCore/base/FileBytes.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace GEngine {

namespace {

constexpr size_t kParamOffset = 12;
constexpr size_t kSceneCountOffset = 1036;

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

} // namespace

void resetSceneParams(int (&params)[kSceneParamCount]) {
    for (int& p : params) p = kDefaultSceneParam;
}

bool loadSceneConfigBytes(const std::string& bytes, int (&params)[kSceneParamCount], SceneModelMap& models,
                          std::string* error) {
    CByteReader r(bytes);
    r.seek(kParamOffset);
    int read[kSceneParamCount];
    for (int& p : read) p = r.i32le();
    // The 250 parameters take 1000 bytes from offset 12 and end at 1012, short of the count, so a
    // second seek is needed.
    r.seek(kSceneCountOffset);
    const uint64_t sceneCount = r.u32le();
    if (!r.ok()) {
        setError(error, "scene file of " + std::to_string(bytes.size()) + " bytes is shorter than its parameters");
        return false;
    }
    // An index entry is 8 bytes, id and offset. The 64-bit count keeps the product from wrapping,
    // and the check bounds the reserve below.
    if (sceneCount * 8 > r.remaining()) {
        setError(error, "scene index of " + std::to_string(sceneCount) + " entries runs past the end of the file");
        return false;
    }

    std::vector<std::pair<int, std::list<int>>> scenes;
    scenes.reserve(static_cast<size_t>(sceneCount));
    // Lists of a sound file do not overlap, so together they hold at most a word per
    // four bytes of the file; index entries that share lists cannot multiply memory.
    uint64_t totalModels = 0;
    for (uint64_t i = 0; i < sceneCount; ++i) {
        const int id = r.i32le();
        const uint64_t offset = r.u32le();
        // Offsets count from the start of the file, so a second reader follows them while r keeps
        // its place in the index.
        CByteReader list(bytes);
        const uint64_t modelCount = list.seek(offset) ? list.u32le() : 0;
        if (!list.ok() || modelCount * 4 > list.remaining()) {
            setError(error, "model list of scene " + std::to_string(id) + " lies outside the file");
            return false;
        }
        totalModels += modelCount;
        // A file of 4000 bytes allows 1000 model ids over all scenes.
        if (totalModels > bytes.size() / 4) {
            setError(error, "model lists of the scene index overlap");
            return false;
        }
        std::list<int> ids;
        for (uint64_t m = 0; m < modelCount; ++m) ids.push_back(list.i32le());
        scenes.emplace_back(id, std::move(ids));
    }

    for (int k = 0; k < kSceneParamCount; ++k) params[k] = read[k];
    // A stored 5 becomes 2005; the unsigned sum avoids undefined signed overflow.
    params[kSignatureParam] =
        static_cast<int>(static_cast<uint32_t>(params[kSignatureParam]) + static_cast<uint32_t>(kSignatureOffset));
    // emplace leaves a scene that is already in models as it is, also one from an earlier load.
    for (auto& scene : scenes) models.emplace(scene.first, std::move(scene.second));
    return true;
}

bool LoadSceneConfig(const std::string& path, int (&params)[kSceneParamCount], SceneModelMap& models,
                     std::string* error) {
    std::string bytes;
    if (!readWholeFile(path, bytes, 64ull << 20)) {
        setError(error, "cannot read " + path);
        return false;
    }
    return loadSceneConfigBytes(bytes, params, models, error);
}

} // namespace GEngine
