/*
 * Connects a scene node to its model, texture and the OpenGL state needed to draw them. Choosing a
 * model id copies the cached prototype, applies the remembered action to the copy and fetches its
 * texture, which holdTexture puts into layer 0 of the node's material. During a frame the node
 * registers itself, and the scene manager then calls either Render or RenderUnseen on it.
 * Questions about size, speed or height go to the model, with fixed or stored values as the answer
 * while there is none.
 */
#include "FzCore/scene/CObject3D.h"

#include "FzCore/scene/IAnimatedMesh.h"
#include "FzCore/scene/IModel.h"
#include "FzCore/scene/ISceneManager.h"
#include "FzCore/video/CGlStateCache.h"
#include "FzCore/video/GlThread.h"
#include "FzCore/video/ITexture.h"
#include "FzCore/video/IVedioDriver.h"

namespace GEngine {

// The material is added at once, so getMaterial(0) has something to return before a model or
// texture is set.
CObject3D::CObject3D(ISceneManager* manager) : ISceneNode(manager) { m_materials.push_back(SMaterial()); }

CObject3D::~CObject3D() {
    if (m_model) m_model->release();
    m_model = nullptr;
    if (m_heldTexture) m_heldTexture->release();
    m_heldTexture = nullptr;
}

void CObject3D::setModelId(int id) {
    if (m_model && m_model->getModelId() == id) return;
    if (!m_sceneManager) return;
    // The old model is released only after the lookup and the copy have both succeeded, so an
    // unknown id leaves the node showing what it showed before.
    IModel* cached = m_sceneManager->getModel(id);
    if (!cached) return;
    IModel* copy = cached->Copy();
    if (!copy) return;

    if (m_model) m_model->release();
    m_model = copy;
    // An action chosen earlier, even before there was a model, carries over to the new copy; -1
    // means none was chosen.
    if (m_actionId != -1) m_model->setActionId(m_actionId);
    setTextureId(m_model->getTextureId(), m_model->getTextureName());
}

void CObject3D::setActionId(int id) {
    // The id is stored even without a model, so that setModelId can apply it later.
    m_actionId = id;
    if (m_model) m_model->setActionId(id);
}

bool CObject3D::setTextureId(int id, const std::string& package) {
    IVedioDriver* driver = m_sceneManager ? m_sceneManager->getVedioDriver() : nullptr;
    // The driver hands the texture out with a reference for us.
    holdTexture(driver ? driver->getTexture(id, package) : nullptr);
    return true;
}

bool CObject3D::setTexture(ITexture* texture) {
    // The new reference is taken before holdTexture drops the old one. If the same texture is set
    // again, its count thus cannot reach zero in between.
    if (texture) texture->ref();
    holdTexture(texture);
    return true;
}

void CObject3D::holdTexture(ITexture* texture) {
    // Takes over one reference from the caller. The material is switched first, so it does not
    // point to the old texture while that is released.
    if (SMaterial* m = getMaterial(0)) m->setTexture(0, texture);
    if (m_heldTexture) m_heldTexture->release();
    m_heldTexture = texture;
}

void CObject3D::setAnimate(bool on) {
    if (m_model) m_model->setAnimate(on);
}

float CObject3D::getMoveSpeed() const { return m_model ? m_model->getMoveSpeed() : m_moveSpeed; }

float CObject3D::getAbsoluteScale() const { return m_model ? m_model->getScale() : 1.0f; }

int CObject3D::getRadius() const { return m_model ? m_model->getRadius() : 40; }

float CObject3D::getPosY1() const { return m_model ? m_model->getPosY1() : 0.0f; }

float CObject3D::getPosY2() const { return m_model ? m_model->getPosY2() : 0.0f; }

float CObject3D::getPosY3() const { return m_model ? m_model->getPosY3() : 100.0f; }

ISceneNode* CObject3D::findChildNodeById(int id) { return getChildById(id); }

std::vector<ISceneNode*> CObject3D::findChildNodeById(int lo, int hi) {
    std::vector<ISceneNode*> found;
    // The bounds themselves are excluded: lo 10 and hi 13 find the ids 11 and 12.
    for (CNode* c = FindFirstChild(); c; c = FindNextChild(c)) {
        ISceneNode* n = static_cast<ISceneNode*>(c);
        if (n->getID() > lo && n->getID() < hi) found.push_back(n);
    }
    return found;
}

bool CObject3D::getObjAction(int& frame, ACTION& action) {
    return m_model ? m_model->getModelAction(frame, action) : false;
}

float CObject3D::getYRuduce() {
    return (m_model && m_model->getModelId() == kReducedPickModelId) ? 2.0f : 1.0f;
}

CBox3d CObject3D::getBoundingBox() { return m_model ? m_model->getOBBox() : CBox3d(0, 0, 0, 0, 0, 0); }

bool CObject3D::getDrawnBox(CBox3d& box, Matrix4f& toWorld) {
    // On false, CSceneManager::isCulled treats the node as not culled and it is drawn.
    IAnimatedMesh* mesh = m_model ? m_model->getMesh() : nullptr;
    if (!mesh || !mesh->getBoxOfAllFrames(box)) return false;
    toWorld = m_absolute;
    return true;
}

void CObject3D::RenderUnseen(float time, void* data) {
    // The driver is checked as in Render, so the model does not advance in a case where Render
    // would have returned early.
    if (m_model && m_sceneManager && m_sceneManager->getVedioDriver()) m_model->DrawModel(time, IModel::DRAW_UNSEEN, data);
}

void CObject3D::OnRegisterSceneNode() {
    if (getVisible() && !isRootNode() && m_sceneManager) m_sceneManager->registerNodeForRendering(this, ESNRP_AUTOMATIC);
}

void CObject3D::Render(float time, void* data) {
    IVedioDriver* driver = m_sceneManager ? m_sceneManager->getVedioDriver() : nullptr;
    if (!driver) return;
    driver->setTransform(ETS_WORLD, m_absolute);
    if (!m_model) return;

    if (const SMaterial* m = getMaterial(0))
        driver->setMaterial(*m);
    else
        driver->setMaterial(SMaterial());

    GENGINE_ASSERT_GL_THREAD();
    // The cull mode is set for each model drawn, because the node drawn before may have left
    // another one. With CULL_FRONT alone the mode is GL_FRONT; with neither bit culling is off and
    // the mode is left alone.
    const unsigned cull = m_model->getCullFace();
    const unsigned both = IModel::CULL_BACK | IModel::CULL_FRONT;
    CGlStateCache& gl = CGlStateCache::current();
    gl.enable(GL_CULL_FACE, (cull & both) != 0);
    if (cull & both)
        gl.cullFace((cull & both) == both ? GL_FRONT_AND_BACK : (cull & IModel::CULL_BACK) ? GL_BACK : GL_FRONT);

    m_model->DrawModel(time, 0, data);
}

} // namespace GEngine
