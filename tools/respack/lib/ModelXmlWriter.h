#pragma once
#include <optional>
#include <string>
#include <vector>

// Writes "model.xml" (models by area, with textures and actions) and
// "modelconfig.xml" (placement extras by model id).
namespace respack {

struct ModelActionSpec {
    int id = 0;
    int begin = 0;
    int end = 0;
    std::optional<float> delta; // frame time in ms; left out when not set
};

// Attributes left unset are not written.
struct ModelSpec {
    int id = 0;
    std::string name;
    int meshId = 0;
    std::optional<std::string> animate; // "true" or anything else
    std::optional<int> actId;
    std::optional<int> texId;
    std::optional<std::string> cullface; // "D", "F", "B", "A"
    std::optional<float> speed;
    std::optional<float> scale;
    std::optional<int> radius;
    std::optional<float> posy1, posy2, posy3;
    std::vector<int> textures;
    std::vector<ModelActionSpec> actions;
};

struct ModelAreaSpec {
    std::string name;
    std::vector<ModelSpec> models;
};

std::string buildModelXml(const std::vector<ModelAreaSpec>& areas);

struct Vec3Spec {
    std::optional<float> x, y, z;
};

struct ModelExtraSpec {
    int id = 0;
    std::optional<Vec3Spec> rotate, scale, pos;
};

std::string buildModelConfigXml(const std::vector<ModelExtraSpec>& models);

} // namespace respack
