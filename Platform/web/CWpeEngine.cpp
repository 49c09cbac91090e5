#include "Platform/web/CWpeEngine.h"

#include <wpe/webkit.h>
#include <wpe/fdo.h>
#include <wpe/unstable/fdo-shm.h>

#include <cstdlib>

namespace GEngine {

namespace {

// The backend's library and its shared-memory exporter, once per process: the
// pages are drawn by the engine's own process and handed over as plain pixels.
bool backendReady() {
    static const bool ready = [] {
        // No accessibility bus: looking for one on the session bus holds the
        // first page back a quarter of a second and ends in a warning.
        setenv("WEBKIT_A11Y_BUS_ADDRESS", "", 0);
        return wpe_loader_init("libWPEBackend-fdo-1.0.so.1") && wpe_fdo_initialize_shm();
    }();
    return ready;
}

} // namespace

std::shared_ptr<CWpeEngine> CWpeEngine::shared() {
    static std::weak_ptr<CWpeEngine> live;
    if (std::shared_ptr<CWpeEngine> engine = live.lock()) return engine;
    if (!backendReady()) return nullptr;
    WebKitWebContext* context = webkit_web_context_new_ephemeral();
    if (!context) return nullptr;
    std::shared_ptr<CWpeEngine> engine(new CWpeEngine(context));
    live = engine;
    return engine;
}

CWpeEngine::~CWpeEngine() { g_object_unref(m_context); }

} // namespace GEngine
