/*
 * Holds the installed input screens in one atomic pointer; it reads null until something installs
 * them.
 */
#include "FzClient/protocol/IInputScreens.h"

#include <atomic>

namespace GEngine {
namespace {

std::atomic<IInputScreens*> s_screens{nullptr};

} // namespace

void setInputScreens(IInputScreens* screens) { s_screens.store(screens); }
IInputScreens* getInputScreens() { return s_screens.load(); }

} // namespace GEngine
