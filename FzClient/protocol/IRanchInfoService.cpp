/*
 * Hands out the installed service; the release store and acquire load let readers see it fully
 * built.
 */
#include "FzClient/protocol/IRanchInfoService.h"

#include <atomic>

namespace GEngine {
namespace {
std::atomic<IRanchInfoService*> g_service{nullptr};
}

IRanchInfoService* getRanchInfoService() { return g_service.load(std::memory_order_acquire); }

void setRanchInfoService(IRanchInfoService* service) { g_service.store(service, std::memory_order_release); }

} // namespace GEngine
