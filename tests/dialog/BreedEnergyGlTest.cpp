// The energy dialog opened from the breeding screen, on headless Mesa against
// the local game server: its energy button shows the dialog for the breeding
// screen, the tick turns the switch on with the button's picture, and the next
// breeding asks for 1000 energy.
#include <gtest/gtest.h>

#include "FzClient/NavigateAction.h"
#include "FzClient/breedFrame/CBreedFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/dialog/CUseEnergyDialog.h"
#include "FzCore/ui/CButton.h"
#include "tests/support/BreedScreenTest.h"

using namespace GEngine;

namespace tillora::test {
namespace {

using namespace breed;
using E = CUseEnergyDialog;

class BreedEnergyGl : public BreedScreenTest {
protected:
    BreedEnergyGl() {
        // The breeding screen's energy button, off and on, and the dialog's parts.
        uint32_t colour = 0x50607000;
        for (int id : {2100096, 2100097, 2100098, 8208, 8209, 8085, 8088}) setup.pictures[id] = (colour += 0x05070900) | 0xFF;
    }
};

TEST_F(BreedEnergyGl, TheEnergyButtonOpensTheDialogForTheBreedingScreen) {
    locked([&] { dataPool()->m_myUserInfo.uEnergy = 1500; });
    ASSERT_TRUE(breedFrom(kDoe));
    CBreedFrame* screen = breedScreen();
    ASSERT_NE(screen, nullptr);
    CButton* energyButton = locked([&] { return screen->getEnergyButton(); });
    ASSERT_TRUE(locked([&] { return energyButton->isAbsoluteVisible(); })) << "1500 energy shows it";
    ASSERT_TRUE(tapAndSettle(energyButton));
    E* energy = locked([] { return E::existing(); });
    ASSERT_NE(energy, nullptr);
    EXPECT_TRUE(locked([&] { return energy->isVisible(); }));
    EXPECT_EQ(locked([&] { return energy->getOpener(); }), E::OPENER_BREED);

    ASSERT_TRUE(tapAndSettle(locked([&] { return energy->getCheckBox(); })));
    EXPECT_TRUE(locked([&] { return dataPool()->m_energyPool.getEnergyState(); }));
    EXPECT_EQ(locked([&] { return energyButton->getTextureIdOrNone(); }), E::TEX_BREED_ON);
    ASSERT_TRUE(tapAndSettle(locked([&] { return energy->getCloseButton(); })));
    EXPECT_FALSE(locked([&] { return energy->isVisible(); }));

    ASSERT_TRUE(tapAndSettle(locked([&] { return screen->getBreedButton(); })));
    const auto sent = env->acts(3601);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("uEnergy"), "1000") << "the switch spends 1000";
}

} // namespace
} // namespace tillora::test
