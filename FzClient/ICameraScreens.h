#pragma once

namespace GEngine {

class Animal;

// The screens the ranch camera opens from a tap. The main screen installs its
// implementation (CCamera::setScreens); without one, taps still pick and the camera
// still flies, but no screen opens.
class ICameraScreens {
public:
    virtual ~ICameraScreens() = default;
    // The feeding crib was tapped: the trough-feeding dialog, exactly as the feed
    // command opens it.
    virtual void openFeedDialog() = 0;
    // An animal was picked: hide the main screen, put the single-animal screen on top
    // (unless it is there), hand it the animal and make it visible.
    virtual void showAnimalScreen(Animal* animal) = 0;
    // A double tap in the single-animal view: take that screen off and fly back.
    virtual void closeAnimalScreen() = 0;
};

} // namespace GEngine
