/*
 * Brings the shared data pool to the state of a logged-in player without drawing anything. The
 * constructor writes the files, loads them, then sets scene, actor factory and session; the
 * destructor empties the records while scene and factory are still there. Both hold the pool's
 * lock throughout their work on it.
 */
#include "tests/support/RanchPool.h"

#include "FzClient/data/CDataPool.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzCore/scene/ISceneNode.h"
#include "tests/support/DataPoolEnv.h"
#include "tools/respack/lib/SceneDatWriter.h"

#include <gtest/gtest.h>

using namespace GEngine;

namespace tillora::test {

RanchPool::RanchPool(DataPoolEnv& folders) {
    folders.writePack(DataPoolEnv::baseDataXml());
    folders.dir().write("res/scene.dat", respack::writeSceneDat(DataPoolEnv::sceneDat()));
    CAutoLock lock(&CDataPool::s_critSec);
    CDataPool* pool = CDataPool::getInsance();
    EXPECT_TRUE(pool->LoadSceneConfig());
    EXPECT_TRUE(pool->loadBaseData());
    m_scene = new CSceneManager(nullptr);
    pool->setSceneMgr(m_scene);
    CDataPool::setAnimalActorFactory(&m_actors);
    // The user ids are set before loadUserSaveDir(), which takes no argument and so has to find
    // the player in the pool.
    pool->setLoginSession(kPlayer, "ranch-session", "ranch-key");
    pool->m_myUserInfo.uUserID = kPlayer;
    pool->setCurRanchId(kPlayer);
    pool->loadUserSaveDir();
}

RanchPool::~RanchPool() {
    CAutoLock lock(&CDataPool::s_critSec);
    // Peeking avoids making a new pool when a test has already destroyed it.
    if (CDataPool* pool = CDataPool::peekInstance()) {
        for (AnimalData* animals : {&pool->m_myAnimalData, &pool->m_fridAnimalData}) {
            animals->clearActiveAniml();
            animals->clearEggAniml();
        }
        pool->clearSceneNodes();
    }
    CDataPool::setAnimalActorFactory(nullptr);
    m_scene->release();
}

int RanchPool::nodesWithId(int id) const {
    int n = 0;
    ISceneNode* root = m_scene->getRootSceneNode();
    // Only direct children of the root are counted, not nodes deeper down.
    for (CNode* c = root->FindFirstChild(); c; c = root->FindNextChild(c))
        n += static_cast<ISceneNode*>(c)->getID() == id;
    return n;
}

} // namespace tillora::test
