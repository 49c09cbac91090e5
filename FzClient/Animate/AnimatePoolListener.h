#pragma once
#include "FzCore/base/CTimeListener.h"

namespace GEngine {

class CAnimatePool;

// Turns the counter clock's ticks into the pool's next counter.
class AnimatePoolListener : public CTimeListener {
public:
    explicit AnimatePoolListener(CAnimatePool* pool) : m_pool(pool) {}

    void OnTimeElpase(float ms) override;

private:
    CAnimatePool* m_pool;
};

} // namespace GEngine
