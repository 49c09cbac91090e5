/*
 * Shows what can be done in the ranch on screen as a row of icons and turns a tap into that
 * action. onCreate builds the five icons once; after that updateActState decides from the data
 * pool which of them show, and hides the whole bar when none does. showActState and hideActState
 * set a flag that later updates respect. Taps on the collect and steal icons are passed to the
 * command bars' buttons, the others run a ranch command directly.
 */
#include "FzClient/mainFrame/CActStateBar.h"

#include <string>

#include "FzClient/commctrl/CommButton.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/CUserCommandFrame.h"
#include "FzClient/mainFrame/IMainScreen.h"
#include "FzClient/mainFrame/IMainScreenActions.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CUIEventManager.h"

namespace GEngine {

namespace {

const int kIcons = 5;
// Four places for five icons, 4 * 35 = 140 wide: the own and visited state icons share the
// leftmost place, since a ranch is either the player's or another's.
const int kBarWidth = 4 * CActStateBar::kIconSize;

} // namespace

CActStateBar::CActStateBar() {
    setTextureId(kBackground, std::string());
    setAlpha(1.0f);
    setSize(kBarWidth, kIconSize);
}

// Both margins count from the neighbour when one is given, otherwise from the parent's edge. The
// neighbours must already exist, so icons are created from left to right.
CButton* CActStateBar::createView(CView* parent, CView* left, CView* upper, int width, int height, int leftMargin,
                                  int topMargin) {
    // Its picture is the caller's.
    CButton* b = makeCommButton(kCommButtonNone, kCommButtonNone, kPressed);
    b->setSize(width, height);
    CUIRelativeLayoutParams* lp = b->getLayoutParams();
    if (left)
        lp->addRule(RULE_RIGHT_OF, left);
    else
        lp->addRule(RULE_PARENT_LEFT, parent);
    if (upper)
        lp->addRule(RULE_BELOW, upper);
    else
        lp->addRule(RULE_PARENT_TOP, parent);
    lp->m_leftMargin = leftMargin;
    lp->m_topMargin = topMargin;
    parent->addChild(b, 0, 0, true);
    return b;
}

// The row is a chain: evolve stands right of the own state, cure right of evolve, drop right of
// cure. With no margins the left edges are 0, 35, 70 and 105. The visited state lies over the own
// state, so updateActState must never show both.
void CActStateBar::onCreate() {
    m_pOwnState = createView(this, nullptr, nullptr, kIconSize, kIconSize, 0, 0);
    m_pOwnState->setId(ID_OWN_STATE);
    m_pOwnState->setTextureId(TEX_OWN_FILL, std::string());
    m_pVisitedState = createView(this, nullptr, nullptr, kIconSize, kIconSize, 0, 0);
    m_pVisitedState->setId(ID_VISITED_STATE);
    m_pVisitedState->setTextureId(TEX_VISITED_STEAL, std::string());
    m_pEvolve = createView(this, m_pOwnState, nullptr, kIconSize, kIconSize, 0, 0);
    m_pEvolve->setId(ID_EVOLVE);
    m_pEvolve->setTextureId(TEX_EVOLVE, std::string());
    m_pCure = createView(this, m_pEvolve, nullptr, kIconSize, kIconSize, 0, 0);
    m_pCure->setId(ID_CURE);
    m_pCure->setTextureId(TEX_CURE, std::string());
    m_pDrop = createView(this, m_pCure, nullptr, kIconSize, kIconSize, 0, 0);
    m_pDrop->setId(ID_DROP);
    m_pDrop->setTextureId(TEX_DROP, std::string());
}

void CActStateBar::updateActState() {
    // While the flag is set, a refresh from elsewhere cannot bring the bar back; only showActState
    // clears it.
    if (m_bHidden) {
        setVisible(false);
        return;
    }
    // An update may come before onCreate, when the pointers are still null, hence the check in the
    // loop. Hiding every icon first lets the branches below switch on only what applies.
    CButton* icons[kIcons] = {m_pVisitedState, m_pOwnState, m_pCure, m_pEvolve, m_pDrop};
    for (CButton* icon : icons)
        if (icon)
            icon->setVisible(false);
    if (!m_pOwnState)
        return; // not built yet
    CDataPool* pool = CDataPool::getInsance();
    const AnimalData& animals = pool->getAnimalData(pool->getCurRanch());
    if (mainrules::isOwnRanch(*pool)) {
        const uint32_t fill = pool->m_myUserInfo.uStgFill;
        // Bit 2 is tested before bit 1, so a value of 3 shows the full picture and not the fill
        // one. With neither bit set the icon stays hidden.
        if (fill & 2u) {
            m_pOwnState->setTextureId(TEX_OWN_FULL, std::string());
            m_pOwnState->setVisible(true);
        } else if (fill & 1u) {
            m_pOwnState->setTextureId(TEX_OWN_FILL, std::string());
            m_pOwnState->setVisible(true);
        }
        m_pDrop->setVisible(animals.hasThisAnimal(kPastLastStageNotPetMask) != nullptr);
        m_pCure->setVisible(animals.hasThisAnimal(kIllMask) != nullptr);
    } else {
        const uint32_t steal = pool->getCurUserInfo(WHOSE_FRIEND_RANCH).IsSteal;
        if (steal & 2u) {
            m_pVisitedState->setTextureId(TEX_VISITED_STEAL_MORE, std::string());
            m_pVisitedState->setVisible(true);
        } else if (steal & 1u) {
            m_pVisitedState->setTextureId(TEX_VISITED_STEAL, std::string());
            m_pVisitedState->setVisible(true);
        }
        // The drop icon is not touched in this branch and stays hidden from the loop above:
        // clearing out is offered only in the player's own ranch.
        m_pCure->setVisible(animals.hasThisAnimal(kIllMask) != nullptr);
    }
    m_pEvolve->setVisible(animals.hasThisAnimal(kEvolveMask) != nullptr);

    bool any = false;
    for (CButton* icon : icons)
        any = any || icon->isVisible();
    if (any && !mainrules::isOwnRanch(*pool)) {
        // A small player's ranch shows its state only to players as small.
        const uint32_t limit = static_cast<uint32_t>(pool->getParam(mainrules::PARAM_STATE_BAR_LEVEL));
        // With a limit of 10, a ranch of level 5 hides the bar from a player of level 12 but shows
        // it to one of level 8. A ranch of level 10 or more shows it to everyone.
        if (pool->getCurUserInfo(WHOSE_FRIEND_RANCH).uLevel < limit && pool->m_myUserInfo.uLevel >= limit)
            any = false;
    }
    setVisible(any);
    m_bHidden = false;
}

void CActStateBar::showActState() {
    m_bHidden = false;
    updateActState();
}

// The update runs at once, so the bar disappears now and not at the next refresh.
void CActStateBar::hideActState() {
    m_bHidden = true;
    updateActState();
}

// Only clicks on the bar's own icons matter. Each path returns 0, whether or not something was
// started.
int CActStateBar::onEvent(int msg, CView* src, int, int) {
    if (msg != UI_EVENT_CLICK || !src)
        return 0;
    IMainScreen* screen = IMainScreen::of(this);
    CDataPool* pool = CDataPool::getInsance();
    if (src == m_pOwnState) {
        // The harvest runs with the command bar's own rules.
        CUserCommandFrame* bar = screen ? screen->getOwnCommandBar() : nullptr;
        // The click is posted to the button instead of running a command here, so the button's own
        // handler decides. Without a screen, bar or button the tap does nothing.
        if (bar && bar->getHarvestBtn())
            CUIEventManager::getInstance()->postClick(bar->getHarvestBtn());
        return 0;
    }
    if (src == m_pVisitedState) {
        CUserCommandFrame* bar = screen ? screen->getFridCommandBar() : nullptr;
        if (bar && bar->getStealBtn())
            CUIEventManager::getInstance()->postClick(bar->getStealBtn());
        return 0;
    }
    e_ranch_command command;
    if (src == m_pCure)
        command = RANCH_CMD_CURE;
    else if (src == m_pDrop)
        command = RANCH_CMD_DROP;
    else if (src == m_pEvolve)
        command = RANCH_CMD_EVOLVE;
    else
        return 0;
    // The command goes to the ranch on screen at the moment of the tap, given by both its id and
    // its kind.
    if (IMainScreenActions* actions = getMainScreenActions())
        actions->runCommand(command, pool->getCurRanchId(), pool->getCurRanch());
    else
        refuseMainAction("ranch command", command);
    return 0;
}

} // namespace GEngine
