#pragma once
#include "FzClient/commctrl/QvFullFrame.h"
#include "FzClient/mainFrame/IAnimalScreen.h"
#include "FzClient/protocol/GoodsActionDelegate.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class Animal;
class CAnimalInfoBar;
class CButton;
class CCamera;
class CMsgBarFrame;
class CTextView;
class CUnitAnimal;
class CUnitPet;
class CommandBar;

// Pop-up bars the store opens on this screen when an item is used on an animal.
enum e_second_bar_btn_type {
    SECOND_BAR_FEED = 1,
    SECOND_BAR_TEASE = 2,
    SECOND_BAR_PET_FEED = 3,
    SECOND_BAR_HOSPITAL = 4,
};

// Buttons of the screen.
enum e_single_main_btn_type {
    SINGLE_MAIN_NEXT = 1,
    SINGLE_MAIN_PREV = 2,
    SINGLE_MAIN_BACK = 3,
    SINGLE_MAIN_LIGATION = 4,
};

// The screen of one animal, over the 3D ranch once the camera has flown to the
// animal the player tapped: the status bar, the animal's panel, the unit bar for
// that animal (own ranch, visited ranch or pet), arrows to the next and previous
// animal, a back button, and in a stranger's ranch the ligation button. A
// see-through full-screen frame whose empty parts let touches through to the
// ranch; on the frame stack above the main screen, which it hides.
class CSingleMainFrame : public QvFullFrame, public IAnimalScreen {
public:
    static constexpr int kViewId = 9;
    // Sections LScene, VScene, Anml and Pack of both ranches.
    static constexpr int kRetFlag = 263;
    enum { ID_OWN_UNIT_BAR = 204, ID_BACK = 209, ID_NEXT = 212, ID_PREV = 213 };
    enum { TEX_NEXT = 8063, TEX_PREV = 8064, TEX_BACK = 8047 };
    static constexpr int kButtonSize = 64;
    static constexpr int kLigationSize = 48;
    static constexpr int kUnitBarWidth = 340;
    static constexpr int kUnitBarHeight = 64;
    static constexpr uint32_t kLigationTool = 13401;
    // Texts and the parameter of the ligation.
    enum {
        TEXT_NO_CLOAK = 53388,
        TEXT_LEVEL_GAP = 53399,
        TEXT_BEARING_OR_PAST = 53177,
        TEXT_LIGATED = 53175,
        TEXT_NO_TOOL = 53180,
    };
    static constexpr int kLigationLevelGapParam = 75;

    CSingleMainFrame();
    ~CSingleMainFrame() override;

    void onCreate() override;
    void frameWillShow() override;
    void frameWillHiden(bool popped) override;
    void frameWillUpdate(int own, int friendMask) override;
    // The status bar, the panel for that animal and the unit bar.
    virtual void updataAnimalInfo(Animal* animal);
    // The panel and the status bar from the data pool again.
    void updataAnimalInfo() override;

    // IAnimalScreen: the active animal with that id of the ranch on screen becomes
    // the pick and is shown; an id no active animal has is ignored.
    void showAnimal(unsigned int id) override;
    // Which unit bar shows (and what it shows) for the picked animal.
    void updataUnitBar() override;

    // Steps through the active animals of the ranch on screen, wrapping around.
    void showNextAnimal();
    void showPrevAnimal();
    // Opens a unit bar's pop-up (e_second_bar_btn_type); other values nothing.
    void showSecondBar(int kind);
    // The ligation tools the player holds.
    void updataLigation();
    void processLigation();
    // The camera flies back to the ranch view.
    void cameraMoveToBack();
    // Any unit bar: its size and place at the bottom left, added to the screen.
    void initCommandBar(CommandBar* bar);
    // The back button's work: off the stack, the camera back.
    void processBack();

    CUnitAnimal* getOwnUnitBar() const { return m_pOwnUnitBar; }
    CUnitAnimal* getFridUnitBar() const { return m_pFridUnitBar; }
    CUnitPet* getPetBar() const { return m_pPetBar; }
    CMsgBarFrame* getMsgBar() const { return m_pMsgBar; }
    CAnimalInfoBar* getInfoBar() const { return m_pInfoBar; }
    CButton* getLigationButton() const { return m_pLigationBtn; }
    CView* getLigationPanel() const { return m_pLigationPanel; }
    CTextView* getLigationCount() const { return m_pLigationCount; }
    CButton* getNextButton() const { return m_pNextBtn; }
    CButton* getPrevButton() const { return m_pPrevBtn; }
    CButton* getBackButton() const { return m_pBackBtn; }
    // The ranch camera, or null.
    CCamera* getCamera() const;

private:
    CButton* makeButton(int id, int texture, int kind);
    void showLigation(bool show);
    void stepTo(Animal* animal);

    CButton* m_pLigationBtn;
    CView* m_pLigationPanel;
    CTextView* m_pLigationCount;
    CUnitAnimal* m_pOwnUnitBar;
    CUnitAnimal* m_pFridUnitBar = nullptr;
    CUnitPet* m_pPetBar = nullptr;
    CMsgBarFrame* m_pMsgBar;
    CAnimalInfoBar* m_pInfoBar;
    CButton* m_pNextBtn;
    CButton* m_pPrevBtn;
    CButton* m_pBackBtn;
};

// A button of the single-animal screen: the screen and the button kind
// (e_single_main_btn_type).
class CSingleMainListener : public CUIMouseListener {
public:
    CSingleMainListener(CSingleMainFrame* frame, int kind) : m_pFrame(frame), m_nKind(kind) {}

    void mouseClicked(const CUIMouseEvent& ev) override;

    int getKind() const { return m_nKind; }

private:
    CSingleMainFrame* m_pFrame;  // holds the button that holds this listener
    int m_nKind;
};

// The reply to a ligation from the single-animal screen's ligation button: the
// reward box, then the screen's unit bar again. Runs on the HTTP worker under the
// game lock.
class CLigationDelegate : public GoodsActionDelegate {
public:
    void didLigation(unsigned int exp, unsigned int objId) override;
};

} // namespace GEngine
