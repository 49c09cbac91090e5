/*
 * Holds the installed dialogs in one atomic pointer, null at first; a caller must test what it
 * reads.
 */
#include "FzClient/mainFrame/IMainScreenDialogs.h"

#include <atomic>

namespace GEngine {

namespace {

std::atomic<IMainScreenDialogs*> s_dialogs{nullptr};

} // namespace

void setMainScreenDialogs(IMainScreenDialogs* dialogs) { s_dialogs.store(dialogs); }

IMainScreenDialogs* getMainScreenDialogs() { return s_dialogs.load(); }

} // namespace GEngine
