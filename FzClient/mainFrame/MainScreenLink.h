#pragma once
#include "FzClient/protocol/IMainScreenLink.h"

namespace GEngine {

// What reply handling asks of the main screen, answered by the main screen and its
// refresh control. The client installs one for its lifetime.
class MainScreenLink : public IMainScreenLink {
public:
    void showOwnRanch() override;
    void startUpdate(unsigned int mask) override;
};

} // namespace GEngine
