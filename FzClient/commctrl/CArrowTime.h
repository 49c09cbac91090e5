#pragma once
#include "FzCore/base/CTimeListener.h"

namespace GEngine {

class CArrow;

// The clock listener that moves an arrow. The clock owns it; the arrow cuts the
// link when it stops, so a tick that still arrives does nothing.
class CArrowTime : public CTimeListener {
public:
    explicit CArrowTime(CArrow* arrow) : m_pArrow(arrow) {}

    // ms: the time the clock gathered since its last tick.
    void OnTimeElpase(float ms) override;

    void detach() { m_pArrow = nullptr; }
    CArrow* getArrow() const { return m_pArrow; }
    float getTotal() const { return m_total; }

private:
    CArrow* m_pArrow;
    float m_total = 0.0f;
};

} // namespace GEngine
