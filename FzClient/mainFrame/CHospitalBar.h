#pragma once
#include "FzClient/commctrl/CommandBar.h"
#include "FzClient/protocol/GoodsActionDelegate.h"

namespace GEngine {

class Animal;
class CFeedCellFrame;

// The veterinary pop-up of a unit bar: cure, then the items that restore the
// ability to bear, tie and untie (ligation), and on the own ranch the two
// sex-change items, each cell with its picture and how many the player holds. A
// tap acts on the picked animal of the ranch on screen.
class CHospitalBar : public CommandBar {
public:
    static constexpr int kOwnWidth = 280;
    static constexpr int kFriendWidth = 168;
    static constexpr int kHeight = 56;
    static constexpr int kCureTexture = 8026;
    // Listener kinds: cure, or the item of the cell.
    enum { KIND_CURE = 1 };
    // Cell positions.
    enum { CELL_CURE = 0, CELL_REBEAR = 1, CELL_LIGATION = 2, CELL_SEX_CHANGE = 3, CELL_SEX_CHANGE_2 = 4 };
    enum { ID_FIRST = 301 };
    // Texts.
    enum {
        TEXT_BEARING_OR_PAST = 53177,
        TEXT_LIGATED = 53175,
        TEXT_NOT_LIGATED = 53176,
        TEXT_PAST_LAST_STAGE = 53173,
        TEXT_NO_LIGATION_TOOL = 53180,
        TEXT_NO_UNLIGATION_TOOL = 53186,
        TEXT_NO_REBEAR_TOOL = 53185,
        TEXT_NO_REBEAR_MALE_TOOL = 53389,
        TEXT_REBEAR_LEVEL = 53182,
        TEXT_MALE_CLOSED = 53183,
        TEXT_LIGATED_FEMALE = 53196,
        TEXT_LIGATED_MALE = 53397,
        TEXT_REBEAR_BEARING = 53188,
        TEXT_YOUNG_PAST_FEMALE = 53184,
        TEXT_YOUNG_PAST_MALE = 53393,
        TEXT_CAN_BEAR_FEMALE = 53189,
        TEXT_CAN_BEAR_MALE = 53395,
        TEXT_SEX_BEARING = 53145,
        TEXT_SEX_LEVEL = 53224,
        TEXT_NO_SEX_TOOL = 53146,
        TEXT_NO_SEX_TOOL_2 = 53226,
        TEXT_SEX_CHANGED = 53147,
        TEXT_SEX_NOT_CHANGED = 53148,
        TEXT_REBORN = 53190,
    };

    CHospitalBar();

    // Own-ranch or friend-ranch cells, by the ranch on screen.
    void onCreate() override;
    // Showing refreshes the cells first.
    void setVisible(bool visible) override;

    // The ligation cell shows the reversal for a ligated animal, else ligation.
    void updataLigation();
    // The bearing cell shows the male item when those are open and the animal is male.
    void updataReBear();
    // The sex-change cells.
    void updataHospitalBar();

    // A tap of a cell (its kind).
    void processCommand(unsigned kind);
    void processCube();
    void processLigation();
    void processUnLigation();
    void processReBear();
    void processSexChange(unsigned item);

    bool isOwnRanchBar() const { return m_bOwn; }
    CFeedCellFrame* getCell(unsigned position);

private:
    void showItem(unsigned position, unsigned itemId);
    void sendLigation(unsigned item, const Animal& animal);

    bool m_bOwn = true;
};

// A cell of the hospital bar: the bar and the cell's kind (cure, or its item).
using CHospitalBarListener = CommandKindListener<CHospitalBar, unsigned>;

// The replies to the hospital items: a reward box (or a toast when the sex change
// failed), then the cell of the item shows the new state. Runs on the HTTP worker
// under the game lock.
class CHospitalDelegate : public GoodsActionDelegate {
public:
    // bar: the hospital bar that sent it; it lives as long as the single-animal screen.
    explicit CHospitalDelegate(CHospitalBar* bar) : m_pBar(bar) {}

    void didChangeSex(unsigned int exp, unsigned int ok) override;
    void didReBear(unsigned int exp, unsigned int objId) override;
    void didLigation(unsigned int exp, unsigned int objId) override;

private:
    CHospitalBar* m_pBar;
};

} // namespace GEngine
