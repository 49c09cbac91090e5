/*
 * Borrows the model's mesh from the scene manager on first need and keeps the pointer, so a mesh
 * id set later does not replace it.
 */
#include "FzCore/scene/IModel.h"

#include "FzCore/scene/IAnimatedMesh.h"
#include "FzCore/scene/ISceneManager.h"

namespace GEngine {

IAnimatedMesh* IModel::getMesh() {
    // A failed lookup leaves the pointer null, so the next call asks again.
    if (!m_pMesh && m_pSceneManager) m_pMesh = m_pSceneManager->getMesh(m_meshId, m_meshPackage);
    return m_pMesh;
}

CBox3d IModel::getOBBox() {
    IAnimatedMesh* mesh = getMesh();
    return mesh ? mesh->getBoundingBox() : CBox3d(0, 0, 0, 0, 0, 0);
}

// A null target or the model itself is left unchanged.
void IModel::Copy(IModel* target) const {
    if (!target || target == this) return;
    target->m_modelId = m_modelId;
    target->m_meshId = m_meshId;
    target->m_textureId = m_textureId;
    target->m_animate = m_animate;
    target->m_radius = m_radius;
    target->m_moveSpeed = m_moveSpeed;
    target->m_scale = m_scale;
    target->m_posy1 = m_posy1;
    target->m_posy2 = m_posy2;
    target->m_posy3 = m_posy3;
    target->m_cullFace = m_cullFace;
}

} // namespace GEngine
