#pragma once
// Points the bundle and save folders at fresh temporary folders and gives a
// fresh data pool; the pool goes, and the folders with it, when the object goes.
#include "FzClient/data/CDataPool.h"
#include "FzCore/base/AppPath.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <string>

namespace polltest {

class GameFolders {
public:
    GameFolders() {
        m_dir.write("bundle/res/.keep", "");
        m_dir.write("save/res/.keep", "");
        setenv("TILLORA_BUNDLE", bundle().c_str(), 1);
        setenv("TILLORA_SAVE", save().c_str(), 1);
        GEngine::resetAppPathsForTest();
        GEngine::CDataPool::destroy();
    }
    ~GameFolders() {
        GEngine::CDataPool::destroy();
        unsetenv("TILLORA_BUNDLE");
        unsetenv("TILLORA_SAVE");
        GEngine::resetAppPathsForTest();
    }
    GameFolders(const GameFolders&) = delete;
    GameFolders& operator=(const GameFolders&) = delete;

    std::string bundle() const { return m_dir.path() + "/bundle"; }
    std::string save() const { return m_dir.path() + "/save"; }
    GEngine::CDataPool& pool() { return *GEngine::CDataPool::getInsance(); }

private:
    tillora::test::TempDir m_dir;
};

} // namespace polltest
