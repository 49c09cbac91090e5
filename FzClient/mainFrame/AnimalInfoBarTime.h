#pragma once
#include "FzCore/base/CTimeListener.h"

namespace GEngine {

class CAnimalInfoBar;

// The animal panel's clock: each second, while the single-animal screen shows, the
// panel refreshes.
class AnimalInfoBarTime : public CTimeListener {
public:
    explicit AnimalInfoBarTime(CAnimalInfoBar* bar) : m_pBar(bar) {}

    void OnTimeElpase(float ms) override;

private:
    CAnimalInfoBar* m_pBar;  // owns the clock that owns this listener
};

} // namespace GEngine
