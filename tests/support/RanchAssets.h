#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/respack/lib/BaseDataXmlWriter.h"
#include "tools/respack/lib/Md2Writer.h"
#include "tools/respack/lib/ModelXmlWriter.h"
#include "tools/respack/lib/PackageWriter.h"

namespace tillora::test {

// The generated ranch: two animal kinds with cube models and solid-colour
// pictures, shared by the ranch scene suites and the client bundle.
namespace ranch {
constexpr uint32_t kUserId = 20001;
// Kinds of the base data. The cow has both models; the sheep's grown model is in no
// model list. Collection order: cow first.
constexpr uint32_t kCow = 1001;
constexpr uint32_t kSheep = 1002;
constexpr int kCowMaxSeason = 3;
constexpr int kSheepMaxSeason = 4;
constexpr int kCowYoungModel = 501;
constexpr int kCowGrownModel = 502;
constexpr int kSheepYoungModel = 503;
constexpr int kSheepGrownModel = 509;  // missing
constexpr int kMesh = 600;
// Textures: kinds (young, grown), rings (texture id + 1288), icons.
constexpr int kCowYoungTex = 7101;
constexpr int kCowGrownTex = 7102;
constexpr int kSheepYoungTex = 7103;
constexpr int kSheepGrownTex = 7104;
constexpr int kModelTex = 7100;
// Placement values of every model.
constexpr int kRadius = 30;
constexpr float kSpeed = 0.1f;
constexpr float kPosY1 = 5.0f;
// Half the cube's height: its centre above the actor's place.
constexpr float kHalfHeight = 20.0f;
constexpr float kPosY2 = 1.0f;
constexpr float kPosY3 = 60.0f;
// Action frame time: two frames a loop.
constexpr float kFrameMs = 50.0f;
// Colours (RGB) by texture id; 0 for a picture the ranch does not have.
uint32_t colourOf(int textureId);

// The ranch's pictures, each a 4 x 4 PNG of its colour; empty (error set) when
// one cannot be encoded.
std::vector<respack::PackageItem> pictures(std::string* error);
// A cube of 40 on a side standing on the origin, the same in all four frames.
respack::Md2Model cube();
// An animal model on the cube with the placement values above.
respack::ModelSpec animalModel(int id);
// The cow's two models and the sheep's young one.
std::vector<respack::ModelSpec> animalModels();
// The two kinds as base-data "Animals" items.
void addKinds(respack::BaseDataXml& xml);
} // namespace ranch

// A picture package of solid 4 x 4 pictures: id -> 0xRRGGBB (opaque).
std::vector<respack::PackageItem> solidPictures(const std::vector<std::pair<int, uint32_t>>& colours,
                                                std::string* error);

} // namespace tillora::test
