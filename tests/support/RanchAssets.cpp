/*
 * Makes the pictures, cube mesh, model entries and base-data kinds of a tiny ranch in memory, with
 * nothing read from disk. The parts are tied together by id: the kinds name models and textures,
 * the models name the one mesh and the shared model texture, and the colour table decides which
 * textures exist. Because each texture has its own flat colour, a test can tell from a drawn pixel
 * which picture was used.
 */
#include "tests/support/RanchAssets.h"

#include <map>

#include "tools/respack/lib/PngWriter.h"

namespace tillora::test {

namespace ranch {

namespace {

// The map is ordered, so pictures() emits its items by rising texture id. No entry may be
// 0x000000, because colourOf() returns 0 for an id that is not here.
const std::map<int, uint32_t>& colours() {
    static const std::map<int, uint32_t> table = {
        {kModelTex, 0x808080},       {kCowYoungTex, 0xF0F000},  {kCowGrownTex, 0xF08000},
        {kSheepYoungTex, 0x00F0F0},  {kSheepGrownTex, 0x0080F0}, {12 + 1288, 0x602060},
        {13 + 1288, 0x2020C0},       {14 + 1288, 0xC02020},      {8052, 0x10F010},
        {8053, 0xF01010},            {8054, 0x1010F0},          {8055, 0xF010F0},
        {8056, 0x10F0F0},            {8057, 0xF0F010},          {10926, 0xFFFFFF},
    };
    return table;
}

} // namespace

uint32_t colourOf(int textureId) {
    auto it = colours().find(textureId);
    return it == colours().end() ? 0 : it->second;
}

std::vector<respack::PackageItem> pictures(std::string* error) {
    return solidPictures(std::vector<std::pair<int, uint32_t>>(colours().begin(), colours().end()), error);
}

// Only the frames of the box are replaced. A packed coordinate becomes value * scale + translate,
// so 0 and 255 give -20 and 20 across and 0 and 40 in height.
respack::Md2Model cube() {
    respack::Md2Model m = respack::md2Box(1);
    m.frames.clear();
    for (int k = 0; k < 4; ++k) {
        respack::Md2Frame frame;
        // The file is Z-up: its z is the engine's height.
        for (int a = 0; a < 3; ++a) {
            frame.scale[a] = 40.0f / 255.0f;
            frame.translate[a] = a == 2 ? 0.0f : -20.0f;
        }
        frame.name = "f" + std::to_string(k);
        // The bits of c pick the corner: c = 5 sets x and z but not y, which unpacks to (20, -20,
        // 40).
        for (uint8_t c = 0; c < 8; ++c) {
            respack::Md2Vertex v;
            v.x = (c & 1) ? 255 : 0;
            v.y = (c & 2) ? 255 : 0;
            v.z = (c & 4) ? 255 : 0;
            frame.vertices.push_back(v);
        }
        m.frames.push_back(frame);
    }
    return m;
}

respack::ModelSpec animalModel(int id) {
    respack::ModelSpec m;
    m.id = id;
    m.name = "animal" + std::to_string(id);
    m.meshId = kMesh;
    m.animate = "true";
    m.actId = 1;
    m.texId = kModelTex;
    m.cullface = "D";
    m.speed = kSpeed;
    m.scale = 1.0f;
    m.radius = kRadius;
    m.posy1 = kPosY1;
    m.posy2 = kPosY2;
    m.posy3 = kPosY3;
    // The frame numbers go up to 3, so cube() has to keep its four frames.
    m.actions = {{1, 0, 1, kFrameMs}, {2, 2, 3, kFrameMs}, {3, 0, 3, kFrameMs}};
    return m;
}

std::vector<respack::ModelSpec> animalModels() {
    return {animalModel(kCowYoungModel), animalModel(kCowGrownModel), animalModel(kSheepYoungModel)};
}

void addKinds(respack::BaseDataXml& xml) {
    xml.item("Animals", {{"Id", std::to_string(kCow)},
                         {"Star", "1"},
                         {"Model_S", std::to_string(kCowYoungModel)},
                         {"Model_L", std::to_string(kCowGrownModel)},
                         {"Tex1", std::to_string(kCowYoungTex)},
                         {"Tex2", std::to_string(kCowGrownTex)},
                         {"MaxSeason", std::to_string(kCowMaxSeason)},
                         {"nMask", "1"},
                         {"Name", "cow"}});
    // Model_L names 509, which animalModels() leaves out, so the grown sheep is the case of a kind
    // whose model cannot be found.
    xml.item("Animals", {{"Id", std::to_string(kSheep)},
                         {"Star", "1"},
                         {"Model_S", std::to_string(kSheepYoungModel)},
                         {"Model_L", std::to_string(kSheepGrownModel)},
                         {"Tex1", std::to_string(kSheepYoungTex)},
                         {"Tex2", std::to_string(kSheepGrownTex)},
                         {"MaxSeason", std::to_string(kSheepMaxSeason)},
                         {"nMask", "2"},
                         {"Name", "sheep"}});
}

} // namespace ranch

std::vector<respack::PackageItem> solidPictures(const std::vector<std::pair<int, uint32_t>>& colours,
                                                std::string* error) {
    std::vector<respack::PackageItem> items;
    for (const auto& [id, rgb] : colours) {
        respack::PackageItem item;
        item.id = id;
        // RGBA with full alpha in the low byte: 0xF08000 becomes 0xF08000FF.
        const uint32_t pixel = rgb << 8 | 0xFFu;
        item.data = respack::encodePng(respack::makePngSpec(4, 4, 2, 8, [pixel](int, int) { return pixel; }), error);
        // One failed picture drops the whole set, so callers can test for failure with empty().
        if (item.data.empty()) return {};
        items.push_back(item);
    }
    return items;
}

} // namespace tillora::test
