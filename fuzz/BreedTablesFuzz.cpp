// The breeding and scene tables come with the resource update: any bytes must be
// read inside the file or refused, and searches on what was read stay in bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FzClient/data/CGetBreedCompendInfo.h"
#include "FzClient/data/SceneConfig.h"
#include "fuzz/FuzzSeeds.h"
#include "tools/respack/lib/BreedDatWriter.h"
#include "tools/respack/lib/SceneDatWriter.h"

using namespace GEngine;

// Nothing here looks at a result: a failing input shows itself only by crashing or by what a
// sanitizer reports.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CGetBreedCompendInfo t;
    // Both loads run on one object with the same bytes, so the searches below work on whatever the
    // two left behind, even when the bytes suit neither.
    t.loadMatchBytes(bytes);
    t.loadQvmtBytes(bytes);
    unsigned char collection[kCollectionSlots] = {};
    for (size_t i = 0; i < sizeof collection; ++i) collection[i] = static_cast<unsigned char>(i);
    // 0 and 0xFFFFFFFF are the ends of the key range, and 100001 falls just below the 100002 of
    // the seeds.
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
    // The array starts uninitialised, so it is reset before the loader gets it.
    resetSceneParams(params);
    SceneModelMap models;
    loadSceneConfigBytes(bytes, params, models);
    return 0;
}

extern "C" void TilloraFuzzSeeds(std::vector<std::string>* out) {
    // One seed for each of the three formats; every seed also reaches the other two loaders as
    // foreign bytes.
    out->push_back(respack::writeMatchDat({{100002, {1, 50, 2, 50}}, {200001, {3, 50, 4, 50}}}));
    respack::QvmtDat q;
    q.substitutes = {{1, 3}, {2, 4}};
    respack::AdvancedRow a;
    a.key = 100002;
    a.minLevel = 1;
    a.result = 1;
    a.needs[0] = {5, 1};
    // The row goes in twice, so the table holds the key 100002 as a duplicate.
    q.advanced = {a, a};
    respack::ComposeRow c;
    c.words[2] = 1;
    c.words[3] = 20;
    q.compose = {c};
    std::string bytes;
    respack::writeQvmtDat(q, bytes);
    out->push_back(bytes);
    respack::SceneDat s;
    s.scenes = {{11201, {1, 2, 3}}, {3, {4}}};
    out->push_back(respack::writeSceneDat(s));
}
