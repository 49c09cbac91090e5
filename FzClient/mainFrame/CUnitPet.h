#pragma once
#include "FzClient/commctrl/CommandBar.h"

namespace GEngine {

class Animal;
class CButton;
class CFeedPetBarFrame;

// The buttons under a picked pet of the own ranch: release (always asked first)
// and feed (a pop-up of pet feeds).
class CUnitPet : public CommandBar {
public:
    static constexpr int kWidth = 340;
    static constexpr int kHeight = 64;
    static constexpr int kItemSize = 64;
    enum { TEX_DROP = 2100004, TEX_FEED = 8182 };
    enum { TEXT_NO_ANIMAL = 10018, TEXT_DROP_TITLE = 41039, TEXT_DROP_ASK = 41038 };

    CUnitPet();

    // Shows itself and builds its two buttons.
    void onCreate() override;
    // Opening the feed pop-up refreshes it.
    void secondBarWillShow() override;

    void showFeedPetSecondBar();

    // A button or box of this bar (release, release confirmed).
    void processCommand(int kind);
    void runDropButton(Animal* pet);
    void dropConfirm(Animal* pet);

    CButton* getDropButton() const { return m_pDropBtn; }
    CButton* getFeedButton() const { return m_pFeedBtn; }
    CFeedPetBarFrame* getFeedBar() const { return m_pFeedBar; }
    int getFeedItem() const { return m_nFeedItem; }

private:
    CButton* m_pDropBtn = nullptr;
    CButton* m_pFeedBtn = nullptr;
    int m_nFeedItem = -1;
    CFeedPetBarFrame* m_pFeedBar = nullptr;
};

// The release button of the pet bar, or the button of its box: the bar and the
// button kind (release, release confirmed).
using CPetButtonListener = CommandKindListener<CUnitPet>;

} // namespace GEngine
