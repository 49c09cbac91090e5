#pragma once

namespace GEngine {

// What the ranch acts' replies ask of the single-animal screen (view id 9),
// which implements it; the replies find the screen in the view tree, so nothing
// is asked while it does not exist. Called under the game lock.
class IAnimalScreen {
public:
    virtual ~IAnimalScreen() = default;
    // Shows the active animal of that id of the shown ranch (an id no active
    // animal has is ignored).
    virtual void showAnimal(unsigned int id) = 0;
    // The animal's information and its unit bar from the data pool again.
    virtual void updataAnimalInfo() = 0;
    virtual void updataUnitBar() = 0;
};

} // namespace GEngine
