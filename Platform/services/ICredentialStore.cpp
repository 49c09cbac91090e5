/*
 * Keeps one process-wide pointer; the release write pairs with the acquire read, so readers see
 * the installer's earlier writes.
 */
#include "Platform/services/ICredentialStore.h"

#include <atomic>

namespace GEngine {
namespace {
std::atomic<ICredentialStore*> g_store{nullptr};
}

ICredentialStore* getCredentialStore() { return g_store.load(std::memory_order_acquire); }

void setCredentialStore(ICredentialStore* store) { g_store.store(store, std::memory_order_release); }

} // namespace GEngine
