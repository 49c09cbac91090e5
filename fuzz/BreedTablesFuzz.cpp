// The breeding and scene tables come with the resource update: any bytes must be
// read inside the file or refused, and searches on what was read stay in bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FzClient/data/CGetBreedCompendInfo.h"
#include "FzClient/data/SceneConfig.h"

using namespace GEngine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CGetBreedCompendInfo t;
    t.loadMatchBytes(bytes);
    t.loadQvmtBytes(bytes);
    unsigned char collection[kCollectionSlots] = {};
    for (size_t i = 0; i < sizeof collection; ++i) collection[i] = static_cast<unsigned char>(i);
    for (uint32_t key : {0u, 1u, 100001u, 0xFFFFFFFFu}) {
        t.BinarySearch(key);
        t.AdvBinarySearch(key, 50, collection);
    }
    std::vector<const tag_breed_sex2_data*> variations;
    t.getVariationCompendInfo(1, 50, collection, variations);
    std::vector<const ComposeInfo*> recipes;
    t.getComposeInfo(10, recipes);
    t.getTishen(1);
    t.searchPair(1, 2, 50, collection);

    int params[kSceneParamCount];
    resetSceneParams(params);
    SceneModelMap models;
    loadSceneConfigBytes(bytes, params, models);
    return 0;
}
