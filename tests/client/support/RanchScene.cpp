/*
 * Builds a small ranch for client tests: generated pictures, a cube mesh, animal models, a data
 * pool with two species, and a GL scene with a camera. RanchResources::load writes the files and
 * has the caches read their lists; RanchData fills the CDataPool singleton and adds animals to it;
 * RanchGlTest joins both with a device and turns world points into taps. Order matters: the caches
 * are filled before RanchData is made, animals are added before place(), and RanchData goes before
 * the device. Each picture is one flat colour of its own, so tests can tell textures apart by what
 * is drawn.
 */
#include "tests/client/support/RanchScene.h"

#include <GLES/gl.h>

#include <map>
#include <memory>
#include <vector>

#include "FzClient/AnimalObj3D.h"
#include "FzClient/CAnimalActorFactory.h"
#include "FzClient/CCamera.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/AnimalData.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/CDevice.h"
#include "FzCore/scene/CBaseUserInput.h"
#include "FzCore/scene/CMeshCache.h"
#include "FzCore/scene/CModelCache.h"
#include "FzCore/scene/CObject3D.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzCore/ui/CUIDeferredList.h"
#include "FzCore/ui/CUIEventManager.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/video/COpenglDriver.h"
#include "FzCore/video/CTextureCache.h"
#include "tests/scene/MeshFixtures.h"
#include "tools/respack/lib/BaseDataXmlWriter.h"
#include "tools/respack/lib/Md2Writer.h"
#include "tools/respack/lib/ModelXmlWriter.h"
#include "tools/respack/lib/PackageWriter.h"
#include "tools/respack/lib/PngWriter.h"

using namespace GEngine;

namespace tillora::test {

namespace ranch {

namespace {

// Colours are 0xRRGGBB by texture id. An id that load() packs needs an entry here, or its picture
// comes out black.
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

// Gives 0 for an id outside the table; no entry has that value, so 0 can't be mistaken for a
// listed colour.
uint32_t colourOf(int textureId) {
    auto it = colours().find(textureId);
    return it == colours().end() ? 0 : it->second;
}

} // namespace ranch

namespace {

// A cube of 40 on a side standing on the origin, the same in all four frames.
respack::Md2Model cube() {
    // Only the frames of the box are replaced; the rest of what md2Box made is kept. Its triangles
    // refer to vertices by index, so the corner order below has to stay as it is.
    respack::Md2Model m = respack::md2Box(1);
    m.frames.clear();
    for (int k = 0; k < 4; ++k) {
        respack::Md2Frame frame;
        // The file is Z-up: its z is the engine's height.
        for (int a = 0; a < 3; ++a) {
            // MD2 stores coordinates as bytes, decoded as byte * scale + translate. Bytes 0 and
            // 255 thus give -20 and 20 across and 0 and 40 in height.
            frame.scale[a] = 40.0f / 255.0f;
            frame.translate[a] = a == 2 ? 0.0f : -20.0f;
        }
        frame.name = "f" + std::to_string(k);
        // The bits of c choose the corner: c = 5 sets x and z, which decodes to (20, -20, 40).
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

// The models differ only in id and name and share one mesh and one texture. The actions use frames
// 0 to 3, so cube() must keep at least four frames.
respack::ModelSpec animalModel(int id) {
    respack::ModelSpec m;
    m.id = id;
    m.name = "animal" + std::to_string(id);
    m.meshId = ranch::kMesh;
    m.animate = "true";
    m.actId = 1;
    m.texId = ranch::kModelTex;
    m.cullface = "D";
    m.speed = ranch::kSpeed;
    m.scale = 1.0f;
    m.radius = ranch::kRadius;
    m.posy1 = ranch::kPosY1;
    m.posy2 = ranch::kPosY2;
    m.posy3 = ranch::kPosY3;
    m.actions = {{1, 0, 1, ranch::kFrameMs}, {2, 2, 3, ranch::kFrameMs}, {3, 0, 3, ranch::kFrameMs}};
    return m;
}

// Each species names a young and a grown texture, and those four ids are among the pictures load()
// packs. A texture id changed here has to be packed there too.
respack::BaseDataXml baseDataXml() {
    respack::BaseDataXml xml;
    xml.item("Animals", {{"Id", std::to_string(ranch::kCow)},
                         {"Star", "1"},
                         {"Model_S", std::to_string(ranch::kCowYoungModel)},
                         {"Model_L", std::to_string(ranch::kCowGrownModel)},
                         {"Tex1", std::to_string(ranch::kCowYoungTex)},
                         {"Tex2", std::to_string(ranch::kCowGrownTex)},
                         {"MaxSeason", std::to_string(ranch::kCowMaxSeason)},
                         {"nMask", "1"},
                         {"Name", "cow"}});
    xml.item("Animals", {{"Id", std::to_string(ranch::kSheep)},
                         {"Star", "1"},
                         {"Model_S", std::to_string(ranch::kSheepYoungModel)},
                         {"Model_L", std::to_string(ranch::kSheepGrownModel)},
                         {"Tex1", std::to_string(ranch::kSheepYoungTex)},
                         {"Tex2", std::to_string(ranch::kSheepGrownTex)},
                         {"MaxSeason", std::to_string(ranch::kSheepMaxSeason)},
                         {"nMask", "2"},
                         {"Name", "sheep"}});
    return xml;
}

} // namespace

// Writes every package and list first, then lets the caches read them, and returns false at the
// first failure it detects. driver may be null, which skips the textures; scene is used
// unconditionally. Each resource folder is set before its list is loaded.
bool RanchResources::load(CSceneManager* scene, COpenglDriver* driver, std::string* error) {
    std::vector<respack::PackageItem> pictures;
    respack::PackageListing listing{"ranchpics", "/res/", {}};
    for (int id : {ranch::kModelTex, ranch::kCowYoungTex, ranch::kCowGrownTex, ranch::kSheepYoungTex,
                   ranch::kSheepGrownTex, 1300, 1301, 1302, 8052, 8053, 8054, 8055, 8056, 8057, 10926}) {
        const uint32_t rgb = ranch::colourOf(id);
        respack::PackageItem item;
        item.id = id;
        // The colour is shifted up to make room for a full alpha byte: 0xF08000 becomes
        // 0xF08000FF. Every pixel is the same, so texture coordinates don't affect the colour
        // drawn.
        item.data = respack::encodePng(
            respack::makePngSpec(4, 4, 2, 8, [rgb](int, int) { return rgb << 8 | 0xFFu; }), error);
        if (item.data.empty()) return false;
        pictures.push_back(item);
        listing.files.emplace_back("pic" + std::to_string(id) + ".png", id);
    }
    if (dir.write("res/ranchpics.pkg", respack::buildPackage(respack::kPicturePackage, pictures)).empty()) {
        *error = "cannot write the picture package";
        return false;
    }
    dir.write("texture.xml", respack::buildPackageListXml(".pkg", {listing}));
    dir.write("mesh.xml", writeMeshPackages(dir.path(), {{"ranchmesh", "/res/", respack::kMeshPackage,
                                                          {meshItem(ranch::kMesh, cube())}}}));
    dir.write("model.xml",
              respack::buildModelXml({{"ranch",
                                       {animalModel(ranch::kCowYoungModel), animalModel(ranch::kCowGrownModel),
                                        animalModel(ranch::kSheepYoungModel)}}}));

    if (driver) {
        driver->getCTextureCache()->setResourceFolder(dir.path());
        if (!driver->getTextureCache()->LoadConfigFile(dir.file("texture.xml"))) {
            *error = "texture.xml not read";
            return false;
        }
    }
    scene->getCMeshCache()->setResourceFolder(dir.path());
    if (!scene->getMeshCache()->LoadConfigFile(dir.file("mesh.xml"))) {
        *error = "mesh.xml not read";
        return false;
    }
    if (!scene->getModelCache()->LoadConfigFile(dir.file("model.xml"))) {
        *error = "model.xml not read";
        return false;
    }
    return true;
}

// The pack has to be written before loadBaseData() reads it. A null scene is allowed and leaves
// the pool without a scene manager. The session, the user record and the current ranch all use
// kUserId, so the ranch on show is the player's own. The load is checked with EXPECT because
// gtest's ASSERT macros can't be used in a constructor.
RanchData::RanchData(ISceneManager* scene) : m_scene(scene) {
    m_env.writePack(baseDataXml());
    CAnimalActorFactory::install();
    m_pool = CDataPool::getInsance();
    if (scene) m_pool->setSceneMgr(scene);
    EXPECT_TRUE(m_pool->loadBaseData());
    m_pool->setLoginSession(ranch::kUserId, "session", "key");
    m_pool->m_myUserInfo.uUserID = ranch::kUserId;
    m_pool->setCurRanchId(ranch::kUserId);
    m_pool->setCurRanch(WHOSE_OWN_RANCH);
}

RanchData::~RanchData() {
    // Records and their actors go before the scene does.
    CDataPool::destroy();
    CAnimalActorFactory::uninstall();
}

AnimalData& RanchData::animals() const { return m_pool->getAnimalData(WHOSE_OWN_RANCH); }

// Kind, season and sex are filled in before setAnimalFlag() runs. The record is then moved into
// the pool's list, so the returned pointer is borrowed and ends with the pool at the latest.
// bPlacePending leaves the animal for a later place().
Animal* RanchData::add(uint32_t id, uint32_t kind, uint32_t stage, bool male) {
    auto a = std::make_unique<Animal>(m_scene);
    a->uID = id;
    a->uBaseID = kind;
    a->pKind = m_pool->valueBaseAnimalById(kind);
    a->uCurSeason = stage;
    a->nSex = male ? 1 : 0;
    a->setAnimalFlag();
    a->bPlacePending = true;
    return animals().addActiveAnimal(std::move(a));
}

// The flag was set in add() before the record became a pet, so it has to be set again after
// makePet().
Animal* RanchData::addPet(uint32_t id, uint32_t kind) {
    Animal* a = add(id, kind, 3);
    a->makePet().uPetHP = 10;
    a->setAnimalFlag();
    return a;
}

void RanchData::place() { AnimalObj3D::placeAnimals(animals(), m_scene); }

AnimalObj3D* RanchData::actor(const Animal* a) { return AnimalObj3D::of(a); }

// Resources are loaded before RanchData is made, so the caches know the models and textures before
// any animal asks for them. The size 480 x 320 is repeated in the viewport, the layout, the input
// and the projection, and project() relies on it too; change them together.
void RanchGlTest::SetUp() {
    GlTest::SetUp();
    if (HasFatalFailure()) return;
    const int size[2] = {480, 320};
    device = createDevice(5, size, 16, true, false, true);
    scene = dynamic_cast<CSceneManager*>(device->getSceneManager());
    driver = dynamic_cast<COpenglDriver*>(device->getVideoDriver());
    uiManager = device->getUIManager();
    ASSERT_TRUE(scene && driver && uiManager);
    driver->setViewPort(CDimension2d<int>(480, 320));
    uiManager->requestLayout(480, 320);
    CUIEventManager::getInstance()->addSceneManager(scene);
    scene->getActivateInput()->setDeviceWidthHeight(480, 320);
    std::string error;
    ASSERT_TRUE(resources.load(scene, driver, &error)) << error;

    data = new RanchData(scene);

    camera = CCamera::getInstance(scene);
    ASSERT_NE(camera, nullptr);
    camera->InitCameral(0);
    camera->setUpVector(Vector3df(0, 1, 0));
    camera->setTarget(Vector3df(0, 0, 0));
    scene->addCameraNode(camera);
    Matrix4f projection;
    // The field of view is 45 degrees in radians, and the aspect 480 / 320 = 1.5 matches the
    // viewport.
    projection.buildProjectionMatrixPerspectiveFovRH(0.7853982f, 480.0f / 320.0f, 1.0f, 6800.0f);
    camera->setProjectionMatrix(projection, false);
    ui.setScene(scene);
}

// data goes first because its destructor destroys the records and actors that still refer to the
// device's scene. Either pointer may be null when SetUp stopped early.
void RanchGlTest::TearDown() {
    delete data;
    data = nullptr;
    if (device) device->release();
    device = nullptr;
    CUIDeferredList::flush();
    GlTest::TearDown();
}

CPoint2di RanchGlTest::project(const Vector3df& w) const {
    const Matrix4f vp = camera->getProjectionMatrix() * camera->getViewMatrix();
    const float* M = vp.pointer();
    // The matrix is column-major, so one row is spread over every fourth element. Depth is left
    // out because only the screen position is needed.
    const float x = M[0] * w.x + M[4] * w.y + M[8] * w.z + M[12];
    const float y = M[1] * w.x + M[5] * w.y + M[9] * w.z + M[13];
    const float h = M[3] * w.x + M[7] * w.y + M[11] * w.z + M[15];
    if (h == 0.0f) return CPoint2di(-1, -1);
    // Maps -1..1 to pixels with y turned over, since screen y runs down: x / h = 0 gives 240, and
    // y / h = 1 gives 0, the top edge. Adding 0.5 before the cast rounds to the nearest pixel.
    const float sx = (x / h + 1.0f) * 0.5f * 480.0f;
    const float sy = (1.0f - y / h) * 0.5f * 320.0f;
    return CPoint2di(static_cast<int>(sx + 0.5f), static_cast<int>(sy + 0.5f));
}

// A frame runs after the press and another after the release, so the two are handled in separate
// frames.
void RanchGlTest::tapAt(const CPoint2di& p) {
    ui.shellDown(p.x, p.y);
    ui.frame();
    ui.shellUp(p.x, p.y);
    ui.frame();
}

void RanchGlTest::tapActor(AnimalObj3D* actor) {
    // The actor's position is at its feet, as the cube stands on its origin; the tap is raised by
    // half the height to hit the body.
    tapAt(project(actor->getAbsolutePosition() + Vector3df(0, ranch::kHalfHeight, 0)));
}

// Puts a plain object with the young cow's cube into the scene. It has no Animal record, so
// place() and actor() don't deal with it, and tests know it by nodeId.
CObject3D* RanchGlTest::addProp(int nodeId, const Vector3df& at) {
    auto* prop = new CObject3D(scene);
    prop->setModelId(ranch::kCowYoungModel);
    prop->setID(nodeId);
    prop->setPosition(at);
    scene->addSceneNode(prop);
    return prop;
}

} // namespace tillora::test
