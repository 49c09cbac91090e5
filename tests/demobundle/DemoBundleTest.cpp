// The demo bundle read back through the game's own readers: every configuration
// entry, every kind's models, meshes and skins, the scene's decorations, the
// pictures the screens ask for, the texts the code formats, the tables.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <map>
#include <regex>
#include <set>

#include "FzClient/shopFrame/CShopFrame.h"
#include "FzClient/shopFrame/CShopItemFrame.h"
#include "FzClient/shopFrame/PreviewFrame.h"
#include "FzClient/shopFrame/RanchGridCell.h"
#include "FzClient/shopFrame/ShopGridFrame.h"
#include "FzClient/shopFrame/ShopItemStateFrame.h"
#include "FzClient/shopFrame/ShopRules.h"
#include "FzClient/Animate/CAnimatePool.h"
#include "FzClient/FzClient.h"
#include "FzClient/breedFrame/BreedDialog.h"
#include "FzClient/breedFrame/BreedListCell.h"
#include "FzClient/breedFrame/CBreedCompendBar.h"
#include "FzClient/breedFrame/CBreedFrame.h"
#include "FzClient/CFrameWelcome.h"
#include "FzClient/AnimalObj3D.h"
#include "FzClient/commctrl/CPageFrame.h"
#include "FzClient/commctrl/CTelegramText.h"
#include "FzClient/commctrl/ClickView.h"
#include "FzClient/commctrl/RollBar.h"
#include "FzClient/commctrl/TabBar.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/CTextFormat.h"
#include "FzClient/data/CfgPack.h"
#include "FzClient/guide/CGuideDialog.h"
#include "FzClient/guide/CNewGuideFrame.h"
#include "FzClient/guide/GuideRules.h"
#include "FzClient/data/TextCodec.h"
#include "FzClient/mainFrame/AnimalBarRules.h"
#include "FzClient/mainFrame/CActStateBar.h"
#include "FzClient/mainFrame/CAnimalInfoBar.h"
#include "FzClient/mainFrame/CHospitalBar.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/lottery/CLotteryPrizeList.h"
#include "FzClient/mainFrame/CSingleMainFrame.h"
#include "FzClient/mainFrame/CTeaseBarFrame.h"
#include "FzClient/mainFrame/CUnitAnimal.h"
#include "FzClient/mainFrame/CommandAction.h"
#include "FzClient/messFrame/CNewsFrame.h"
#include "FzClient/messFrame/CMessFrame.h"
#include "FzClient/messFrame/CMessItemFrame.h"
#include "FzClient/messFrame/CNewsListFrame.h"
#include "FzClient/messFrame/FormInfoFrame.h"
#include "FzClient/messFrame/UserMesButtonFrame.h"
#include "FzClient/protocol/OSInputRequest.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzClient/protocol/ServerConfig.h"
#include "FzCore/scene/IAnimatedMesh.h"
#include "FzCore/scene/IModel.h"
#include "FzCore/video/CTextureCache.h"
#include "FzCore/video/IImage.h"
#include "tests/support/DemoBundleEnv.h"
#include "tests/support/TextFits.h"
#include "tools/respack/lib/BundleWriter.h"
#include "tests/support/MeshFixtures.h"
#include "tools/demobundle/lib/DemoCatalogue.h"
#include "tools/demobundle/lib/DemoModels.h"
#include "tools/demobundle/lib/DemoTexts.h"

using namespace GEngine;
using tillora::test::DemoBundleEnv;

namespace {

// Loads one entry of the pack into doc. Gives false when the entry is not there or is not
// well-formed XML. The bytes are freed on return, which is fine for doc because TinyXML copies
// names and values into its own nodes.
bool parse(const std::string& pack, const char* name, TiXmlDocument& doc) {
    std::unique_ptr<char[]> bytes = readCfgData(pack, name);
    if (!bytes) return false;
    doc.Parse(bytes.get(), nullptr, TIXML_ENCODING_LEGACY);
    return !doc.Error();
}

// The model, mesh and picture caches of the bundle, as the client loads them.
class BundleCaches {
public:
    // The folders are set before the lists are loaded. The && chain runs from left to right: the
    // four documents are parsed before a cache takes one, and model.xml is loaded before the extra
    // settings of modelconfig.xml. The first failure ends the chain and leaves ok false, with the
    // later caches unfilled.
    explicit BundleCaches(const DemoBundleEnv& env) : pictures(nullptr) {
        pictures.setResourceFolder(env.path());
        scene.meshes().setResourceFolder(env.path());
        TiXmlDocument textures, meshes, models, extras;
        ok = parse(env.pack(), "texture.xml", textures) && parse(env.pack(), "mesh.xml", meshes) &&
             parse(env.pack(), "model.xml", models) && parse(env.pack(), "modelconfig.xml", extras) &&
             pictures.LoadConfigFile(textures) && scene.meshes().LoadConfigFile(meshes) &&
             scene.models().LoadConfigFile(models, std::string()) && scene.models().LoadExtraConfigFile(extras);
    }
    // Gives the image's reference back at once, so a test can ask for hundreds of pictures without
    // holding them. After the release just the pointer's value is compared; the image is not
    // touched.
    bool hasPicture(int id) {
        IImage* image = pictures.getImage(id);
        if (image) image->release();
        return image != nullptr;
    }
    // The model's mesh, or null.
    IAnimatedMesh* meshOf(int modelId) {
        // Goes from the model's id to the model and from there to its mesh. An unknown model ends
        // in null without asking for a mesh, so callers have one result to check for both cases.
        IModel* model = scene.models().createModel(modelId);
        return model ? scene.getMesh(model->getMeshId(), std::string()) : nullptr;
    }

    // Tests assert this before they use the caches. Otherwise a list that failed to load would
    // show up as a long row of missing pictures.
    bool ok = false;
    CTextureCache pictures;
    tillora::test::ModelSceneManager scene;
};

TEST(DemoBundle, EveryConfigurationEntryIsWellFormed) {
    DemoBundleEnv env;
    for (const char* name : {"texture.xml", "mesh.xml", "model.xml", "modelconfig.xml", "lanchs.xml", "BaseData.xml",
                             "guide.xml"}) {
        // A new document for each entry, so that the error state of one can't carry over to the
        // next.
        TiXmlDocument doc;
        EXPECT_TRUE(parse(env.pack(), name, doc)) << name;
    }
    for (const char* file : {"res/font.dat", "res/scene.dat", "res/task.dat", "res/match.dat", "res/qvmt.dat",
                             "res/qvt2.dat", "res/user.xml", "res/size-height-map.xml", "packType.plist"}) {
        if (std::string(file) == "res/font.dat") continue;  // made by the font generator, apart
        // These files are just read and checked for content; their formats are left to the readers
        // that other tests run. An unreadable file would fail here too if it comes back as an
        // empty string.
        EXPECT_FALSE(tillora::test::readFile(env.file(file)).empty()) << file;
    }
}

TEST(DemoBundle, EveryKindHasItsModelsWithTheirActionsMeshesAndSkins) {
    // The environment comes first, since the caches take their folder and pack from it and are
    // destroyed before it.
    DemoBundleEnv env;
    BundleCaches caches(env);
    ASSERT_TRUE(caches.ok);
    CDataPool* pool = CDataPool::getInsance();
    ASSERT_TRUE(pool->loadBaseData());
    // With equal counts and a lookup for each catalogue id, the pool holds the catalogue's kinds
    // and no extra one.
    ASSERT_EQ(pool->getBaseAnimalSize(), static_cast<int>(demobundle::animalKinds().size()));
    for (const demobundle::AnimalKind& kind : demobundle::animalKinds()) {
        const tag_base_animal_info* base = pool->valueBaseAnimalById(kind.id);
        ASSERT_NE(base, nullptr) << kind.id;
        // A kind has two models, and both have to pass the same checks: the mesh, the frame count,
        // the three actions and the skin.
        for (unsigned model : {base->Model_S, base->Model_L}) {
            IAnimatedMesh* mesh = caches.meshOf(static_cast<int>(model));
            ASSERT_NE(mesh, nullptr) << kind.id << " model " << model;
            // The actions' frame ranges are checked against this count below, so it is settled
            // first.
            EXPECT_EQ(mesh->getFrameCount(), static_cast<unsigned>(demobundle::kAnimalFrames));
            // Walking, the arrival's grazing and the presentation's hop.
            for (int action : {1, 2, 3}) {
                ACTION a;
                ASSERT_TRUE(caches.scene.models().getAction(static_cast<int>(model), action, a)) << model;
                // An action needs at least two frames, or nothing would move. Its end is itself a
                // frame index and has to stay below the count: in a mesh of 10 frames the highest
                // end allowed is 9.
                EXPECT_LT(a.begin, a.end);
                EXPECT_LT(static_cast<unsigned>(a.end), mesh->getFrameCount());
            }
            // The skin is the texture named by the model itself, apart from the three pictures
            // that the kind's own record names below. The model was already created once for its
            // mesh, so it is known to exist here.
            EXPECT_TRUE(caches.hasPicture(caches.scene.models().createModel(static_cast<int>(model))->getTextureId()));
        }
        EXPECT_TRUE(caches.hasPicture(static_cast<int>(base->Tex1)));
        EXPECT_TRUE(caches.hasPicture(static_cast<int>(base->Tex2)));
        EXPECT_TRUE(caches.hasPicture(static_cast<int>(base->PngId)));
    }
}

TEST(DemoBundle, TheRanchSceneListsDecorationsThatAreThere) {
    DemoBundleEnv env;
    BundleCaches caches(env);
    ASSERT_TRUE(caches.ok);
    CDataPool* pool = CDataPool::getInsance();
    // Fills both the parameters and the scene's model lists that are checked next.
    ASSERT_TRUE(pool->LoadSceneConfig());
    EXPECT_EQ(pool->getParam(19), 2030) << "the signature's parameter as the game raises it";
    EXPECT_EQ(pool->getParam(16), 30) << "the polls' base interval";
    const auto it = pool->m_mapSceneModels.find(static_cast<int>(demobundle::kRanchScene));
    ASSERT_NE(it, pool->m_mapSceneModels.end());
    // Copied into a vector so that it can be compared with the catalogue's list whatever container
    // the pool uses. The comparison covers order and duplicates, not just which models are there.
    const std::vector<int> listed(it->second.begin(), it->second.end());
    EXPECT_EQ(listed, demobundle::ranchSceneModels());
    // A model in the list could still lack its mesh, so each one is followed through the caches.
    for (int model : listed) EXPECT_NE(caches.meshOf(model), nullptr) << model;
    // The scene configuration holds no base records, so these have to be loaded before the totems
    // and the weather can be looked up.
    ASSERT_TRUE(pool->loadBaseData());
    for (uint32_t totem : {demobundle::kWoodTotem, demobundle::kGoldTotem}) {
        const tag_base_scene_info* base = pool->valueBaseSceneById(totem);
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(base->Type, 22u);
        IAnimatedMesh* mesh = caches.meshOf(static_cast<int>(base->Model));
        ASSERT_NE(mesh, nullptr);
        // A mesh with a single frame would stand still.
        EXPECT_GT(mesh->getFrameCount(), 1u) << "its disc turns";
    }
    // The weather of the status bar has its icon.
    const tag_base_scene_info* sunny = pool->valueBaseSceneById(demobundle::kSunnyWeather);
    ASSERT_NE(sunny, nullptr);
    EXPECT_TRUE(caches.hasPicture(static_cast<int>(sunny->Tex)));
}

TEST(DemoBundle, TheScreensFindEveryPictureTheyAskFor) {
    DemoBundleEnv env;
    BundleCaches caches(env);
    ASSERT_TRUE(caches.ok);
    // The ids are gathered in a set first and checked in one loop near the end, so a picture
    // shared by several screens is loaded and reported once. A new screen needs no more than its
    // ids added here.
    std::set<int> ids = {
        // The common views.
        FzClient::kToastTexture, FzClient::kMessageBoxTexture, FzClient::kOkTexture, FzClient::kCancelTexture,
        FzClient::kPressedTexture,
        // Welcome and news screens.
        CFrameWelcome::kBackgroundTexture, CNewsFrame::kBackgroundTexture, CNewsFrame::kTitleTexture,
        CNewsFrame::kSelectedTexture, CNewsFrame::kBadgeTexture, CNewsListFrame::kRowTexture,
        CNewsListFrame::kWriteTexture,
        // Controls.
        CTelegramText::kBackgroundTextureId, CPageFrame::kNextTextureId, CPageFrame::kPrevTextureId,
        ClickView::kTickedTextureId, ClickView::kUntickedTextureId, RollBar::kBackgroundTextureId,
        TabBar::kNormalTextureId, TabBar::kActiveTextureId,
        // Main screen, its act state bar and fold button.
        CMainFrame::TEX_HOME_OWN, CMainFrame::TEX_HOME_VISITED, CMainFrame::TEX_PRESSED, CMainFrame::TEX_TASK_LINE,
        CMainFrame::TEX_TASK_GLINT, CMainFrame::TEX_ENERGY_LOW, CMainFrame::TEX_ENERGY_FULL, CMainFrame::TEX_LOTTERY,
        CMainFrame::TEX_LOTTERY_BLINK, CActStateBar::TEX_OWN_FILL, CActStateBar::TEX_OWN_FULL,
        CActStateBar::TEX_VISITED_STEAL, CActStateBar::TEX_VISITED_STEAL_MORE, CActStateBar::TEX_EVOLVE,
        CActStateBar::TEX_CURE, CActStateBar::TEX_DROP,
        // The rings under the animals.
        AnimalObj3D::kRingTextureBase + AnimalObj3D::kPetRing, AnimalObj3D::kRingTextureBase + AnimalObj3D::kMaleRing,
        AnimalObj3D::kRingTextureBase + AnimalObj3D::kFemaleRing,
    };
    // The single-animal screen: its panel, the sex icons, the side buttons and
    // the buttons of its unit bars.
    for (int id : {CAnimalInfoBar::kBackground, static_cast<int>(CAnimalInfoBar::TEX_MALE),
                   static_cast<int>(CAnimalInfoBar::TEX_FEMALE), static_cast<int>(CSingleMainFrame::TEX_NEXT),
                   static_cast<int>(CSingleMainFrame::TEX_PREV), static_cast<int>(CSingleMainFrame::TEX_BACK),
                   static_cast<int>(CUnitAnimal::TEX_EVOLVE), static_cast<int>(CUnitAnimal::TEX_EVOLVE_PET),
                   static_cast<int>(CUnitAnimal::TEX_DROP), static_cast<int>(CUnitAnimal::TEX_DROP_GROWN),
                   static_cast<int>(CUnitAnimal::TEX_BREED), static_cast<int>(CUnitAnimal::TEX_BIRTH),
                   static_cast<int>(CUnitAnimal::TEX_HOSPITAL), static_cast<int>(CUnitAnimal::TEX_FEED),
                   static_cast<int>(CUnitAnimal::TEX_TEASE), CHospitalBar::kCureTexture, CTeaseBarFrame::kIllTexture,
                   CTeaseBarFrame::kHeatTexture})
        ids.insert(id);
    // This constant is an array, so its ids go in one by one instead of through the list above.
    for (int id : CNewsFrame::kButtonTextures) ids.insert(id);
    // The breeding screen, its odds bar and its system-partner dialog.
    {
        using B = CBreedFrame;
        // The list's type is written out because the names come from several enums. A plain braced
        // list of mixed enum types has no common type to deduce, while here each one converts to
        // int.
        for (int id : std::initializer_list<int>{B::TEX_FRAME, B::TEX_TO_MAX, B::TEX_NORMAL_MODE, B::TEX_SYSTEM_MODE, B::TEX_GRADE_FRAME,
                       B::TEX_GRADE_2, B::TEX_GRADE_3, B::TEX_GRADE_4, B::TEX_BREED, B::TEX_ENERGY_LOW, B::TEX_ENERGY_OFF,
                       B::TEX_ENERGY_ON, B::TEX_MAIN_ENERGY_OFF, B::TEX_PRESSED, B::TEX_PRESSED_MODE,
                       CBreedCompendBar::TEX_REST, CBreedCompendBar::TEX_NOT_COLLECTED, CBreedCompendBar::TEX_NOTE,
                       BreedDialog::TEX_BACKGROUND, BreedDialog::TEX_OK, BreedDialog::TEX_CANCEL,
                       BreedListCell::kMaskTexture})
            ids.insert(id);
    }
    // The lottery screen: board, wheel, pointer, buttons, rows and their colour marks.
    for (int id = 2100107; id <= 2100123; ++id)
        if (id != 2100121) ids.insert(id);
    for (int id : CLotteryPrizeList::kMarks) ids.insert(id);
    // The waiting animation's frames are a run of ids, and the last one belongs to it.
    for (int id = FzClient::kWaitingFirstTexture; id <= FzClient::kWaitingLastTexture; ++id) ids.insert(id);
    // The icons over the animals (8052 to 8057).
    for (int id = 8052; id <= 8057; ++id) ids.insert(id);
    // The pictures of the main screen's layout: info panel and its buttons and
    // glints, status bar and its gauges, stars and money, command bars and their
    // pop-ups, the right-hand row, the friend arrows, the prison.
    for (int id : {8000, 8002, 8003, 8004, 8005, 8006, 8007, 8008, 8009, 8010, 8011, 8014, 8015, 8016, 8017, 8020,
                   8021, 8022, 8023, 8024, 8025, 8026, 8027, 8028, 8029, 8030, 8031, 8032, 8033, 8034, 8035, 8037,
                   8043, 8044, 8065, 8066, 8069, 8070, 8085, 8086, 8138, 8163, 8185, 2100001, 2100002, 2100003,
                   2100004, 2100011, 2100012, 2100013, 2100019, 2100020, 2100021, 2100022, 2100023, 2100024, 2100026,
                   2100027, 2100030, 2100033, 2100055, 2100056, 2100064})
        ids.insert(id);
    // Every frame of every reward animation.
    {
        // Drops a pool left over from an earlier test, so the animations looked up below come from
        // this load.
        CAnimatePool::destroyInstance();
        CAnimatePool* animations = CAnimatePool::getInstance();
        ASSERT_TRUE(animations->LoadConfigFile(std::string()));
        for (int anim : {5800, 5801, 5803, 5804, 5805, 5809, 5814, 5819, 5821, 5822, 5823, 5824}) {
            // Asserted because the range is read through this pointer. The fatal failure ends the
            // whole test, so the picture loop below would not run.
            const CAnimatePool::AnimateInfo* info = animations->findAnimation(anim);
            ASSERT_NE(info, nullptr) << anim;
            // Both ends belong to the animation: a first id of 100 and a last of 103 would add
            // four pictures.
            for (int id = info->firstTexture; id <= info->lastTexture; ++id) ids.insert(id);
        }
        // Leaves no loaded animations behind for the tests that follow.
        CAnimatePool::destroyInstance();
    }
    // Runs to the end even after a failure, so one run lists the complete set of missing pictures.
    for (int id : ids) EXPECT_TRUE(caches.hasPicture(id)) << "picture " << id;
    // The items the hospital and tease bars show, each with its picture.
    {
        CDataPool* pool = CDataPool::getInsance();
        ASSERT_TRUE(pool->loadBaseData());
        // As above, the type is spelled out because the items' names don't share one; the lookup
        // takes an unsigned id.
        for (uint32_t item : std::initializer_list<uint32_t>{animalbar::TOOL_SEX_CHANGE, animalbar::TOOL_SEX_CHANGE_2, animalbar::TOOL_LIGATION,
                              animalbar::TOOL_UNLIGATION, animalbar::TOOL_REBEAR, animalbar::TOOL_REBEAR_MALE,
                              animalbar::TOOL_HEAT, animalbar::TOOL_BIRTH, CSingleMainFrame::kLigationTool}) {
            // The item is asserted before its picture is read from it. The item's record, not this
            // test, names the picture.
            const tag_base_tool* tool = pool->valueBaseToolById(item);
            ASSERT_NE(tool, nullptr) << "item " << item;
            EXPECT_TRUE(caches.hasPicture(static_cast<int>(tool->PngId))) << "item " << item;
        }
    }
    // Avatars of the players (the photo ids).
    for (int photo = demobundle::kFirstPhoto; photo < demobundle::kFirstPhoto + demobundle::kPhotoCount; ++photo)
        EXPECT_TRUE(caches.hasPicture(photo)) << "photo " << photo;
}

TEST(DemoBundle, TextsTakeTheArgumentsTheirCallersPass) {
    DemoBundleEnv env;
    CLanguage* table = CLanguage::createInstance(env.pack());
    ASSERT_NE(table, nullptr);
    // The packed table has as many texts as the source list, so none was lost, or merged under a
    // shared id, on the way into the pack.
    EXPECT_EQ(table->size(), demobundle::gameTexts().size());
    using A = CTextFormat::Arg;
    // The type of an argument is part of the check: 1.5 stands for a floating-point value and the
    // cast to long long for a wide integer, which need conversions of their own. The values are
    // samples. Where two arguments differ in type, their order is tested as well.
    const std::vector<std::pair<unsigned, std::vector<A>>> calls = {
        {51008, {A("error")}}, {51046, {A(9), A(5)}}, {51049, {A(3), A(8), A(9), A(5)}},
        {53010, {A(5000), A(20)}}, {53016, {A(1), A(5), A(30)}}, {53049, {A(40), A(50)}},
        {53061, {A("5分钟")}}, {53068, {A(1), A(3)}}, {53106, {A("老王")}}, {53139, {A("牧羊犬"), A(2)}},
        {53171, {A(1.5)}}, {53214, {A(10)}}, {53223, {A("x"), A("y")}}, {53303, {A(1), A(5)}},
        {53318, {A("task"), A(5)}}, {53320, {A(30)}}, {53322, {A(2)}}, {53342, {A(static_cast<long long>(30))}},
        {53343, {A(5)}}, {53344, {A(1.5)}}, {53372, {A(5)}}, {53410, {A(80), A(920)}},
        {53447, {A(19)}}, {53448, {A(19)}}, {53452, {A(200)}},
        // The breeding screen's.
        {53141, {A(6), A(4)}}, {53142, {A(3), A(5)}}, {53167, {A(6)}}, {53168, {A(6)}}, {53283, {A(50)}},
        {53284, {A(50)}}, {53123, {A(8)}}, {53169, {A(48), A(3), A(0)}}, {53179, {A(48)}}, {53298, {A(3)}},
        {53299, {A(2)}}, {51036, {A("小马")}}, {53019, {A("小马")}}, {53236, {A("x")}}, {53237, {A("x")}},
        {53020, {A(5)}}, {53018, {A(0), A(5), A(0)}}, {53017, {A(0), A(5), A(0)}}, {53079, {A(0), A(5)}},
        {53159, {A("小马")}}, {53270, {A("梅花鹿")}},
    };
    for (const auto& [id, args] : calls) {
        // Looked up by id in the loaded table, so the check reads the packed text, not the source
        // list it was made from.
        const char* text = table->valueLanguageById(id);
        ASSERT_NE(text, nullptr) << id;
        EXPECT_TRUE(tillora::test::textFits(text, args)) << id;
    }
    // Texts shown as they stand carry no conversion that would eat an argument.
    for (unsigned id : {53444u, 53118u, 53160u, 53195u, 53311u, 53324u, 53360u, 53373u, 52403u, 52404u, 34091u, 41069u,
                        51037u, 51038u, 53045u, 53076u, 53077u, 53078u, 53082u, 53133u, 53134u, 53172u, 53252u,
                        53262u, 53282u, 53300u, 53301u, 53302u, 53407u, 36012u, 36013u, 36017u, 36018u, 51000u,
                        51052u})
        EXPECT_TRUE(tillora::test::textFits(table->valueLanguageById(id), {})) << id;
    CLanguage::destroyInstance();
}

TEST(DemoBundle, TheServerSelectionNamesTheSettingsFirstServer) {
    DemoBundleEnv env;
    // The globals start with values other than those expected: 5 against 1 for the server and 0
    // against 1 for the two flags. A setting that the file fails to set would keep its old value
    // and be noticed.
    g_urlID = 5;
    g_gzip = 0;
    g_encrypt = 0;
    // Reads the loose settings file in the bundle's folder, not an entry of the pack.
    OSInputRequest::initServerConfig(env.file("res/user.xml"));
    EXPECT_EQ(g_urlID.load(), 1);
    EXPECT_EQ(g_gzip.load(), 1);
    EXPECT_EQ(g_encrypt.load(), 1) << "queries are signed";
}

TEST(DemoBundle, BreedingAndTaskTablesLoad) {
    DemoBundleEnv env;
    CDataPool* pool = CDataPool::getInsance();
    // This one load fills the breeding, task and picture-task tables that are read below.
    ASSERT_TRUE(pool->loadBaseData());
    // Every pair of kinds the system breeds has an outcome.
    EXPECT_GT(pool->m_breedCompendInfo.matchCount(), 0u);
    // The advanced pairs are a table of their own, so it could be empty while the one above is
    // filled.
    EXPECT_GT(pool->m_breedCompendInfo.advancedCount(), 0u);
    EXPECT_NE(pool->valueBaseTaskById(1, 1), nullptr) << "the first main task";
    // The picture tasks: a stamp the client takes (it refuses one below 256).
    ASSERT_EQ(pool->m_graphTaskData.getGraphTaskInfoSize(), 1);
    // Asks by the task's own id, 1, not by its place in the list.
    const tag_graph_task_info* graph = pool->m_graphTaskData.valueGraphTaskInfoById(1);
    ASSERT_NE(graph, nullptr);
    // A fixed slot that ties this test to the demo's table: moving the task to another kind means
    // changing this number too.
    EXPECT_EQ(graph->P[0].M, 5u);
}

// Texts the screens show as they stand say what the screen does.
TEST(DemoBundle, TextsSayWhatTheirScreensDo) {
    DemoBundleEnv env;
    CLanguage* table = CLanguage::createInstance(env.pack());
    ASSERT_NE(table, nullptr);
    // Looks a text up and converts it, because the table holds GBK while the phrases below are
    // UTF-8. With a null text the && skips the conversion, the failure is recorded with its id,
    // and the empty string returned makes the search below fail as well.
    auto utf8 = [&](unsigned id) {
        const char* gbk = table->valueLanguageById(id);
        std::string out;
        EXPECT_TRUE(gbk && gbkToUtf8(gbk, out)) << id;
        return out;
    };
    // A row asks for a telling phrase, not the full text, so the wording around it may change
    // freely.
    const struct {
        unsigned id;
        const char* says;
    } cases[] = {
        // The own ranch's home button: the box whose 确定 leaves the game.
        {51033, "退出游戏"},
        // The label of the single-animal panel's state lines.
        {CAnimalInfoBar::TEXT_STATE_LABEL, "状态"},
        // The success of every act that has no text of its own (clear tracks, heat,
        // a friend added): no act's name in it.
        {51005, "成功"},
        // The clear-tracks button on a ranch without tracks.
        {CommandAction::TEXT_NO_TRACK, "脚印"},
        // The local server's answers to a harvest with nothing ripe and a theft
        // with nothing left (not a full storage).
        {RanchActRequest::kCodeStorageFull1, "没有可以收获"},
        {RanchActRequest::kCodeStorageFull2, "没有可以偷"},
    };
    // find gives npos when the phrase is absent. The message carries the id and the whole text, so
    // a failure shows what the screen would say.
    for (const auto& c : cases) EXPECT_NE(utf8(c.id).find(c.says), std::string::npos) << c.id << ": " << utf8(c.id);
    CLanguage::destroyInstance();
}

// The info centre: titles, tabs, the menu's and the form's buttons, the sex
// icons; its texts with the arguments it passes.
TEST(DemoBundle, TheInfoCentreFindsItsPicturesAndTexts) {
    DemoBundleEnv env;
    BundleCaches caches(env);
    ASSERT_TRUE(caches.ok);
    // A set again, since some of these ids can also come up among the buttons and menu kinds added
    // below.
    std::set<int> ids = {CMessFrame::kBackgroundTexture, CMessFrame::kFormTitleTexture, CMessFrame::kMessTitleTexture,
                         FormInfoFrame::kSexMaleTexture, FormInfoFrame::kSexFemaleTexture,
                         // The menu, row by row.
                         8181, 8207, 2100062, 2100061, 8140, 8184, 8161, 8143, 8157, 8141, 2100076, 2100075};
    // The form's buttons are an array that is walked here, so a button added to it is covered
    // without a change to the test.
    for (int id : FormInfoFrame::kButtonTextures) ids.insert(id);
    for (int kind : CMessItemFrame::kKinds) {
        // Cleared for each kind, so that nothing from the kind before can stand in for a value
        // left unset.
        CMessItemFrame::KindInfo info{};
        ASSERT_TRUE(CMessItemFrame::kindInfo(kind, info));
        // A menu entry has one picture at rest and another when active. A missing second one would
        // not show until somebody picks the entry.
        ids.insert(info.normalTexture);
        ids.insert(info.activeTexture);
    }
    for (int id : ids) EXPECT_TRUE(caches.hasPicture(id)) << "picture " << id;

    // The texts need nothing from the caches: the table is read from the pack by itself.
    CLanguage* table = CLanguage::createInstance(env.pack());
    ASSERT_NE(table, nullptr);
    using A = CTextFormat::Arg;
    // Most of these texts take one argument; the animal and population lines take two numbers, for
    // instance 3 and 15.
    const std::vector<std::pair<unsigned, std::vector<A>>> calls = {
        {FormInfoFrame::TEXT_DESIGNATION, {A("x")}}, {FormInfoFrame::TEXT_ACCOUNT, {A("x")}},
        {FormInfoFrame::TEXT_ANIMALS, {A(3), A(15)}}, {FormInfoFrame::TEXT_POPULATION, {A(3), A(20)}},
        {FormInfoFrame::TEXT_SIGNATURE, {A("x")}},   {FormInfoFrame::TEXT_LEVEL, {A(12)}},
        {UserMesButtonFrame::kNoPageText, {A("x")}}, {53144, {A(5)}},
    };
    for (const auto& [id, args] : calls) {
        const char* text = table->valueLanguageById(id);
        ASSERT_NE(text, nullptr) << id;
        EXPECT_TRUE(tillora::test::textFits(text, args)) << id;
    }
    // Texts used without arguments. They are passed with an empty list, so a conversion left in
    // one of them makes it fail.
    for (unsigned id : {53311u, 53316u, 53364u, 53384u, 53385u, 51005u, 51051u, 41092u, 34251u})
        EXPECT_TRUE(tillora::test::textFits(table->valueLanguageById(id), {})) << id;
    CLanguage::destroyInstance();
}

TEST(DemoBundle, TheNewcomerGuideFindsItsPicturesAndTexts) {
    DemoBundleEnv env;
    BundleCaches caches(env);
    ASSERT_TRUE(caches.ok);
    using F = CNewGuideFrame;
    using D = CGuideDialog;
    // Most buttons come with a second picture for the pressed state, which has its own id and its
    // own entry here.
    std::set<int> ids = {F::TEX_REGISTER, F::TEX_REGISTER_PRESSED, F::TEX_TIP, F::TEX_BACK_TO_LOGIN,
                         F::TEX_BACK_TO_LOGIN_PRESSED, F::TEX_TRIAL_REGISTER, F::TEX_TRIAL_REGISTER_PRESSED,
                         D::TEX_PANEL, D::TEX_OK, D::TEX_OK_PRESSED, guiderules::kCopyTexture};
    // The arrow's picture is chosen by direction, numbered 0 to 3. Asking the rule itself keeps
    // the test in step with the ids that the guide uses.
    for (int d = 0; d < 4; ++d) ids.insert(guiderules::arrowTexture(d));
    for (int id : ids) EXPECT_TRUE(caches.hasPicture(id)) << "picture " << id;

    CLanguage* table = CLanguage::createInstance(env.pack());
    ASSERT_NE(table, nullptr);
    // Gathers just those texts that take no arguments, so one loop with an empty list can check
    // them together.
    std::set<unsigned> texts = {F::TEXT_REGISTER_TITLE, F::TEXT_REGISTER, F::TEXT_RETRY_TITLE,
                                guiderules::kEndTitle, guiderules::kEndContent};
    // The guide's phases run from 1 to 5. Each has to yield a title and a content text; the
    // assertion stops the test before the two zeros could be added as ids.
    for (uint32_t phase = 1; phase <= 5; ++phase) {
        int title = 0, content = 0;
        ASSERT_TRUE(guiderules::phaseTexts(phase, title, content));
        texts.insert(static_cast<unsigned>(title));
        texts.insert(static_cast<unsigned>(content));
    }
    for (unsigned id : texts) EXPECT_TRUE(tillora::test::textFits(table->valueLanguageById(id), {})) << id;
    // Kept out of the set above because it takes one string; checked with an empty list it would
    // fail.
    EXPECT_TRUE(tillora::test::textFits(table->valueLanguageById(F::TEXT_RETRY), {CTextFormat::Arg("x")}));
    CLanguage::destroyInstance();
}

} // namespace

// The shop's pictures (board, title, tabs, mask, buttons, badges of every grade,
// sale marks, the empty goods and the preview's return) and texts with the
// arguments the shop passes; the goods its demo lists sell have their records.
TEST(DemoBundle, TheShopFindsItsPicturesTextsAndGoods) {
    DemoBundleEnv env;
    BundleCaches caches(env);
    ASSERT_TRUE(caches.ok);
    // The fixed pictures of the shop; the tabs and the grade badges are worked out below and join
    // the same set.
    std::set<int> ids = {CShopFrame::kBackgroundTexture, CShopFrame::kTitleTexture, ShopGridFrame::kMaskTexture,
                         CShopItemFrame::kTopUpTexture, ShopItemStateFrame::kPurchaseTexture,
                         ShopItemStateFrame::kPreviewTexture, PreviewFrame::kReturnTexture,
                         PreviewFrame::kReturnPressed, RanchGridCell::kGoldIcon, RanchGridCell::kQvBIcon,
                         RanchGridCell::kLimitedMark, RanchGridCell::kSoldOutMark, RanchGridCell::kDiscountMark,
                         shoprules::kEmptyPicture, shoprules::kTopGradeBadge};
    // A tab owns two neighbouring ids, its base and the one after it: 8108 brings in 8109, and
    // 8122 brings in 8123.
    for (int tab : {8108, 8114, 8120, 8122}) {
        ids.insert(tab);
        ids.insert(tab + 1);
    }
    // Eight grades, 0 to 7, each sent through the shop's own rule. Grades that share a badge add
    // nothing twice, since the ids go into a set.
    for (int grade = 0; grade <= 7; ++grade) ids.insert(shoprules::badgeTexture(grade));
    for (int id : ids) EXPECT_TRUE(caches.hasPicture(id)) << "picture " << id;

    CLanguage* table = CLanguage::createInstance(env.pack());
    ASSERT_NE(table, nullptr);
    using A = CTextFormat::Arg;
    // The u suffix makes an argument unsigned, as the shop's amounts and prices are here, while
    // the plain numbers stay signed.
    const std::vector<std::pair<unsigned, std::vector<A>>> calls = {
        {10016, {}},        {32881, {}},        {32882, {}},        {51016, {A("牧草"), A(30u)}},
        {51017, {A("牧草"), A(200u)}}, {51018, {}}, {53085, {A(3)}}, {53086, {A(2)}},
        {53088, {A(25)}},    {53089, {A("牛奶")}}, {53090, {A(300)}}, {53091, {A(20)}},
        {53092, {A(30)}},    {53203, {}},        {53204, {A(3)}},    {53324, {}},        {53443, {}},
    };
    for (const auto& [id, args] : calls) {
        const char* text = table->valueLanguageById(id);
        ASSERT_NE(text, nullptr) << id;
        EXPECT_TRUE(tillora::test::textFits(text, args)) << id;
    }
    CLanguage::destroyInstance();

    // The base data the demo ranch's shop needs: a feed of type 0, the match doctor,
    // a decoration that lasts for days.
    CDataPool* pool = CDataPool::getInsance();
    // The goods' checks need the base records, which come from the data pool and not from the text
    // table closed above.
    ASSERT_TRUE(pool->loadBaseData());
    // Looked up by type, unlike the tool and the decoration below, which are found by their ids.
    const tag_base_feed* bulk = pool->valueBaseFeedByType(0);
    ASSERT_NE(bulk, nullptr);
    // The caches built at the start are still in use, so the goods' pictures are checked against
    // the same bundle as the screens' pictures.
    EXPECT_TRUE(caches.hasPicture(static_cast<int>(bulk->PngId)));
    const tag_base_tool* doctor = pool->valueBaseToolById(shoprules::kDoctorId);
    ASSERT_NE(doctor, nullptr);
    EXPECT_TRUE(caches.hasPicture(static_cast<int>(doctor->PngId)));
    const tag_base_scene_info* totem = pool->valueBaseSceneById(demobundle::kWoodTotem);
    ASSERT_NE(totem, nullptr);
    // Zero days would mean a decoration with no term, and the shop's text for days would have
    // nothing to show.
    EXPECT_GT(totem->Days, 0);
    // Removes the pool with its loaded base data, so a later test begins with a new one.
    CDataPool::destroy();
}

// Every picture id once in the bundle: two screens' pictures under one id would
// leave one of them showing the other's.
TEST(DemoBundle, EveryPictureIdIsDrawnOnce) {
    // Works on the listing's text and not through the picture cache: a lookup by id returns one
    // picture and can't tell that the id was listed twice.
    const std::string listing = DemoBundleEnv::bundle().textureXml();
    std::map<std::string, int> seen;
    // The quotes on both sides make the whole name match: "pic12" is counted, while a name with
    // something after the digits is not. The group keeps the digits alone as the map's key.
    const std::regex name("\"pic([0-9]+)\"");
    // A default-made iterator marks the end. The iterators refer to the listing and the pattern
    // without copying them, so both are named variables that outlive the loop.
    for (auto it = std::sregex_iterator(listing.begin(), listing.end(), name); it != std::sregex_iterator(); ++it)
        ++seen[(*it)[1]];
    // Guards the loop below, which would pass without checking a thing if the pattern matched
    // nothing. The start of the listing goes into the message to show what was read instead.
    ASSERT_GT(seen.size(), 100u) << listing.substr(0, 400);
    for (const auto& [id, count] : seen) EXPECT_EQ(count, 1) << "picture " << id;
}
