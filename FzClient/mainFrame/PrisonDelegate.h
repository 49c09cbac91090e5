#pragma once
#include "FzClient/protocol/RanchActDelegate.h"

namespace GEngine {

// The bail replies: the box goes; the reply itself refreshes the screen.
class PrisonDelegate : public RanchActDelegate {
public:
    void didBailSelf() override;
    void didBailFriend() override;
};

} // namespace GEngine
