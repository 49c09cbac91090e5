#pragma once
#include <string>

#include "tools/respack/lib/Canvas.h"
#include "tools/respack/lib/Md2Writer.h"
#include "tools/demobundle/lib/DemoCatalogue.h"

namespace respack {
class BundleWriter;
}

// The 3D side of the demo ranch: MD2 meshes of the animals (a walk, a grazing
// and a hop cycle) and of the ranch's ground, backdrop, fence, trees, barn, crib,
// haystacks and totems, their skins, and the model lists that tie them together.
namespace demobundle {

// Key frames of every animal mesh and the actions over them.
constexpr int kWalkFirst = 0, kWalkLast = 3;
constexpr int kGrazeFirst = 4, kGrazeLast = 7;
constexpr int kHopFirst = 8, kHopLast = 11;
constexpr int kAnimalFrames = 12;

// Where an animal's parts sit on its skin.
respack::Md2Model animalMesh(const AnimalLook& look);
respack::Canvas animalSkin(const AnimalLook& look, bool young);
// Scene units from the ground to the top of the head.
float animalHeight(const AnimalLook& look);

// Where the crib stands (scene units, on the ground).
constexpr float kCribX = 380.0f, kCribZ = -470.0f;

// Adds the meshes and skins to the bundle and the entries "model.xml" and
// "modelconfig.xml"; false with the reason when a mesh cannot be built.
bool addModels(respack::BundleWriter& out, std::string* error);

} // namespace demobundle
