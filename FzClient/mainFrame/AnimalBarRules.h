#pragma once
#include <cstdint>
#include <string>

#include "FzClient/data/DataTypes.h"
#include "FzClient/data/WhoseRanch.h"

namespace GEngine {

class Animal;
class AnimalData;
class CButton;
class CView;
class IAnimalScreen;

// What the single-animal screen and its bars read and show in common: the ranch on
// screen and its picked animal, the items the player holds, the reward boxes and
// the openers of other screens' dialogs. Under the game lock.
namespace animalbar {

// Items (tools, package kind 8) the bars use or offer.
enum : uint32_t {
    TOOL_SEX_CHANGE = 13201,
    TOOL_SEX_CHANGE_2 = 13202,
    TOOL_LIGATION = 13401,
    TOOL_UNLIGATION = 13402,
    TOOL_REBEAR = 13501,
    TOOL_REBEAR_MALE = 13502,
    TOOL_HEAT = 12401,
    TOOL_BIRTH = 12501,
    // What the shortfall boxes of 13502 and 13202 offer instead.
    ITEM_HOSPITAL_OFFER = 11140,
};

// Texts of the shortfall boxes.
enum : int {
    TEXT_BUY_TITLE = 41045,
    TEXT_BUY_BUTTON = 41048,
    TEXT_CONFIRM_BUTTON = 53360,
};

// The pressed face of every button of the bars.
constexpr int kPressedTexture = 8161;
// The reward box of the animal items and the ligation.
constexpr int kRewardBox = 5805;
// The parameter that opens the male items of the hospital (above 1000).
constexpr int kHospitalSwitch = 1000;

// The ranch on screen (own or visited), its owner and its animals.
e_whose_ranch shownWhose();
uint32_t shownOwner();
AnimalData& shownAnimals();
bool inOwnRanch();
// The picked animal of the ranch on screen, or null.
Animal* pickedAnimal();
// Levels of the player and of the owner of the ranch on screen.
int64_t ownLevel();
int64_t shownLevel();
// How many of the item the player holds (0 when none).
unsigned heldCount(e_package_act kind, uint32_t objId);
inline unsigned heldTools(uint32_t objId) { return heldCount(PACK_ACT_TOOL, objId); }
// Past the last growth stage of its kind.
bool pastLastStage(const Animal& animal);
// Male items are open (game parameter 76 above 1000).
bool maleItemsOpen();

// The single-animal screen when it exists (as a view, and as its bars ask it), and
// whether it is shown.
CView* animalScreenView();
IAnimalScreen* animalScreen();
bool animalScreenShown();
// Its status bar and animal panel again from the data pool.
void refreshAnimalScreen();

// A button of the bars: picture, the common pressed face, opaque.
CButton* makeButton(int id, int texture);

// The reward text of an act: the prefix, then the experience (tenths) and gold.
std::string rewardText(int tenths, int gold, const std::string& prefix);
// Reward box 5805 with the experience gained and its text.
void rewardBox(unsigned exp, const std::string& text);
// The ligation and its reversal were done: the reward of the item used.
void ligationReward(unsigned exp, unsigned toolId);
void hideWaitingView();
void hideMessageBox();

// Other screens' dialogs (through IAnimalBarScreens; logged when missing).
// The shortfall box for an item of the tools tab, owner hidden by its button.
void buyBox(int title, int content, int button, CView* owner, uint32_t itemId);
void breedErrorDialog(unsigned code);

} // namespace animalbar

} // namespace GEngine
