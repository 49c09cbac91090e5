#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/TestLanguage.h"

#include "tools/respack/lib/BaseDataXmlWriter.h"
#include "tools/respack/lib/BreedDatWriter.h"

namespace GEngine {
class CDataPool;
}

namespace tillora::test {

// The catalogue of the atlas and compound suites: animal kinds as a test asks
// (id, collection slot, class, colour), with icons 7400 + slot, named "K<id>";
// the products 2001 to 2006 ("P<id>", icons 7500 + id % 100, colour id % 10),
// the tools 4004 ("T4004", colour 10, icon 7604) and 4005 ("T4005", no colour,
// icon 7605), the feed 3001 and the scene 11201 (described, for the detail box).
namespace atlasworld {

struct Kind {
    uint32_t id;
    uint32_t mask;
    int earth = 0;
    int colour = 0;
};

// The texts of the atlas, its tasks, the variation list and compound in the
// test table's patterns ("[53164:%d %d %d %d]").
TestLanguage::Texts texts();
// Their pictures, each a colour of its own (0xRRGGBBAA): boards, buttons, the
// placeholder, badges, the kinds' and goods' icons.
const std::map<int, uint32_t>& pictures();

// count kinds 1001, 1002, ... on slots 0, 1, ... of class 0.
std::vector<Kind> kinds(int count);
respack::BaseDataXml baseData(const std::vector<Kind>& kinds);
// Replaces the pool's base data (under the game lock); false when it does not load.
bool loadBaseData(GEngine::CDataPool& pool, const std::vector<Kind>& kinds);
// Replaces the pool's advanced breeding records, substitutes and recipes.
bool loadQvmt(GEngine::CDataPool& pool, const respack::QvmtDat& tables);
// A recipe: id, level range, up to six (product, count), tool and count, result
// and count.
respack::ComposeRow recipe(int id, int lowest, int highest, const std::vector<std::pair<int, int>>& ingredients,
                           int tool, int tools, int result, int count);

// What the player holds: "Prdt" products, "Prps" tools.
struct Holding {
    const char* kind;
    uint32_t id;
    uint32_t num;
};
// Into the pool's package, bound to the base data.
void hold(GEngine::CDataPool& pool, const std::vector<Holding>& items);
// The same as a scenario's Pack children.
std::string packXml(const std::vector<Holding>& items);

// A one-ranch scenario for the player 20001: LScene with the level, Pack with
// the holdings, and World children as given.
std::string scenario(unsigned level, const std::vector<Holding>& items, const std::string& world);

} // namespace atlasworld

} // namespace tillora::test
