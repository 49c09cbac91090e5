/*
 * Holds the animator pointer in an atomic, null until one is set, for use across threads.
 */
#include "FzClient/protocol/IRewardAnimator.h"

#include <atomic>

namespace GEngine {
namespace {

std::atomic<IRewardAnimator*> s_animator{nullptr};

} // namespace

void setRewardAnimator(IRewardAnimator* animator) { s_animator.store(animator); }
IRewardAnimator* getRewardAnimator() { return s_animator.load(); }

} // namespace GEngine
