#pragma once
#include "FzClient/ICameraScreens.h"

namespace GEngine {

// The screens a tap in the ranch opens: the single-animal screen for a picked
// animal (over the main screen, which it hides), and the trough-feeding dialog for
// the crib. The client installs one on its camera for its lifetime. Frame thread,
// under the game lock.
class CameraScreens : public ICameraScreens {
public:
    void openFeedDialog() override;
    void showAnimalScreen(Animal* animal) override;
    void closeAnimalScreen() override;
};

} // namespace GEngine
