#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FzCore/base/ITimeSource.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestLanguage.h"

namespace GEngine {
class CDataPool;
class CFrame;
class CMessageBox;
class COpenglDriver;
class CSceneManager;
class CUIManager;
} // namespace GEngine

namespace tillora::test {

// The client's world for one test, the base the screen, main-screen and protocol
// fixtures share: a data pool in a save folder of its own, the test text table,
// the UI singletons as after SizeChange(480, 320) with a message box, and as the
// options ask the generated tables loaded into the pool, a real driver with
// solid pictures, a scene manager, the common views (a waiting view and a toast
// that records every text) and the manual clock. The frame stack starts empty.
// Everything goes with the object, the pool and the UI singletons included:
// stop the replies first (stopReplies).
class ClientWorld {
public:
    struct Options {
        // The generated tables in the folder, loaded into the pool; false leaves
        // the folder empty and the pool without tables.
        bool resources = true;
        // The texts of the table beyond the built-in ones.
        TestLanguage::Texts texts;
        // Time comes from `clock` (else from the system's clocks).
        bool manualClock = true;
        // A real GL driver (needs the GL context) whose texture cache reads these
        // 8 x 8 pictures of one colour each (0xRRGGBBAA by id).
        bool gl = false;
        std::map<int, uint32_t> pictures;
        // A scene manager, with the driver, as the data pool's.
        bool scene = true;
        // The waiting view and the recording toast.
        bool commonViews = false;
    };

    explicit ClientWorld(const Options& options);
    ~ClientWorld();
    ClientWorld(const ClientWorld&) = delete;
    ClientWorld& operator=(const ClientWorld&) = delete;

    GEngine::CDataPool* pool() const { return m_pool; }
    GEngine::CUIManager* ui() const { return m_ui; }
    GEngine::CMessageBox* box() const { return m_box; }
    // Null without the common views.
    GEngine::CFrame* waiting() const { return m_waiting; }
    GEngine::COpenglDriver* driver() const { return m_driver; }
    GEngine::CSceneManager* scene() const { return m_scene; }
    DataPoolEnv& folders() { return m_folders; }

    // The user logged in with that session and key, his own ranch the one shown.
    // Under the game lock.
    void logIn(uint32_t uid, const std::string& session, const std::string& key);

    // Read under the game lock.
    std::vector<std::string> toasts();
    bool waitingShown();
    bool boxShown();
    std::string boxTitle();
    std::string boxText();
    // The click of the message box's positive button, given to its listener.
    void clickBoxButton();

    GEngine::CManualTimeSource clock;

private:
    bool m_manualClock;
    DataPoolEnv m_folders;
    TestLanguage m_language;
    TempDir m_pictureDir;
    std::shared_ptr<std::vector<std::string>> m_toasts;
    GEngine::CDataPool* m_pool = nullptr;
    GEngine::CUIManager* m_ui = nullptr;
    GEngine::CMessageBox* m_box = nullptr;
    GEngine::CFrame* m_waiting = nullptr;
    GEngine::COpenglDriver* m_driver = nullptr;
    GEngine::CSceneManager* m_scene = nullptr;
};

} // namespace tillora::test
