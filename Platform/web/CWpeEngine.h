#pragma once
#include <memory>

typedef struct _WebKitWebContext WebKitWebContext;

namespace GEngine {

// The web engine's process-wide part: the backend loaded once, and one
// ephemeral context (nothing written to disk: no cache, cookies or storage that
// could keep a session) shared by the views alive at one time. Made, used and
// released on the shell's main thread only.
class CWpeEngine {
public:
    // The engine the live views share, started when none is; null when the
    // engine cannot start here.
    static std::shared_ptr<CWpeEngine> shared();
    ~CWpeEngine();
    CWpeEngine(const CWpeEngine&) = delete;
    CWpeEngine& operator=(const CWpeEngine&) = delete;

    WebKitWebContext* context() const { return m_context; }

private:
    explicit CWpeEngine(WebKitWebContext* context) : m_context(context) {}
    WebKitWebContext* m_context;
};

} // namespace GEngine
