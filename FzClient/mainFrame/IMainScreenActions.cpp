#include "FzClient/mainFrame/IMainScreenActions.h"

#include <atomic>
#include <cstdio>

namespace GEngine {

namespace {

std::atomic<IMainScreenActions*> s_actions{nullptr};

} // namespace

void setMainScreenActions(IMainScreenActions* actions) { s_actions.store(actions); }

IMainScreenActions* getMainScreenActions() { return s_actions.load(); }

void refuseMainAction(const char* what, int kind) {
    std::fprintf(stderr, "main screen: no action for %s %d\n", what ? what : "?", kind);
}

} // namespace GEngine
