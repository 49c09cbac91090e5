#pragma once
#include <functional>
#include <string>
#include <vector>

#include "FzClient/commctrl/QvFullFrame.h"
#include "FzClient/mainFrame/IAnimalBarScreens.h"
#include "FzClient/mainFrame/IBreedScreen.h"

namespace tillora::test {

// A breeding screen as the bars see it: a frame of view id 10 whose judgement and
// partner search the test sets, counting how many of it are alive, how often
// its odds were drawn again, with an energy button of its own.
class StandInBreedFrame : public GEngine::QvFullFrame, public GEngine::IBreedScreen {
public:
    StandInBreedFrame();
    ~StandInBreedFrame() override;

    GEngine::QvFrame* getBreedFrame() override { return this; }
    int StateJudge(GEngine::Animal* animal, bool partner) override;
    bool haveBreedAnimal(GEngine::Animal* animal, GEngine::e_whose_ranch whose) override;
    void frameWillShow() override { ++shown; }
    void updateCompoundState() override { ++oddsDrawn; }
    GEngine::CButton* getEnergyButton() const override { return energy; }

    static int alive;
    int judgement = 1;
    bool partnerFound = true;
    int judged = 0;
    int searched = 0;
    int shown = 0;
    int oddsDrawn = 0;
    // A child of the frame.
    GEngine::CButton* energy;
};

// What the bars opened of other screens: the breeding screen (a stand-in made or
// found like the real factory does), breed-error dialogs and shortfall boxes.
class BarScreensRecorder : public GEngine::IAnimalBarScreens {
public:
    struct BuyBox {
        std::string title, content, button;
        GEngine::CView* owner;
        unsigned item;
        GEngine::e_shop_act tab;
    };

    GEngine::IBreedScreen* createBreedFrame() override;
    void showBreedErrorDialog(unsigned code) override { breedErrors.push_back(code); }
    void showBuyMessageDialog(const std::string& title, const std::string& content, const std::string& button,
                              GEngine::CView* owner, unsigned itemId, GEngine::e_shop_act tab) override {
        buyBoxes.push_back({title, content, button, owner, itemId, tab});
    }

    // Set on every screen the factory makes.
    int judgement = 1;
    bool partnerFound = true;
    // The factory attaches what it makes (hidden) to the content layer.
    bool attachWhenMade = false;
    int made = 0;
    StandInBreedFrame* last = nullptr;
    std::vector<unsigned> breedErrors;
    std::vector<BuyBox> buyBoxes;
};

} // namespace tillora::test
