/*
 * Holds one process-wide pointer in an atomic, null until one is installed, so threads can swap
 * and read it whole.
 */
#include "FzClient/mainFrame/IAnimalBarScreens.h"

#include <atomic>

namespace GEngine {

namespace {

std::atomic<IAnimalBarScreens*> s_screens{nullptr};

} // namespace

void setAnimalBarScreens(IAnimalBarScreens* screens) { s_screens.store(screens); }

IAnimalBarScreens* getAnimalBarScreens() { return s_screens.load(); }

} // namespace GEngine
