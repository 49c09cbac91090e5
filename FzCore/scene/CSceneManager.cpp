/*
 * Owns the scene tree, the caches and the active camera, and draws a frame. In drawAll the clocks
 * advance, nodes animate and then register themselves into one list per render pass. The camera
 * sets up the view, and the lists are drawn in a fixed order and emptied. The lists are the link
 * between the two halves: nodes enter them through registerNodeForRendering and are drawn from
 * them in the same call. Nodes outside the view are not drawn but still get RenderUnseen.
 */
#include "FzCore/scene/CSceneManager.h"

#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/scene/CBaseUserInput.h"
#include "FzCore/scene/CBillBoardSceneNode.h"
#include "FzCore/scene/CMeshCache.h"
#include "FzCore/scene/CModelCache.h"
#include "FzCore/scene/CObject3D.h"
#include "FzCore/scene/CSceneCollisionManager.h"
#include "FzCore/scene/CTriangleBBSelector.h"
#include "FzCore/scene/ICameraSceneNode.h"
#include "FzCore/video/CGlStateCache.h"
#include "FzCore/video/GlThread.h"
#include "FzCore/video/ITexture.h"
#include "FzCore/video/IVedioDriver.h"
#include "FzCore/video/SMaterial.h"

namespace GEngine {

CSceneManager::DefaultNodeEntry::DefaultNodeEntry(ISceneNode* n) : node(n), id(n->getID()) {}

// The distance is squared, which is enough for comparing and saves the root: a node at (3, 0, 4)
// with the camera at the origin gets 25. It is fixed at registration and does not follow later
// movement.
CSceneManager::TransparentNodeEntry::TransparentNodeEntry(ISceneNode* n, const Vector3df& cameraPosition)
    : node(n), distance(n->getAbsoluteTransformation().getTranslation().getDistanceFromSQ(cameraPosition)) {}

CSceneManager::CSceneManager(IVedioDriver* driver) : m_driver(driver) {
    m_input = new CBaseUserInput();
    m_meshCache = new CMeshCache();
    m_collisionManager = new CSceneCollisionManager(this, driver);
    m_modelCache = new CModelCache(this);
    m_activeCamera = nullptr;
    m_root = new CObject3D(this);
    // The flag keeps the root out of the render lists: CObject3D::OnRegisterSceneNode skips a root
    // node.
    m_root->setRootNode(true);
}

CSceneManager::~CSceneManager() {
    // The tree goes first: its nodes hold copies of models that look at the caches.
    delete m_root;
    m_root = nullptr;
    // The active camera is held apart from the tree, so it is deleted, animated and registered
    // separately from the root.
    delete m_activeCamera;
    m_activeCamera = nullptr;
    m_collisionManager->release();
    m_modelCache->release();
    m_meshCache->release();
    m_input->release();
}

ISceneNode* CSceneManager::getRootSceneNode() { return m_root; }

ISceneCollisionManager* CSceneManager::getSceneCollisionManager() { return m_collisionManager; }

void CSceneManager::addSceneNode(ISceneNode* node) {
    if (node) m_root->addChild(node);
}

ISceneNode* CSceneManager::getSceneNodeById(int id) {
    // The camera is asked first, so it wins over a tree node with the same id.
    if (m_activeCamera && m_activeCamera->getID() == id) return m_activeCamera;
    return m_root->getChildById(id);
}

IAnimatedMesh* CSceneManager::getMesh(int id, const std::string& package) { return m_meshCache->getMesh(id, package); }

IMeshCache* CSceneManager::getMeshCache() { return m_meshCache; }

// Hands out the cache's shared prototype, not a new model. Nodes take a Copy() before they change
// it.
IModel* CSceneManager::getModel(int id) { return m_modelCache->createModel(id); }

// The CModelCache made in the constructor answers null for any name.
IModel* CSceneManager::getModel(const std::string& name) { return m_modelCache->createModel(name); }

IModelCache* CSceneManager::getModelCache() { return m_modelCache; }

ExtraInfo* CSceneManager::getModelExtraInfo(int id) const { return m_modelCache->getModelExtraInfo(id); }

ISceneNode* CSceneManager::createBillBoardSceneNode(const CDimension2d<float>& size) {
    return new CBillBoardSceneNode(this, size);
}

ITriangleSelector* CSceneManager::createTriangleSelectorFromBoundingBox(ISceneNode* node) {
    if (!node) return nullptr;
    return new CTriangleBBSelector(node);
}

namespace {

// A texture that was never found (an id in no package) leaves a null layer: it draws
// as untextured and so counts as opaque.
bool drawsTransparent(ISceneNode* node) {
    // Material i is asked for its texture layer i, so the loop must also stop at
    // MATERIAL_MAX_TEXTURES. For a CObject3D with its single material this is the layer 0 filled
    // by holdTexture.
    const unsigned count = node->getMaterialCount();
    for (unsigned i = 0; i < count && i < MATERIAL_MAX_TEXTURES; ++i) {
        const SMaterial* m = node->getMaterial(i);
        if (!m) continue;
        const ITexture* t = m->getTexture(i);
        if (t && hasAlphaChannel(t->getColorFormat())) return true;
    }
    return false;
}

} // namespace

bool CSceneManager::registerNodeForRendering(ISceneNode* node, E_SCENE_NODE_RENDER_PASS pass) {
    if (!node) return false;
    switch (pass) {
    case ESNRP_CAMERA:
        // drawAll does not empty the camera list, so this check keeps a camera that registers each
        // frame from piling up in it. The other lists have no such check, and a node registered
        // twice in a frame is drawn twice.
        for (ISceneNode* n : m_cameraList)
            if (n == node) return false;
        m_cameraList.push_back(node);
        return true;
    case ESNRP_LIGHT:
        m_lightList.push_back(node);
        return true;
    case ESNRP_SKY_BOX:
        m_skyBoxList.push_back(node);
        return true;
    case ESNRP_SOLID:
        m_solidList.push_back(DefaultNodeEntry(node));
        return true;
    case ESNRP_TRANSPARENT:
        m_transparentList.push_back(TransparentNodeEntry(node, m_cameraWorldPosition));
        return true;
    case ESNRP_AUTOMATIC:
        // The choice is made anew at each registration, so a node changes pass as soon as it gets
        // a texture with or without alpha.
        if (drawsTransparent(node))
            m_transparentList.push_back(TransparentNodeEntry(node, m_cameraWorldPosition));
        else
            m_solidList.push_back(DefaultNodeEntry(node));
        return true;
    case ESNRP_SHADOW:
        m_shadowList.push_back(node);
        return true;
    default:
        return false;
    }
}

bool CSceneManager::isCulled(const ISceneNode* node) {
    // Before a camera and driver have supplied a matrix there is nothing to test against, and the
    // node counts as visible.
    if (!node || !m_viewClipSet) return false;
    // Asking for the box may load the node's mesh; the node is not changed otherwise.
    ISceneNode* n = const_cast<ISceneNode*>(node);
    CBox3d box;
    Matrix4f toWorld;
    if (!n->getDrawnBox(box, toWorld)) return false;
    // The product takes the box from object space straight to clip space, with the world
    // transformation applied first.
    return (m_viewClip * toWorld).clipsAwayBox(box);
}

void CSceneManager::renderOrSkip(ISceneNode* node, float time) {
    // A skipped node still gets its time step, so its animation has not fallen behind when it
    // comes back into view.
    if (isCulled(node))
        node->RenderUnseen(time, nullptr);
    else
        node->Render(time, nullptr);
}

void CSceneManager::drawAll(float time, void* data) {
    (void)data;
    GENGINE_ASSERT_GL_THREAD();
    m_meshCache->beginFrame();
    {
        // A listener may stop a clock or destroy what owns one: whatever it retires
        // lives until the walk over the counters is done.
        CUIDeferredList::Scope pass;
        m_timeCounters.tick(time);
    }

    // Animation comes before registration, so whatever it changes on a node, such as its
    // visibility, already counts when the lists are built.
    if (m_activeCamera) m_activeCamera->Animate(time, nullptr);
    m_root->Animate(time, nullptr);

    if (m_activeCamera) m_activeCamera->RegisterSceneNode();
    m_root->RegisterSceneNode();

    m_cameraWorldPosition.set(0, 0, 0);
    if (m_activeCamera) {
        // The matrices are read back only after the camera has rendered, so that culling uses the
        // view that the nodes below are drawn with.
        m_activeCamera->Render(time, nullptr);
        m_cameraWorldPosition = m_activeCamera->getAbsolutePosition();
        if (m_driver) {
            m_viewClip = m_driver->getTransform(ETS_PROJECTION) * m_driver->getTransform(ETS_VIEW);
            m_viewClipSet = true;
        }
    }

    CGlStateCache& gl = CGlStateCache::current();
    gl.clientState(GL_VERTEX_ARRAY, true);
    gl.clientState(GL_TEXTURE_COORD_ARRAY, true);
    gl.enable(GL_DEPTH_TEST, true);
    // With GL_LEQUAL a fragment at the same depth as the one already there still passes, so the
    // same surface can be drawn over again.
    gl.depthFunc(GL_LEQUAL);
    gl.enable(GL_BLEND, true);
    // Source alpha weighs the new colour and the rest goes to the old: alpha 0.25 gives a quarter
    // new and three quarters old.
    gl.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    if (!m_lightList.empty()) {
        gl.enable(GL_LIGHTING, true);
        // Model scale also stretches the normals; GL_NORMALIZE brings them back to unit length,
        // without which the lighting would come out too bright or too dark.
        gl.enable(GL_NORMALIZE, true);
        // Last frame's lights are removed before the light nodes render, so they do not add up.
        m_driver->deleteAllDynamicLights();
        m_driver->setAmbientLight(m_ambientLight);
        for (ISceneNode* light : m_lightList) light->Render(time, nullptr);
    } else {
        gl.enable(GL_LIGHTING, false);
    }

    // Lists are emptied by count so they keep their storage from frame to frame.
    for (ISceneNode* n : m_skyBoxList) n->Render(time, nullptr);
    m_skyBoxList.set_used(0);

    // Solid nodes come before the transparent ones, so the depth buffer is already filled when
    // blending starts.
    m_solidList.sort();
    for (const DefaultNodeEntry& e : m_solidList) renderOrSkip(e.node, time);
    m_solidList.set_used(0);

    m_shadowList.sort();
    for (ISceneNode* n : m_shadowList) renderOrSkip(n, time);
    m_shadowList.set_used(0);

    // Blending mixes with the colours already in the frame, so this pass comes after the solid and
    // shadow nodes.
    m_transparentList.sort();
    for (const TransparentNodeEntry& e : m_transparentList) renderOrSkip(e.node, time);
    m_transparentList.set_used(0);

    gl.enable(GL_DEPTH_TEST, false);
    gl.clientState(GL_VERTEX_ARRAY, false);
    gl.clientState(GL_TEXTURE_COORD_ARRAY, false);
    // The nodes register again in the next frame. A list left filled would draw them twice.
    m_lightList.set_used(0);
}

} // namespace GEngine
