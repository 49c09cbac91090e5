/*
 * Holds the installed font in an atomic pointer; the release store and acquire load let a reading
 * thread see the font fully built.
 */
#include "FzCore/ui/ISystemFont.h"

#include <atomic>

namespace GEngine {

namespace {
std::atomic<ISystemFont*> g_systemFont{nullptr};
} // namespace

ISystemFont* getSystemFont() { return g_systemFont.load(std::memory_order_acquire); }

void setSystemFont(ISystemFont* font) { g_systemFont.store(font, std::memory_order_release); }

} // namespace GEngine
