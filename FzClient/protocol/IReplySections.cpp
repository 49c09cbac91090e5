/*
 * Keeps the installed section parsers in one atomic pointer, so setting and reading need no lock.
 */
#include "FzClient/protocol/IReplySections.h"

#include <atomic>

namespace GEngine {
namespace {

std::atomic<IReplySections*> s_sections{nullptr};

} // namespace

void setReplySections(IReplySections* sections) { s_sections.store(sections); }
IReplySections* getReplySections() { return s_sections.load(); }

} // namespace GEngine
