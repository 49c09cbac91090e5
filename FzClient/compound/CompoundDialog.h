#pragma once
#include "FzClient/animalList/DialogParts.h"
#include "FzClient/compound/CompoundDialogInfo.h"
#include "FzClient/data/BreedRecords.h"
#include "FzClient/protocol/RanchActDelegate.h"
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CTextView;
class CompoundGridFrame;
class SpinFrame;

// Compound (view 40): the recipes open at the player's level, one a page, with
// the ingredients around the tool, what is short, and the compound act when
// everything is there. Opened by the store's compose button and its compound
// tools.
class CompoundDialog : public CFrame {
public:
    static constexpr int kBoardWidth = 400;
    static constexpr int kBoardHeight = 280;
    static constexpr int kComposeTexture = 2100079;
    static constexpr int kArrowTexture = 2100080;
    static constexpr int kResultBoardTexture = 2100082;
    static constexpr int kCloseId = 4001;
    static constexpr int kComposeId = 4002;
    static constexpr int kResultId = 4003;
    // Texts.
    static constexpr int kTitleText = 53331;
    static constexpr int kNoRecipeText = 53330;
    static constexpr int kRecipeGoneText = 34211;
    static constexpr int kToolTitle = 53324;
    static constexpr int kToolText = 53376;
    static constexpr int kToolButton = 41048;
    static constexpr int kShortTitle = 53387;
    static constexpr int kResultTitle = 53345;

    CompoundDialog();

    void onCreate() override;
    int onEvent(int msg, CView* src, int a, int b) override;

    // The recipes for the own level from page 1, shown; none open: a toast only.
    void showDialog();
    void hidenDialog();
    // Recipes of the own level again, page 1, no result.
    void uiStateReset();
    // The shown recipe's product into the info.
    void getDialogInfo();
    // Ring, spinner and product redrawn.
    void updateDialog();
    void processIncrPage();
    void processDecrPage();
    // The compose button.
    void processCompound();
    // What is short, in the detail box.
    void processShowDetailDialog();
    // The product's description, in the detail box.
    void processCompoundInfo();

    const CompoundDialogInfo& getInfo() const { return m_info; }
    CompoundGridFrame* getGrid() const { return m_pGrid; }
    CButton* getComposeButton() const { return m_pCompose; }
    CButton* getResultIcon() const { return m_pResultIcon; }
    CView* getResultBadge() const { return m_pResultBadge; }
    CTextView* getTitle() const { return m_pTitle; }
    CTextView* getResultText() const { return m_pResultText; }
    CButton* getCloseButton() const { return m_pClose; }
    SpinFrame* getSpinner() const { return m_pSpinner; }

private:
    // The recipe of the page, or null.
    const ComposeInfo* shownRecipe() const;
    // To that page (nothing when it is the page shown).
    void turnTo(unsigned page);

    CompoundGridFrame* m_pGrid;
    CButton* m_pCompose = nullptr;
    CView* m_pArrow = nullptr;
    CView* m_pResultBoard = nullptr;
    CButton* m_pResultIcon = nullptr;
    CView* m_pResultBadge = nullptr;
    CTextView* m_pTitle = nullptr;
    CTextView* m_pResultText = nullptr;
    CButton* m_pClose = nullptr;
    SpinFrame* m_pSpinner = nullptr;
    CompoundDialogInfo m_info;
};

// The spinner of the compound dialog.
using CompoundSpinEventDelegate = dialogparts::PageSpinDelegate<CompoundDialog>;

// The compound's reply: its text as a toast, then the dialog (found again by its
// view id) redraws with the counts now held. Page and recipes stay.
class CompoundDelegate : public RanchActDelegate {
public:
    void didCompound(const char* text) override;
};

} // namespace GEngine
