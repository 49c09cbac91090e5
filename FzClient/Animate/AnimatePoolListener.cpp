/*
 * Passes counter clock ticks to the pool, ignoring the elapsed time.
 */
#include "FzClient/Animate/AnimatePoolListener.h"

#include "FzClient/Animate/CAnimatePool.h"

namespace GEngine {

void AnimatePoolListener::OnTimeElpase(float) {
    if (m_pool) m_pool->onCounterTick();
}

} // namespace GEngine
