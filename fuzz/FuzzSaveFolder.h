#pragma once
// For the targets that fill the data pool: picture tasks and messages are
// written to the save folder, so the process gets one of its own (a temporary
// folder, named by TILLORA_SAVE); when the process ends the pool goes, then the
// folder.
#include <cstdlib>
#include <string>

#include "FzClient/data/CDataPool.h"
#include "FzCore/base/AppPath.h"
#include "fuzz/FuzzTempFolder.h"

namespace tillora::fuzz {

class FuzzSaveFolder {
public:
    // The process's save folder, made on the first call.
    static const std::string& use() {
        static const FuzzSaveFolder made;
        return made.m_folder.dir();
    }
    // The data pool, made when there is none with its save path in the folder
    // above.
    static GEngine::CDataPool& pool() {
        if (!GEngine::CDataPool::peekInstance()) GEngine::CDataPool::s_strUserDataPath = use();
        return *GEngine::CDataPool::getInsance();
    }

private:
    FuzzSaveFolder() {
        setenv("TILLORA_SAVE", m_folder.dir().c_str(), 1);
        GEngine::resetAppPathsForTest();
    }
    ~FuzzSaveFolder() { GEngine::CDataPool::destroy(); }

    FuzzTempFolder m_folder;
};

} // namespace tillora::fuzz
