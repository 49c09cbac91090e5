/*
 * Keeps the installed parameter source in one atomic pointer, so a reader sees the source's
 * earlier writes with it.
 */
#include "FzClient/http/IHttpParamSource.h"

#include <atomic>

namespace GEngine {
namespace {
std::atomic<IHttpParamSource*> g_source{nullptr};
}

IHttpParamSource* getHttpParamSource() { return g_source.load(std::memory_order_acquire); }
void setHttpParamSource(IHttpParamSource* source) { g_source.store(source, std::memory_order_release); }

} // namespace GEngine
