/*
 * Publishes the installed friends screen through one atomic pointer, so reading it takes no lock.
 */
#include "FzClient/protocol/IFriendScreens.h"

#include <atomic>

namespace GEngine {
namespace {

std::atomic<IFriendScreens*> s_screens{nullptr};

} // namespace

void setFriendScreens(IFriendScreens* screens) { s_screens.store(screens); }
IFriendScreens* getFriendScreens() { return s_screens.load(); }

} // namespace GEngine
