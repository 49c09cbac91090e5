/*
 * Draws the first buffer of the mesh as it stands, without stepping any frames, and draws nothing
 * when the flags mark the model as unseen.
 */
#include "FzCore/scene/CStaticModel.h"

#include "FzCore/scene/IAnimatedMesh.h"
#include "FzCore/scene/ISceneManager.h"
#include "FzCore/video/IVedioDriver.h"

namespace GEngine {

void CStaticModel::DrawModel(float, unsigned flags, void*) {
    if (flags & DRAW_UNSEEN) return;
    IAnimatedMesh* mesh = getMesh();
    if (!mesh || !m_pSceneManager) return;
    if (IVedioDriver* driver = m_pSceneManager->getVedioDriver()) driver->drawMeshBuffer(mesh->getMeshBuffer(0));
}

IModel* CStaticModel::Copy() const {
    CStaticModel* copy = new CStaticModel(m_pSceneManager);
    // This overload comes from IModel and fills the new object.
    Copy(copy);
    return copy;
}

} // namespace GEngine
