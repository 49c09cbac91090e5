/*
 * Checks how model and placement XML turns into cached models, actions, textures and placements.
 * The tests fill spec structs, have the respack writer turn them into XML text, parse it and load
 * the document into a CModelCache, then look entries up by id or name and compare the values. The
 * fixture's cache belongs to a scene manager that is new for each test, and one test adds separate
 * caches on the same manager to keep its loads apart. A lookup answers only from what was loaded
 * before it, so loading comes first.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include "FzCore/scene/CAnimateModel.h"
#include "FzCore/scene/CModelCache.h"
#include "FzCore/scene/CStaticModel.h"
#include "tests/support/MeshFixtures.h"
#include "tests/support/TempDir.h"
#include "tools/respack/lib/ModelXmlWriter.h"

using namespace GEngine;
using namespace tillora::test;
using respack::ModelActionSpec;
using respack::ModelAreaSpec;
using respack::ModelSpec;

namespace {

// A parse error is recorded with EXPECT because ASSERT needs a void function; the document is
// returned all the same and the calling test runs on.
TiXmlDocument parse(const std::string& xml) {
    TiXmlDocument doc;
    doc.Parse(xml.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    EXPECT_FALSE(doc.Error()) << doc.ErrorDesc();
    return doc;
}

// An action lists its id, first frame, last frame and frame time: action 1 runs over frames 0 to 3
// at 50, action 2 over 4 to 9 at 20. Mesh ids start at 100, so model 10 gets mesh 110.
ModelSpec animated(int id, const std::string& name) {
    ModelSpec m;
    m.id = id;
    m.name = name;
    m.meshId = 100 + id;
    m.actions = {{1, 0, 3, 50.0f}, {2, 4, 9, 20.0f}};
    return m;
}

// Leaving the action list empty is what makes the cache build a CStaticModel instead of a
// CAnimateModel.
ModelSpec still(int id, const std::string& name) {
    ModelSpec m;
    m.id = id;
    m.name = name;
    m.meshId = 200 + id;
    return m;
}

// gtest builds a new fixture object for each test, so nothing loaded by one test is visible in the
// next.
class ModelCacheTest : public ::testing::Test {
protected:
    ModelSceneManager scene;
    CModelCache& cache() { return scene.models(); }
};

TEST_F(ModelCacheTest, CullFaceLetters) {
    struct Row {
        std::optional<std::string> letter;
        unsigned bits;
    };
    // D is the only row that clears both bits. An unknown letter and a missing attribute fall back
    // to culling back faces, the same result as B.
    const Row rows[] = {{"D", 0},
                        {"F", IModel::CULL_FRONT},
                        {"B", IModel::CULL_BACK},
                        {"A", IModel::CULL_BACK | IModel::CULL_FRONT},
                        {"x", IModel::CULL_BACK},
                        {"", IModel::CULL_BACK},
                        {std::nullopt, IModel::CULL_BACK}};
    ModelAreaSpec area{"farm", {}};
    int id = 1;
    for (const Row& r : rows) {
        // Ids count up from 1 in row order, so the second loop can pair each row with its model by
        // counting again.
        ModelSpec m = still(id, "m" + std::to_string(id));
        ++id;
        m.cullface = r.letter;
        area.models.push_back(m);
    }
    ASSERT_TRUE(cache().LoadConfigFile(parse(respack::buildModelXml({area}))));
    id = 1;
    for (const Row& r : rows) {
        IModel* m = cache().createModel(id++);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->getCullFace(), r.bits) << (r.letter ? *r.letter : "(none)");
    }
}

TEST_F(ModelCacheTest, AttributesOfAnimatedAndStaticModels) {
    ModelSpec a = animated(10, "cow");
    a.animate = "true";
    // Picking the second action shows that the id is looked up: taking the first entry would give
    // begin frame 0 instead of 4.
    a.actId = 2;
    a.texId = 555;
    a.speed = 0.25f;
    a.scale = 1.5f;
    a.radius = 60;
    a.posy1 = 1, a.posy2 = 2, a.posy3 = 3;
    a.textures = {7, 8};
    ModelSpec s = still(11, "barn");
    s.animate = "yes";
    s.texId = 9;
    // Not read for a model without actions.
    s.speed = 9.0f;
    s.scale = 9.0f;
    s.radius = 99;
    s.posy3 = 9.0f;
    ModelSpec plain = animated(12, "hen"); // every optional attribute left out
    // This replaces both default actions with a single action 5 that has no frame time.
    plain.actions = {{5, 1, 2, std::nullopt}};
    ASSERT_TRUE(cache().LoadConfigFile(parse(respack::buildModelXml({{"farm", {a, s, plain}}}))));

    IModel* cow = cache().createModel(10);
    // The cast yields null for a null model as well as for one of the wrong type, so this one
    // check guards the calls below.
    ASSERT_NE(dynamic_cast<CAnimateModel*>(cow), nullptr);
    EXPECT_EQ(cow->getModelId(), 10);
    EXPECT_EQ(cow->getMeshId(), 110);
    EXPECT_TRUE(cow->getAnimate());
    EXPECT_EQ(cow->getTextureId(), 555);
    EXPECT_FLOAT_EQ(cow->getMoveSpeed(), 0.25f);
    EXPECT_FLOAT_EQ(cow->getScale(), 1.5f);
    EXPECT_EQ(cow->getRadius(), 60);
    EXPECT_FLOAT_EQ(cow->getPosY3(), 3.0f);
    EXPECT_EQ(cow->getActionId(), 2);
    // No action begins at frame -1, so the 4 expected below must have been written by the call.
    int frame = -1;
    ACTION action;
    EXPECT_TRUE(cow->getModelAction(frame, action));
    EXPECT_EQ(frame, 4); // the begin frame of action 2
    EXPECT_EQ(action.end, 9);
    EXPECT_FLOAT_EQ(action.frameTime, 20.0f);
    EXPECT_EQ(cache().getTextures(10), (std::vector<int>{7, 8}));

    IModel* barn = cache().createModel(11);
    ASSERT_NE(dynamic_cast<CStaticModel*>(barn), nullptr);
    EXPECT_FALSE(barn->getAnimate()); // only "true" is true
    // The texture id is read for static models too, while speed, scale and radius stay at 0.05, 1
    // and 40 in spite of the 9, 9 and 99 in the spec.
    EXPECT_EQ(barn->getTextureId(), 9);
    EXPECT_FLOAT_EQ(barn->getMoveSpeed(), 0.05f);
    EXPECT_FLOAT_EQ(barn->getScale(), 1.0f);
    EXPECT_EQ(barn->getRadius(), 40);
    EXPECT_FLOAT_EQ(barn->getPosY3(), 0.0f);
    EXPECT_EQ(barn->getActionId(), -1);
    // Both out arguments still hold the cow's values here, so only the return value says that
    // there is no action.
    EXPECT_FALSE(barn->getModelAction(frame, action));
    EXPECT_TRUE(cache().getTextures(11).empty());

    IModel* hen = cache().createModel(12);
    EXPECT_FALSE(hen->getAnimate());
    EXPECT_EQ(hen->getTextureId(), -1);
    EXPECT_FLOAT_EQ(hen->getMoveSpeed(), 0.05f);
    EXPECT_EQ(hen->getRadius(), 40);
    EXPECT_EQ(hen->getActionId(), -1); // no actid: no current action
    ACTION five;
    // An action can be fetched by model id and action id even when the model has no current
    // action.
    ASSERT_TRUE(cache().getAction(12, 5, five));
    EXPECT_EQ(five.frameTime, 0.0f); // a missing delta
    EXPECT_EQ(cache().getModelIdByName("hen"), 12);
    // The overload taking a name returns null even for a loaded name; to get from a name to a
    // model, look up the id first.
    EXPECT_EQ(cache().createModel("hen"), nullptr);
    EXPECT_EQ(cache().createModel(13), nullptr);
}

TEST_F(ModelCacheTest, ActionsByModelAndId) {
    ModelSpec a = animated(1, "a");
    a.actions.push_back({1, 7, 8, 10.0f}); // a second action 1: the first one is found
    ASSERT_TRUE(cache().LoadConfigFile(parse(respack::buildModelXml({{"x", {a, still(2, "b")}}}))));
    ACTION out;
    ASSERT_TRUE(cache().getAction(1, 1, out));
    EXPECT_EQ(out.begin, 0);
    EXPECT_EQ(out.end, 3);
    // Three ways to miss: an action id the model lacks, a model without actions, and a model id
    // that was not loaded.
    EXPECT_FALSE(cache().getAction(1, 3, out));
    EXPECT_FALSE(cache().getAction(2, 1, out));
    EXPECT_FALSE(cache().getAction(99, 1, out));
}

TEST_F(ModelCacheTest, RepeatedIdsAndNamesKeepTheFirst) {
    ModelSpec first = still(5, "dup");
    first.texId = 1;
    ModelSpec second = animated(5, "other");
    second.texId = 2;
    ModelSpec third = still(6, "dup");
    ASSERT_TRUE(cache().LoadConfigFile(parse(respack::buildModelXml({{"x", {first, second, third}}}))));
    // Model data, names and resources each keep their first entry separately. Texture 1 shows that
    // the second model 5 did not replace the first.
    EXPECT_EQ(cache().createModel(5)->getTextureId(), 1);
    EXPECT_EQ(cache().getModelIdByName("dup"), 5);
    // The name of the repeated model is still registered and leads to id 5, although
    // createModel(5) answers with the first model's data.
    EXPECT_EQ(cache().getModelIdByName("other"), 5);
    // The first model listed no textures or actions, so the id's resources are the
    // first ones listed for it: the second model's.
    ACTION out;
    EXPECT_TRUE(cache().getAction(5, 1, out));
}

TEST_F(ModelCacheTest, AreaArgumentPicksOneArea) {
    const std::string xml = respack::buildModelXml(
        {{"one", {still(1, "a")}}, {"two", {still(2, "b")}}, {"two", {still(3, "c")}}});
    // A cache of its own keeps this filtered load apart from the unfiltered one further down; in a
    // shared cache model 1 could be found after either.
    CModelCache second(&scene);
    ASSERT_TRUE(second.LoadConfigFile(parse(xml), "two"));
    EXPECT_EQ(second.createModel(1), nullptr);
    EXPECT_NE(second.createModel(2), nullptr);
    EXPECT_EQ(second.createModel(3), nullptr); // reading stops after the first match
    // With no area named, all three areas are read, including the second one called "two".
    ASSERT_TRUE(cache().LoadConfigFile(parse(xml)));
    EXPECT_NE(cache().createModel(1), nullptr);
    EXPECT_NE(cache().createModel(3), nullptr);

    TempDir dir;
    dir.write("model.xml", xml);
    CModelCache fromFile(&scene);
    ASSERT_TRUE(fromFile.LoadConfigFile(dir.file("model.xml"), "two"));
    EXPECT_NE(fromFile.createModel(1), nullptr); // the file variant reads every area
    EXPECT_FALSE(fromFile.LoadConfigFile(dir.file("none.xml")));
    CModelCache empty(&scene);
    // A well-formed document without any areas counts as a successful load.
    EXPECT_TRUE(empty.LoadConfigFile(parse("<other/>")));
}

TEST_F(ModelCacheTest, ModelConfigPlacements) {
    respack::ModelExtraSpec full;
    full.id = 3;
    full.rotate = respack::Vec3Spec{10.0f, 20.0f, 30.0f};
    full.scale = respack::Vec3Spec{2.0f, 3.0f, 4.0f};
    full.pos = respack::Vec3Spec{-1.0f, -2.0f, -3.0f};
    respack::ModelExtraSpec partial;
    partial.id = 4;
    // The writer leaves out the missing y, which reads back as 0 while x and z keep 5 and 7. The
    // absent scale reads as 1.
    partial.pos = respack::Vec3Spec{5.0f, std::nullopt, 7.0f};
    respack::ModelExtraSpec none;
    none.id = 5;
    ASSERT_TRUE(cache().LoadExtraConfigFile(parse(respack::buildModelConfigXml({full, partial, none}))));
    const ExtraInfo* a = cache().getModelExtraInfo(3);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rotY, 20.0f);
    EXPECT_EQ(a->scaleZ, 4.0f);
    EXPECT_EQ(a->posX, -1.0f);
    // Asked through the scene manager this time, which finds the placement loaded into its own
    // cache.
    const ExtraInfo* b = scene.getModelExtraInfo(4);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->posX, 5.0f);
    EXPECT_EQ(b->posY, 0.0f);
    EXPECT_EQ(b->posZ, 7.0f);
    EXPECT_EQ(b->scaleY, 1.0f);
    const ExtraInfo* c = cache().getModelExtraInfo(5);
    // An entry with nothing but an id is stored with default values, unlike the unknown id 6,
    // which gives null.
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->scaleX, 1.0f);
    EXPECT_EQ(c->rotZ, 0.0f);
    EXPECT_EQ(cache().getModelExtraInfo(6), nullptr);
    EXPECT_TRUE(cache().LoadExtraConfigFile(parse("<nothing/>")));
}

TEST_F(ModelCacheTest, RepeatedModelConfigIdFailsAndNamesIt) {
    respack::ModelExtraSpec a, b, c;
    a.id = 1;
    b.id = 42;
    // Scale 2 tells this entry from the repeat below, which would read back with the default scale
    // of 1.
    b.scale = respack::Vec3Spec{2.0f, 2.0f, 2.0f};
    c.id = 42;
    respack::ModelExtraSpec d;
    d.id = 7;
    EXPECT_FALSE(cache().LoadExtraConfigFile(parse(respack::buildModelConfigXml({a, b, c, d}))));
    EXPECT_NE(cache().getLastError().find("42"), std::string::npos) << cache().getLastError();
    // A failed load is not rolled back: ids 1 and 42, read before the repeat, stay available.
    ASSERT_NE(cache().getModelExtraInfo(42), nullptr);
    EXPECT_EQ(cache().getModelExtraInfo(42)->scaleX, 2.0f); // the first stays
    EXPECT_NE(cache().getModelExtraInfo(1), nullptr);
    EXPECT_EQ(cache().getModelExtraInfo(7), nullptr); // reading stopped
}

} // namespace
