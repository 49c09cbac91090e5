#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "Platform/services/IAppLifecycle.h"

namespace GEngine {

// The application's life on Linux. The window side feeds what its window does
// (minimised, restored, closed); SIGTERM, once watchTerminateSignal() has
// installed its handler, counts as a close. Every handler call is handed to the
// main thread through the post function, which must not wait.
//
// The state decides what is passed on: a second minimise does not resign again,
// a restore while active does nothing, and after the end nothing more is sent.
class CAppLifecycle : public IAppLifecycle {
public:
    using Post = std::function<void(std::function<void()>)>;

    explicit CAppLifecycle(Post post);
    ~CAppLifecycle() override;
    CAppLifecycle(const CAppLifecycle&) = delete;
    CAppLifecycle& operator=(const CAppLifecycle&) = delete;

    void setHandlers(Handlers handlers) override;

    // What the window did; callable from any thread.
    void windowMinimised();
    void windowRestored();
    void windowClosed();

    // Takes SIGTERM over for this object's life (the previous handler comes back
    // after). One object of the process at a time: false when another watches
    // already or the watcher cannot be started.
    bool watchTerminateSignal();

private:
    enum eState { ACTIVE, INACTIVE, ENDED };
    void change(eState to);
    void stopWatching();

    Post m_post;
    std::mutex m_mutex;
    Handlers m_handlers;
    eState m_state = ACTIVE;
    std::thread m_watcher;
    int m_wakeFds[2] = {-1, -1};
    bool m_watching = false;
};

} // namespace GEngine
