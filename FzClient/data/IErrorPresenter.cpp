/*
 * Keeps one process-wide presenter pointer in an atomic, so setting and reading it need no lock.
 */
#include "FzClient/data/IErrorPresenter.h"

#include <atomic>

namespace GEngine {

namespace {
std::atomic<IErrorPresenter*> s_presenter{nullptr};
}

void setErrorPresenter(IErrorPresenter* presenter) { s_presenter.store(presenter); }
IErrorPresenter* getErrorPresenter() { return s_presenter.load(); }

} // namespace GEngine
