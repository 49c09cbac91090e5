#pragma once
#include "Platform/services/IAppLifecycle.h"

namespace GEngine {

// The application's life for tests: the test says when it resigns, becomes
// active or ends, and the handlers run at once on the test's thread.
class CFakeAppLifecycle : public IAppLifecycle {
public:
    void setHandlers(Handlers handlers) override { m_handlers = std::move(handlers); }

    void resignActive() { run(m_handlers.resignActive); }
    void becomeActive() { run(m_handlers.becomeActive); }
    void terminate() { run(m_handlers.terminate); }

private:
    static void run(const std::function<void()>& handler) {
        if (handler) handler();
    }
    Handlers m_handlers;
};

} // namespace GEngine
