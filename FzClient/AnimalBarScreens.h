#pragma once
#include "FzClient/mainFrame/IAnimalBarScreens.h"

namespace GEngine {

// What the single-animal screen's bars open of other screen folders: the
// breeding screen, the breed-error dialog and the shortfall box that leads to the
// shop. The client installs one
// for its lifetime. Frame thread, under the game lock.
class AnimalBarScreens : public IAnimalBarScreens {
public:
    IBreedScreen* createBreedFrame() override;
    void showBreedErrorDialog(unsigned code) override;
    void showBuyMessageDialog(const std::string& title, const std::string& content, const std::string& buttonText,
                              CView* owner, unsigned itemId, e_shop_act shopTab) override;
};

} // namespace GEngine
