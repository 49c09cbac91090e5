#pragma once
#include "FzCore/base/CInstallSlot.h"
#include <string>

#include "FzClient/data/DataTypes.h"

namespace GEngine {

class CView;
class IBreedScreen;

// The screens and dialogs of other screen folders that the single-animal screen and
// its bars open: the breeding screen, the breed-error dialog and the shortfall box
// that leads to the shop. Installed by the layer that builds them. Called on the
// frame thread under the game lock.
class IAnimalBarScreens {
public:
    virtual ~IAnimalBarScreens() = default;
    // The breeding screen: the one under the UI root, or a new one that is not
    // attached yet (its first push attaches it). Null when it cannot be made.
    virtual IBreedScreen* createBreedFrame() = 0;
    // The breed-error dialog for 36019, 36021 or 53180.
    virtual void showBreedErrorDialog(unsigned code) = 0;
    // The shortfall box: the message box with title and content; its button hides
    // the box and owner and opens the shop's tab at the item.
    virtual void showBuyMessageDialog(const std::string& title, const std::string& content,
                                      const std::string& buttonText, CView* owner, unsigned itemId,
                                      e_shop_act shopTab) = 0;
};

// Installs them (not owned); null removes them. Without them each opener logs the
// screen it would have opened and does nothing else.
inline void setAnimalBarScreens(IAnimalBarScreens* screens) { CInstallSlot<IAnimalBarScreens>::install(screens); }
inline IAnimalBarScreens* getAnimalBarScreens() { return CInstallSlot<IAnimalBarScreens>::installed(); }

} // namespace GEngine
