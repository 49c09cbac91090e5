#pragma once
#include "FzClient/mainFrame/IAnimalBarScreens.h"

namespace GEngine {

// What the single-animal screen's bars open of other screen folders: the
// breeding screen and the shortfall box that leads to the shop. The breed-error
// dialog is not part of this build: its opener says so. The client installs one
// for its lifetime. Frame thread, under the game lock.
class AnimalBarScreens : public IAnimalBarScreens {
public:
    IBreedScreen* createBreedFrame() override;
    void showBreedErrorDialog(unsigned code) override;
    void showBuyMessageDialog(const std::string& title, const std::string& content, const std::string& buttonText,
                              CView* owner, unsigned itemId, e_shop_act shopTab) override;
};

} // namespace GEngine
