// The demo bundle's ranch drawn by the real engine on headless Mesa, from the
// client's home view: sky over the hills, grass, the totem, and animals whose
// kinds look apart and whose legs move as they walk.
#include <GLES/gl.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "FzClient/AnimalObj3D.h"
#include "FzClient/CAnimalActorFactory.h"
#include "FzClient/CCamera.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/AnimalData.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CfgPack.h"
#include "FzClient/ClientScreens.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/ShopItems.h"
#include "FzClient/dialog/CBadgeDialog.h"
#include "FzClient/dialog/CBadgeListCell.h"
#include "FzClient/dialog/CBadgeListFrame.h"
#include "FzClient/shopFrame/CShopFrame.h"
#include "FzClient/shopFrame/CShopItemFrame.h"
#include "FzClient/shopFrame/RanchGridCell.h"
#include "FzClient/shopFrame/ShopGridFrame.h"
#include "FzClient/shopFrame/ShopItemStateFrame.h"
#include "FzClient/commctrl/TabBar.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/CDevice.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/math/Matrix4f.h"
#include "FzCore/scene/CObject3D.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzCore/scene/CSinplePlaneNode.h"
#include "FzCore/scene/IMeshCache.h"
#include "FzCore/scene/IModel.h"
#include "FzCore/scene/IModelCache.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/video/COpenglDriver.h"
#include "FzCore/video/ITextureCache.h"
#include "tests/support/DemoBundleEnv.h"
#include "tests/support/GlTestContext.h"
#include "tools/demobundle/lib/DemoCatalogue.h"

using namespace GEngine;
using tillora::test::DemoBundleEnv;
using tillora::test::Rgba;

namespace {

constexpr int kWidth = 480, kHeight = 320;

class DemoRanchGlTest : public tillora::test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        device = DemoBundleEnv::makeDevice(true);
        ASSERT_NE(device, nullptr) << "the bundle's pictures, meshes and models";
        scene = dynamic_cast<CSceneManager*>(device->getSceneManager());
        ASSERT_NE(scene, nullptr);

        CAnimalActorFactory::install();
        pool = CDataPool::getInsance();
        pool->setSceneMgr(scene);
        ASSERT_TRUE(pool->LoadSceneConfig());
        ASSERT_TRUE(pool->loadBaseData());
        pool->setLoginSession(20001, "session", "key");
        pool->m_myUserInfo.uUserID = 20001;
        pool->setCurRanchId(20001);
        pool->setCurRanch(WHOSE_OWN_RANCH);
        pool->getSceneInfo(WHOSE_OWN_RANCH).pTotem = pool->valueBaseSceneById(demobundle::kGoldTotem);
        pool->setSceneById(static_cast<int>(demobundle::kRanchScene));
        pool->setTutengById(static_cast<int>(pool->valueBaseSceneById(demobundle::kGoldTotem)->Model));

        camera = CCamera::getInstance(scene);
        camera->InitCameral(0);
        camera->setUpVector(Vector3df(0, 1, 0));
        camera->setTarget(Vector3df(0, 0, 0));
        scene->addCameraNode(camera);
        Matrix4f projection;
        projection.buildProjectionMatrixPerspectiveFovRH(0.7853982f, static_cast<float>(kWidth) / kHeight, 1.0f,
                                                         6800.0f);
        camera->setProjectionMatrix(projection, false);
    }

    void TearDown() override {
        CDataPool::destroy();
        CAnimalActorFactory::uninstall();
        if (device) device->release();
        device = nullptr;
        CUIDeferredList::flush();
        GlTest::TearDown();
    }

    // One frame as the client draws the ranch.
    void draw(float dt = 16.0f) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        scene->drawAll(dt, nullptr);
        glFinish();
    }

    // Rows top first.
    std::vector<Rgba> frame() const {
        std::vector<Rgba> out(static_cast<size_t>(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) out[static_cast<size_t>(y) * kWidth + x] = tillora::test::readPixel(x, kHeight - 1 - y);
        return out;
    }

    // A grown animal of the kind, standing sideways at the point.
    AnimalObj3D* place(uint32_t id, uint32_t kind, const Vector3df& at) {
        auto a = std::make_unique<Animal>(scene);
        a->uID = id;
        a->uBaseID = kind;
        a->pKind = pool->valueBaseAnimalById(kind);
        a->uCurSeason = 3;
        a->nSex = 1;
        a->setAnimalFlag();
        a->bPlacePending = true;
        Animal* animal = pool->getAnimalData(WHOSE_OWN_RANCH).addActiveAnimal(std::move(a));
        AnimalObj3D::placeAnimals(pool->getAnimalData(WHOSE_OWN_RANCH), scene);
        AnimalObj3D* actor = AnimalObj3D::of(animal);
        if (!actor) return nullptr;
        actor->setPosition(at);
        actor->UpdateDirection(at + Vector3df(0, 0, -100));
        return actor;
    }

    // Every node of the scene, depth first.
    template <typename Each>
    void eachNode(Each each) const {
        std::vector<CNode*> open{scene->getRootSceneNode()};
        while (!open.empty()) {
            CNode* n = open.back();
            open.pop_back();
            each(n);
            for (CNode* c = n->FindFirstChild(); c; c = n->FindNextChild(c)) open.push_back(c);
        }
    }

    // Every drawn model of the scene.
    std::vector<IModel*> models() const {
        std::vector<IModel*> out;
        eachNode([&](CNode* n) {
            if (auto* o = dynamic_cast<CObject3D*>(n); o && o->getModel()) out.push_back(o->getModel());
        });
        return out;
    }

    // Three grown animals of every kind, spread over the yard and heading all ways.
    void placeHerd() {
        uint32_t id = 300;
        int i = 0;
        for (const demobundle::AnimalKind& kind : demobundle::animalKinds())
            for (int k = 0; k < 3; ++k, ++i) {
                const float a = 0.9f * static_cast<float>(i), r = 180.0f + 47.0f * static_cast<float>(i % 11);
                const Vector3df at(r * std::cos(a), 0, r * std::sin(a));
                AnimalObj3D* actor = place(++id, kind.id, at);
                ASSERT_NE(actor, nullptr) << kind.id;
                actor->UpdateDirection(at + Vector3df(std::cos(2.3f * i), 0, std::sin(2.3f * i)) * 100.0f);
            }
    }

    // One frame with nothing moved since the last: no walk, no time passing.
    std::vector<Rgba> still() {
        holdHerd();
        draw(0.0f);
        return frame();
    }

    // No animal walks in the next frame.
    void holdHerd() {
        AnimalData& herd = pool->getAnimalData(WHOSE_OWN_RANCH);
        for (int i = 0; i < herd.getActiveAniamlSize(); ++i)
            if (AnimalObj3D* actor = AnimalObj3D::of(herd.valueActiveAnimalByIndex(i))) actor->setStepped(true);
    }

    // Pixels of the frame drawn with every model's own culling that differ from the
    // frame drawn with no culling at all where front faces win depth ties. The depth
    // buffer has 16 bits: at the ranch's distances the back faces of a leg or a head
    // tie with its front ones, and unculled, whichever is drawn later shows (the far
    // eye through the head). So the back faces are drawn first, a step further off,
    // then the frame as drawn over them. A back face still shows where it is nearer
    // than every front face: a model wound the wrong way, or an open side seen from
    // behind. The views' near plane is set further out for the same reason.
    struct Difference {
        long pixels = 0;
        // Pixels with more than one differing neighbour: part of a line or patch.
        long clustered = 0;
    };
    Difference culledAgainstUnculled() {
        const std::vector<IModel*> all = models();
        std::vector<unsigned> own;
        for (IModel* m : all) own.push_back(m->getCullFace());
        const std::vector<Rgba> culled = still();

        std::vector<ISceneNode*> flat;
        eachNode([&](CNode* n) {
            if (auto* f = dynamic_cast<CSinplePlaneNode*>(n); f && f->getVisible()) flat.push_back(f);
        });
        // Rings and icons blend: they are drawn once, in the frame.
        for (ISceneNode* f : flat) f->setVisible(false);
        for (size_t i = 0; i < all.size(); ++i)
            if (own[i] == IModel::CULL_BACK || own[i] == IModel::CULL_FRONT)
                all[i]->setCullFace(own[i] == IModel::CULL_BACK ? IModel::CULL_FRONT : IModel::CULL_BACK);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Where a back face folds into a front one (a hill's crest, a silhouette)
        // rounding puts either one nearer: the back faces go a step further off.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.0f, 2.0f);
        holdHerd();
        scene->drawAll(0.0f, nullptr);
        glDisable(GL_POLYGON_OFFSET_FILL);
        for (ISceneNode* f : flat) f->setVisible(true);
        for (size_t i = 0; i < all.size(); ++i) all[i]->setCullFace(own[i]);
        holdHerd();
        scene->drawAll(0.0f, nullptr);
        glFinish();
        const std::vector<Rgba> unculled = frame();

        Difference d;
        const auto differs = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return false;
            const size_t i = static_cast<size_t>(y) * kWidth + x;
            return culled[i].r != unculled[i].r || culled[i].g != unculled[i].g || culled[i].b != unculled[i].b;
        };
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (!differs(x, y)) continue;
                ++d.pixels;
                int around = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) around += (dx || dy) && differs(x + dx, y + dy);
                d.clustered += around > 1;
            }
        return d;
    }

    // Views around the ranch: the home view, turned to each side, and nearer.
    template <typename Each>
    void eachView(Each each) {
        for (int view = 0; view < 6; ++view) {
            camera->InitCameral(0);
            camera->setUpVector(Vector3df(0, 1, 0));
            camera->setTarget(Vector3df(0, 0, 0));
            // The near plane further out than the client's: 16 bits of depth then
            // part faces a fraction of a unit apart at the ranch's distances.
            Matrix4f projection;
            projection.buildProjectionMatrixPerspectiveFovRH(0.7853982f, static_cast<float>(kWidth) / kHeight, 40.0f,
                                                             6800.0f);
            camera->setProjectionMatrix(projection, false);
            if (view >= 1 && view <= 3) camera->Surround(90.0f * static_cast<float>(view));
            if (view == 4) camera->Zoom(-450.0f);
            if (view == 5) {
                camera->Surround(200.0f);
                camera->Zoom(-300.0f);
            }
            each(view);
        }
    }

    // The suite plays the frame thread, which holds the game lock: taken before
    // SetUp, let go after TearDown.
    CAutoLock frameLock{&CDataPool::s_critSec};
    CDevice* device = nullptr;
    CSceneManager* scene = nullptr;
    CDataPool* pool = nullptr;
    CCamera* camera = nullptr;
    DemoBundleEnv bundle;
};

double share(const std::vector<Rgba>& f, int x0, int y0, int x1, int y1, bool (*pred)(const Rgba&)) {
    long hits = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) hits += pred(f[static_cast<size_t>(y) * kWidth + x]);
    return static_cast<double>(hits) / all;
}

bool sky(const Rgba& c) { return c.b > 180 && c.b > c.r + 30; }
bool grass(const Rgba& c) { return c.g > c.r + 15 && c.g > c.b + 25; }
bool totemGold(const Rgba& c) { return c.r > 170 && c.g > 110 && c.b < 90; }

TEST_F(DemoRanchGlTest, TheHomeViewShowsSkyGrassAndTheTotem) {
    draw();
    const std::vector<Rgba> f = frame();
    // A strip of sky over the far hills: the camera looks down on the ranch.
    EXPECT_GT(share(f, 0, 0, kWidth, 10, sky), 0.6) << tillora::test::saveFrame("sky");
    EXPECT_GT(share(f, 0, 250, kWidth, kHeight, grass), 0.6) << tillora::test::saveFrame("grass");
    // The totem stands at the centre of the ranch, straight ahead.
    EXPECT_GT(share(f, 220, 60, 260, 170, totemGold), 0.1) << tillora::test::saveFrame("totem");
}

TEST_F(DemoRanchGlTest, EveryKindShowsColoursOfItsOwn) {
    draw();
    const std::vector<Rgba> empty = frame();
    // The mean colour of what each kind changed on the screen.
    std::map<uint32_t, std::array<double, 3>> means;
    uint32_t id = 100;
    for (const demobundle::AnimalKind& kind : demobundle::animalKinds()) {
        CDataPool::getInsance()->getAnimalData(WHOSE_OWN_RANCH).clearActiveAniml();
        AnimalObj3D* actor = place(++id, kind.id, Vector3df(750, 0, 0));
        ASSERT_NE(actor, nullptr) << kind.id;
        actor->setStepped(true);
        draw();
        const std::vector<Rgba> f = frame();
        std::array<double, 3> sum{0, 0, 0};
        long changed = 0;
        for (size_t i = 0; i < f.size(); ++i)
            if (std::abs(f[i].r - empty[i].r) + std::abs(f[i].g - empty[i].g) + std::abs(f[i].b - empty[i].b) > 60) {
                sum[0] += f[i].r;
                sum[1] += f[i].g;
                sum[2] += f[i].b;
                ++changed;
            }
        ASSERT_GT(changed, 300) << kind.name << " " << tillora::test::saveFrame(std::to_string(kind.id));
        means[kind.id] = {sum[0] / changed, sum[1] / changed, sum[2] / changed};
    }
    // Every two kinds apart by a visible distance in colour.
    for (const auto& [a, ca] : means)
        for (const auto& [b, cb] : means)
            if (a < b) {
                const double d = std::hypot(ca[0] - cb[0], ca[1] - cb[1], ca[2] - cb[2]);
                EXPECT_GT(d, 20.0) << a << " and " << b << " look alike";
            }
}

TEST_F(DemoRanchGlTest, AnAnimalFacesTheWayItGoes) {
    draw();
    const std::vector<Rgba> empty = frame();
    // All of the pig is pink but its eyes and nostrils: where they are, the head is.
    const auto snout = [](const Rgba& c) { return c.r < 110 && c.g < 90 && c.b < 100; };
    for (float toward : {-1.0f, 1.0f}) {
        CDataPool::getInsance()->getAnimalData(WHOSE_OWN_RANCH).clearActiveAniml();
        AnimalObj3D* actor = place(toward < 0 ? 201 : 202, 1003, Vector3df(500, 0, 0));
        ASSERT_NE(actor, nullptr);
        // Toward -z is the screen's right from the home view, +z its left.
        actor->UpdateDirection(Vector3df(500, 0, toward * 300));
        actor->setStepped(true);
        draw();
        const std::vector<Rgba> f = frame();
        double all = 0, allX = 0, nose = 0, noseX = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Rgba& c = f[static_cast<size_t>(y) * kWidth + x];
                const Rgba& e = empty[static_cast<size_t>(y) * kWidth + x];
                if (std::abs(c.r - e.r) + std::abs(c.g - e.g) + std::abs(c.b - e.b) < 60) continue;
                all += 1;
                allX += x;
                if (snout(c)) {
                    nose += 1;
                    noseX += x;
                }
            }
        ASSERT_GT(all, 200) << tillora::test::saveFrame("pig");
        ASSERT_GE(nose, 5) << tillora::test::saveFrame("snout");
        const double offset = noseX / nose - allX / all;
        if (toward < 0)
            EXPECT_GT(offset, 3) << "going right, the snout leads on the right " << tillora::test::saveFrame("right");
        else
            EXPECT_LT(offset, -3) << "going left, the snout leads on the left " << tillora::test::saveFrame("left");
    }
}

TEST_F(DemoRanchGlTest, WalkingMovesTheLegs) {
    AnimalObj3D* actor = place(101, 1004, Vector3df(750, 0, 0));
    ASSERT_NE(actor, nullptr);
    ASSERT_EQ(actor->getModel()->getActionId(), AnimalObj3D::ACTION_WALK);
    // The same place, half a stride apart: only the legs and the body's bob differ.
    actor->setStepped(true);
    draw(1.0f);
    const std::vector<Rgba> a = frame();
    actor->setStepped(true);
    draw(240.0f);
    const std::vector<Rgba> b = frame();
    EXPECT_EQ(actor->getPosition(), Vector3df(750, 0, 0)) << "the actor was not stepped";
    long differ = 0;
    for (size_t i = 0; i < a.size(); ++i) differ += !tillora::test::near(a[i], b[i], 24);
    EXPECT_GT(differ, 40) << tillora::test::saveFrame("stride");
}

// The ranch's models cull their back faces; drawn with culling off for all, every
// view is the same but for lone pixels on silhouettes: no face the camera sees is
// wound the wrong way, and no flat node (ring, icon) is lost to culling a model
// left on.
TEST_F(DemoRanchGlTest, CullingChangesNoPixelOfTheRanch) {
    placeHerd();
    if (HasFatalFailure()) return;
    int culling = 0;
    for (IModel* m : models()) culling += m->getCullFace() == IModel::CULL_BACK;
    EXPECT_GT(culling, 25) << "the herd and the ranch's solids cull their back faces";
    eachView([&](int view) {
        // A pixel centre right on a silhouette edge belongs to the front or the back
        // face there by the rasteriser's fill rule, not to both: such lone pixels
        // may show what is behind. Anything seen wound the wrong way is a patch.
        const Difference d = culledAgainstUnculled();
        EXPECT_EQ(d.clustered, 0) << "view " << view << " " << tillora::test::saveFrame("culled" + std::to_string(view));
        EXPECT_LE(d.pixels, 16) << "view " << view;
    });
}

// The same comparison catches a model wound the wrong way round: culling its front
// faces instead is what a mesh of the other winding would do.
TEST_F(DemoRanchGlTest, AWronglyWoundModelWouldShow) {
    placeHerd();
    if (HasFatalFailure()) return;
    const std::vector<std::pair<const char*, int>> cases = {
        {"ground", 9101},   {"backdrop", 9102},
        {"fence", 9103},    {"totem", 9003},
        {"an animal", demobundle::animalKinds().front().grownModel()},
    };
    for (const auto& [what, id] : cases) {
        SCOPED_TRACE(what);
        std::vector<IModel*> turned;
        for (IModel* m : models())
            if (m->getModelId() == id) turned.push_back(m);
        ASSERT_FALSE(turned.empty());
        for (IModel* m : turned) m->setCullFace(IModel::CULL_FRONT);
        long worst = 0;
        eachView([&](int) { worst = std::max(worst, culledAgainstUnculled().clustered); });
        for (IModel* m : turned) m->setCullFace(IModel::CULL_BACK);
        EXPECT_GT(worst, 1000);
    }
}

// The shop over the demo ranch in the bundle's pictures: the stall's board with its
// awning, the tabs, the catalogue's tools in the grid, the panel's purchase button
// and the top-up.
TEST_F(DemoRanchGlTest, TheShopShowsInTheBundlesPictures) {
    ShopInfo& shop = pool->m_shopInfo;
    uint32_t price = 20;
    for (const demobundle::Goods& g : demobundle::tools()) {
        auto item = tag_base_shop_data::create(SHOP_ACT_TOOL);
        item->uObjID = g.id;
        item->uGold = price;
        item->uLevel = 1;
        price += 30;
        item->bindBase(pool->m_baseData);
        ASSERT_NE(item->getBaseObj(), nullptr) << g.id;
        shop.addShopElement(std::move(item));
    }
    shop.setShopReqFlag(SHOP_ACT_TOOL);
    pool->m_myUserInfo.uLevel = 12;
    pool->m_myUserInfo.uGold = 15800;
    pool->m_myUserInfo.uQvB = 40;
    installClientScreens();
    ASSERT_TRUE(NavigateAction::openShopFrame(SHOP_ACT_TOOL, NavigateAction::kNoItem, 1, 1));
    CUIManager* ui = device->getUIManager();
    for (int i = 0; i < 3; ++i) {
        draw();
        ui->renderUI(16.0f);
    }
    glFinish();
    const std::vector<Rgba> f = frame();
    const std::string shot = tillora::test::saveFrame("shop");
    CShopFrame* frameShown = dynamic_cast<CShopFrame*>(NavigateAction::topQvFrame());
    ASSERT_NE(frameShown, nullptr);
    // A pixel of a view at half its height, inset from its left edge (clear of
    // the label on a button); rows top first.
    const auto at = [&](CView* v, int inset = -1) {
        const Rect r = v->getAbsoluteRect();
        const int x = inset < 0 ? (r.x1 + r.x2) / 2 : r.x1 + inset;
        return f[static_cast<size_t>(kHeight - 1 - (r.y1 + r.y2) / 2) * kWidth + x];
    };
    const auto red = [](const Rgba& c) { return c.r > 180 && c.g < 110 && c.b < 100; };
    const auto green = [](const Rgba& c) { return c.g > c.r + 30 && c.g > c.b + 40; };
    const auto blue = [](const Rgba& c) { return c.b > c.r + 60 && c.b > 150; };
    const auto orange = [](const Rgba& c) { return c.r > 200 && c.g > 120 && c.b < 90; };
    EXPECT_TRUE(red(f[20 * kWidth + 20])) << "the awning " << shot;
    CShopItemFrame* items = frameShown->getItemFrame();
    EXPECT_TRUE(blue(at(items->getTabBar()->getTabLabel(2), 5))) << "the tools tab, active " << shot;
    EXPECT_TRUE(orange(at(items->getTopUpButton(), 5))) << "the top-up " << shot;
    const ShopItemStateFrame::Widgets& w = frameShown->getItemState()->getWidgets();
    ASSERT_NE(w.purchase, nullptr);
    EXPECT_TRUE(green(at(w.purchase, 5))) << "the purchase button " << shot;
    EXPECT_EQ(frameShown->getItemState()->getShownObjId(), demobundle::tools()[1].id);
    // Every cell of the page shows its goods' picture (not the blank of a missing one).
    for (int i = 0; i < 10; ++i) {
        RanchGridCell* cell = dynamic_cast<RanchGridCell*>(items->getGrid()->getCell(i)->findViewById(RanchGridCell::kCellViewId));
        ASSERT_NE(cell, nullptr) << i;
        const Rgba c = at(cell->getPicture());
        EXPECT_FALSE(c.r > 245 && c.g > 245 && c.b > 245) << "cell " << i << " " << shot;
    }
}

// The medal dialog in the bundle's pictures: the board, and each medal of the
// first page drawn with its own picture (not the blank of a missing one).
TEST_F(DemoRanchGlTest, TheMedalsShowInTheBundlesPictures) {
    for (uint32_t i = 0; i < 9; ++i) {
        auto medal = std::make_unique<tag_medal_info_type>();
        medal->uObjID = 11401 + i;
        medal->uNum = i + 1;
        medal->pBase = pool->valueBaseSceneById(medal->uObjID);
        ASSERT_NE(medal->pBase, nullptr) << medal->uObjID;
        pool->m_medalData.addNewMedalInfo(std::move(medal));
    }
    installClientScreens();
    CBadgeDialog* dialog = NavigateAction::createBadgeDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->showDialog();
    CUIManager* ui = device->getUIManager();
    for (int i = 0; i < 3; ++i) {
        draw();
        ui->renderUI(16.0f);
    }
    glFinish();
    const std::vector<Rgba> f = frame();
    const std::string shot = tillora::test::saveFrame("medals");
    const auto at = [&](CView* v) {
        const Rect r = v->getAbsoluteRect();
        return f[static_cast<size_t>(kHeight - 1 - (r.y1 + r.y2) / 2) * kWidth + (r.x1 + r.x2) / 2];
    };
    for (int i = 0; i < 8; ++i) {
        auto* cell = dynamic_cast<CBadgeListCell*>(dialog->getTable()->getCell(i)->getChildViewById(CBadgeListCell::kViewId));
        ASSERT_NE(cell, nullptr) << i;
        const Rgba c = at(cell->getPicture());
        EXPECT_FALSE(c.r > 245 && c.g > 245 && c.b > 245) << "medal " << i << " " << shot;
    }
}

} // namespace
