#pragma once
#include "FzCore/base/CInstallSlot.h"
#include <string>

namespace GEngine {

// Where reply handling asks for a reward animation (the animation pool installs
// itself when it exists). Called on an HTTP worker under the game lock.
class IRewardAnimator {
public:
    virtual ~IRewardAnimator() = default;
    // Queues animation animId with the gold, experience (tenths) and second
    // experience amounts (0 or less: not shown), a closing toast text (GBK) and
    // a duration in milliseconds.
    virtual void showAnimation(int animId, int gold, int exp, int exp1, const std::string& text, int ms) = 0;
};

// Installs the animator (not owned); null removes it. Without one, requests for
// animations are dropped.
inline void setRewardAnimator(IRewardAnimator* animator) { CInstallSlot<IRewardAnimator>::install(animator); }
inline IRewardAnimator* getRewardAnimator() { return CInstallSlot<IRewardAnimator>::installed(); }

} // namespace GEngine
