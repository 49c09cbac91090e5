/*
 * Sets up a small generated ranch for drawing and touch tests. The resource loader writes packages
 * and their lists to a temporary folder and hands them to the caches, RanchData fills the data
 * pool and adds animals, and the GL fixture joins both with a device and a camera. Resources have
 * to be loaded before actors are placed, since placing gives them their models. A test then adds
 * animals, places them, runs frames and taps at projected points. Teardown removes the records
 * before the scene they live in.
 */
#include "tests/support/RanchScene.h"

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
#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/scene/CBaseUserInput.h"
#include "FzCore/scene/CMeshCache.h"
#include "FzCore/scene/CModelCache.h"
#include "FzCore/scene/CObject3D.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzCore/ui/CUIEventManager.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/video/COpenglDriver.h"
#include "FzCore/video/CTextureCache.h"
#include "tests/support/MeshFixtures.h"
#include "tools/respack/lib/BaseDataXmlWriter.h"
#include "tools/respack/lib/Md2Writer.h"
#include "tools/respack/lib/ModelXmlWriter.h"
#include "tools/respack/lib/PackageWriter.h"
#include "tools/respack/lib/PngWriter.h"

using namespace GEngine;

namespace tillora::test {

namespace {

respack::BaseDataXml baseDataXml() {
    respack::BaseDataXml xml;
    ranch::addKinds(xml);
    return xml;
}

} // namespace

// Stops at the first failure it checks for and leaves the reason in error, which must not be null.
// The three lists depend on each other by id: the models name mesh 600 and texture 7100, so those
// have to be in the mesh and picture packages.
bool RanchResources::load(CSceneManager* scene, COpenglDriver* driver, std::string* error) {
    const std::vector<respack::PackageItem> pictures = ranch::pictures(error);
    if (pictures.empty()) return false;
    respack::PackageListing listing{"ranchpics", "/res/", {}};
    // The list maps file names to ids, for example pic7101.png to 7101, and must cover the same
    // items as the package.
    for (const respack::PackageItem& item : pictures)
        listing.files.emplace_back("pic" + std::to_string(item.id) + ".png", item.id);
    if (dir.write("res/ranchpics.pkg", respack::buildPackage(respack::kPicturePackage, pictures)).empty()) {
        *error = "cannot write the picture package";
        return false;
    }
    dir.write("texture.xml", respack::buildPackageListXml(".pkg", {listing}));
    dir.write("mesh.xml", writeMeshPackages(dir.path(), {{"ranchmesh", "/res/", respack::kMeshPackage,
                                                          {meshItem(ranch::kMesh, ranch::cube())}}}));
    dir.write("model.xml", respack::buildModelXml({{"ranch", ranch::animalModels()}}));

    // Without a driver the picture files are still written, but no texture cache reads them.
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

// The pack has to be written before loadBaseData() reads it, and the actor factory is installed
// before any animal exists. A null scene leaves the pool's scene manager untouched.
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

// The kind has to be one from the base data, 1001 or 1002, for pKind to point at its record. The
// own ranch's data takes ownership, so the returned pointer is borrowed and ends with the record.
// No actor is placed until place() runs.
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

Animal* RanchData::addPet(uint32_t id, uint32_t kind) {
    Animal* a = add(id, kind, 3);
    a->makePet().uPetHP = 10;
    // add() set the flag while the animal was not yet a pet, so it is set again now that the pet
    // data exists.
    a->setAnimalFlag();
    return a;
}

void RanchData::place() { AnimalObj3D::placeAnimals(animals(), m_scene); }

AnimalObj3D* RanchData::actor(const Animal* a) { return AnimalObj3D::of(a); }

// Start view, up vector and target are set before the camera joins the scene. The projection is
// left to the caller.
CCamera* addRanchCamera(CSceneManager* scene) {
    CCamera* camera = CCamera::getInstance(scene);
    if (!camera) return nullptr;
    camera->InitCameral(0);
    camera->setUpVector(Vector3df(0, 1, 0));
    camera->setTarget(Vector3df(0, 0, 0));
    scene->addCameraNode(camera);
    return camera;
}

void RanchGlTest::SetUp() {
    GlTest::SetUp();
    // A fatal assertion in the base SetUp() only returns from that function, so without this check
    // the device would be made on a failed context.
    if (HasFatalFailure()) return;
    const int size[2] = {480, 320};
    device = createDevice(5, size, 16, true, false, true);
    scene = dynamic_cast<CSceneManager*>(device->getSceneManager());
    driver = dynamic_cast<COpenglDriver*>(device->getVideoDriver());
    uiManager = device->getUIManager();
    // A failed dynamic_cast gives null, so this also catches a scene manager or driver of another
    // type.
    ASSERT_TRUE(scene && driver && uiManager);
    driver->setViewPort(CDimension2d<int>(480, 320));
    uiManager->requestLayout(480, 320);
    CUIEventManager::getInstance()->addSceneManager(scene);
    scene->getActivateInput()->setDeviceWidthHeight(480, 320);
    std::string error;
    ASSERT_TRUE(resources.load(scene, driver, &error)) << error;

    data = new RanchData(scene);

    camera = addRanchCamera(scene);
    ASSERT_NE(camera, nullptr);
    Matrix4f projection;
    // The angle is in radians, a quarter of pi or 45 degrees, and the aspect of 1.5 matches the
    // viewport set above.
    projection.buildProjectionMatrixPerspectiveFovRH(0.7853982f, 480.0f / 320.0f, 1.0f, 6800.0f);
    camera->setProjectionMatrix(projection, false);
    ui.setScene(scene);
}

// Also runs after a SetUp() that stopped early, so data and device may still be null. The data
// goes first because its records hold actors in the device's scene, and the deferred list is
// flushed after the device's release so that objects queued by it are included.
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
    const float x = M[0] * w.x + M[4] * w.y + M[8] * w.z + M[12];
    const float y = M[1] * w.x + M[5] * w.y + M[9] * w.z + M[13];
    const float h = M[3] * w.x + M[7] * w.y + M[11] * w.z + M[15];
    // Only h = 0 is refused. A point behind the camera has a negative h and still yields
    // coordinates, so the result is meaningful just for points in front.
    if (h == 0.0f) return CPoint2di(-1, -1);
    // Maps -1..1 to pixels with y turned over: x / h = 0.5 and y / h = 0.5 give (360, 80).
    const float sx = (x / h + 1.0f) * 0.5f * 480.0f;
    const float sy = (1.0f - y / h) * 0.5f * 320.0f;
    return CPoint2di(static_cast<int>(sx + 0.5f), static_cast<int>(sy + 0.5f));
}

// The frame between down and up lets the press be handled on its own before the release arrives.
void RanchGlTest::tapAt(const CPoint2di& p) {
    ui.shellDown(p.x, p.y);
    ui.frame();
    ui.shellUp(p.x, p.y);
    ui.frame();
}

// The actor's position is the foot of the cube, so half its height of 40 is added to hit the
// middle.
void RanchGlTest::tapActor(AnimalObj3D* actor) {
    tapAt(project(actor->getAbsolutePosition() + Vector3df(0, ranch::kHalfHeight, 0)));
}

// Uses the young cow's model, so the resources must be loaded; the node is no animal and has no
// record in the pool.
CObject3D* RanchGlTest::addProp(int nodeId, const Vector3df& at) {
    auto* prop = new CObject3D(scene);
    prop->setModelId(ranch::kCowYoungModel);
    prop->setID(nodeId);
    prop->setPosition(at);
    scene->addSceneNode(prop);
    return prop;
}

} // namespace tillora::test
