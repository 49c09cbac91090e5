/*
 * Swaps the main screen's link through one atomic pointer, null until one is installed.
 */
#include "FzClient/protocol/IMainScreenLink.h"

#include <atomic>

namespace GEngine {
namespace {

std::atomic<IMainScreenLink*> s_link{nullptr};

} // namespace

void setMainScreenLink(IMainScreenLink* link) { s_link.store(link); }
IMainScreenLink* getMainScreenLink() { return s_link.load(); }

} // namespace GEngine
