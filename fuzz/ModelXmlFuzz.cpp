// "model.xml" and "modelconfig.xml" come with the resource update: any bytes give
// models (or none) that animate and draw over real meshes without stepping
// outside their frames, whatever actions, frame ranges and times they name.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <tinyxml.h>
#include <vector>

#include "FzCore/scene/ExtraInfo.h"
#include "FzCore/scene/IModel.h"
#include "fuzz/FuzzSeeds.h"
#include "fuzz/FuzzTempFolder.h"
#include "tests/support/MeshFixtures.h"
#include "tools/respack/lib/ModelXmlWriter.h"

using namespace GEngine;

namespace {

// Meshes 1 (a box of four frames), 2 (one triangle) and 3 (refused: no vertices).
const tillora::fuzz::FuzzTempFolder& folder() {
    // Both statics are set up on the first call and kept for the whole process. The folder has to
    // come first, because the initialiser of the flag writes into it. Later runs reuse the same
    // mesh packages and only rewrite the two XML files.
    static const tillora::fuzz::FuzzTempFolder f;
    static const bool written = [] {
        const std::string list = tillora::test::writeMeshPackages(
            f.dir(), {{"m", "/res/", respack::kMeshPackage,
                       {tillora::test::meshItem(1, respack::md2Box(4)), tillora::test::meshItem(2, respack::md2SingleTriangle()),
                        tillora::test::meshItem(3, respack::md2WithoutVertices())}}});
        return !f.write("mesh.xml", list).empty();
    }();
    // A failed write stops the process, since otherwise each run would go on without meshes and
    // test almost nothing.
    if (!written) __builtin_trap();
    return f;
}

// The ids the text gives to models and actions, and the model names.
void collectIds(const TiXmlNode* node, std::set<int>& models, std::set<int>& actions, std::set<std::string>& names) {
    // Walks the tree depth first, siblings in the loop and children by recursion. Any element that
    // is not an action counts as a model, so ids on wrapping elements are tried as model ids too.
    // For example, a model with id 7 holding an action with id 2 puts 7 in the one set and 2 in
    // the other.
    for (const TiXmlElement* e = node->FirstChildElement(); e; e = e->NextSiblingElement()) {
        int id = 0;
        // An id that is missing or does not read as a number is passed over, so the 0 set above
        // never enters a set by default.
        if (e->QueryIntAttribute("id", &id) == TIXML_SUCCESS) (e->ValueStr() == "action" ? actions : models).insert(id);
        if (const char* name = e->Attribute("name")) names.insert(name);
        collectIds(e, models, actions, names);
    }
}

// Plays a copy of the model, which belongs to this function and is deleted at the end. It first
// draws with awkward time steps, then again under every action id found in the text.
void animate(IModel* prototype, const std::set<int>& actions, uint8_t selector) {
    IModel* model = prototype->Copy();
    const float steps[] = {16.0f, 0.0f, 250.0f, -40.0f, 1e30f, std::numeric_limits<float>::quiet_NaN(), 81.0f};
    for (size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i) {
        // The selector turns the list of steps without dropping any. With selector 3 the order is
        // -40, 1e30, NaN, 81, 16, 0, 250, so the same model meets the extreme values after
        // different earlier steps.
        model->DrawModel(steps[(i + selector) % (sizeof steps / sizeof steps[0])], 0, nullptr);
        int frame = 0;
        ACTION action;
        model->getModelAction(frame, action);
    }
    // These ids come from the whole text, so the model is also given actions that only other
    // models name.
    for (int id : actions) {
        model->setActionId(id);
        // Keeps the two low bits, giving a count from 0 to 3; selector 5 gives 1.
        model->setRepeatCounter(selector & 3);
        model->DrawModel(33.0f, 0, nullptr);
        model->DrawModel(5000.0f, 0, nullptr);
        (void)model->isAnmtEnd();
    }
    const CBox3d box = model->getOBBox();
    (void)box;
    delete model;
}

} // namespace

// The first byte picks the time steps; the rest is read as both files.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // Both readers get the same bytes, so each also meets text meant for the other. An empty path
    // means the write failed, and the run is skipped.
    const std::string models = folder().write("model.xml", data + 1, size - 1);
    const std::string extras = folder().write("modelconfig.xml", data + 1, size - 1);
    if (models.empty() || extras.empty()) return 0;
    tillora::test::ModelSceneManager scene;
    // The mesh list is loaded before any model is created, so that mesh ids 1 to 3 are known when
    // models refer to them.
    scene.meshes().setResourceFolder(folder().dir());
    scene.meshes().LoadConfigFile(folder().path("mesh.xml"));
    CModelCache& cache = scene.models();
    cache.LoadConfigFile(models);
    cache.LoadExtraConfigFile(extras);

    // This separate parse only finds out which ids and names to ask for; the caches have read the
    // files themselves. Its result is not checked, and the text ends at the first zero byte
    // because it is passed as a C string.
    TiXmlDocument doc;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    // The ids -1, 0 and 1 are asked for even when the text names no model at all.
    std::set<int> modelIds = {-1, 0, 1}, actionIds;
    std::set<std::string> names;
    collectIds(&doc, modelIds, actionIds, names);
    for (int id : modelIds) {
        if (IModel* model = cache.createModel(id)) animate(model, actionIds, data[0]);
        // Each model id is paired with every action id, including pairs the text never put
        // together and ids for which no model was created.
        for (int action : actionIds) {
            ACTION out;
            cache.getAction(id, action, out);
        }
        if (ExtraInfo* extra = cache.getModelExtraInfo(id)) (void)extra->scaleX;
        (void)cache.getTextures(id);
    }
    for (const std::string& name : names) (void)cache.getModelIdByName(name);
    return 0;
}

extern "C" void TilloraFuzzSeeds(std::vector<std::string>* out) {
    respack::ModelSpec walker;
    walker.id = 7;
    walker.name = "cow";
    walker.meshId = 1;
    walker.animate = "true";
    walker.actId = 1;
    walker.texId = 4;
    walker.cullface = "A";
    walker.speed = 2.5f;
    walker.scale = 1.5f;
    walker.radius = 3;
    walker.posy1 = 1, walker.posy2 = 2, walker.posy3 = 3;
    walker.textures = {4, 5};
    // The mesh has frames 0 to 3. The first range fits it, the second runs backwards from 3 to 1,
    // the third starts below zero and ends at the largest int, and the fourth passes the last
    // frame and leaves its final value out.
    walker.actions = {{1, 0, 3, 50.0f}, {2, 3, 1, 20.0f}, {3, -5, 2147483647, 0.0f}, {4, 2, 9, std::nullopt}};
    respack::ModelSpec still;
    still.id = 8;
    still.name = "fence";
    still.meshId = 2;
    // Two models that cannot draw normally: id 9 points to the mesh without vertices, and id 10 to
    // mesh 99, which no package holds.
    respack::ModelSpec empty = still;
    empty.id = 9;
    empty.meshId = 3;
    respack::ModelSpec missing = walker;
    missing.id = 10;
    missing.meshId = 99;
    // The walker stands in both groups, so id 7 occurs twice in one file.
    const std::string models = respack::buildModelXml({{"ranch", {walker, still, empty, missing}}, {"shop", {walker}}});
    respack::ModelExtraSpec extra;
    extra.id = 7;
    extra.rotate = respack::Vec3Spec{1.0f, 2.0f, std::nullopt};
    extra.scale = respack::Vec3Spec{2.0f, 2.0f, 2.0f};
    extra.pos = respack::Vec3Spec{std::nullopt, -1.0f, 0.5f};
    // A second entry with the same id covers duplicates in the extra settings.
    respack::ModelExtraSpec twice = extra;
    const std::string config = respack::buildModelConfigXml({extra, twice});
    // These selectors start the steps at 16, -40 and NaN, with repeat counts 0, 3 and 1.
    for (char selector : {'\x00', '\x03', '\x05'}) {
        out->push_back(std::string(1, selector) + models);
        out->push_back(std::string(1, selector) + config);
    }
    // Both files in one text.
    out->push_back(std::string(1, '\x01') + models + config);
}
