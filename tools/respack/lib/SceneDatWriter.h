#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Writes "/res/scene.dat": the 250 game parameters and each scene's decoration
// model list (little-endian 32-bit words).
namespace respack {

struct SceneModels {
    int32_t sceneId = 0;
    std::vector<int32_t> models;
};

struct SceneDat {
    std::array<int32_t, 250> params{};  // as stored; the game raises parameter 19 by 2000
    std::vector<SceneModels> scenes;    // written in this order, duplicates included
};

std::string writeSceneDat(const SceneDat& data);

} // namespace respack
