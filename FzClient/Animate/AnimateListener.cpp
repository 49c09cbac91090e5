/*
 * Passes an animation's end and the listener's own destruction on to the pool, until detached.
 */
#include "FzClient/Animate/AnimateListener.h"

#include "FzClient/Animate/CAnimatePool.h"

namespace GEngine {

AnimateListener::~AnimateListener() {
    if (m_pool) m_pool->onListenerGone(this);
}

void AnimateListener::onAnimationEnd() {
    if (m_pool) m_pool->onAnimationEnd();
}

} // namespace GEngine
