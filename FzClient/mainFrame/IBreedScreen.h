#pragma once
#include "FzClient/data/WhoseRanch.h"

namespace GEngine {

class Animal;
class CButton;
class QvFrame;

// What the unit bar's breed button and the energy dialog ask of the breeding screen (view id 10), which
// implements it. Called on the frame thread under the game lock.
class IBreedScreen {
public:
    virtual ~IBreedScreen() = default;
    // The screen itself, as the frame stack pushes it.
    virtual QvFrame* getBreedFrame() = 0;
    // 1 when the animal may breed (partner: may be the partner of the animal already
    // chosen); otherwise the text id of the reason, or 0.
    virtual int StateJudge(Animal* animal, bool partner) = 0;
    // Makes the animal (null: the picked one of that ranch) the left animal and looks
    // for an own partner. False only when there is no left animal or the own ranch
    // has no active animal: a screen without a partner still opens.
    virtual bool haveBreedAnimal(Animal* animal, e_whose_ranch whose) = 0;
    // The odds of the current pair drawn again (the energy switch changed).
    virtual void updateCompoundState() = 0;
    // The energy button, whose picture shows the energy switch.
    virtual CButton* getEnergyButton() const = 0;
};

} // namespace GEngine
