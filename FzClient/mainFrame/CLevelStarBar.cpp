/*
 * Turns a number into a row of three icons: the value is kept as given, clamped only when its
 * table row is looked up, and showRow then applies that row to icons made once in the constructor.
 */
#include "FzClient/mainFrame/CLevelStarBar.h"

#include <string>

namespace GEngine {

namespace {

const int kSun = 8021;
const int kMoon = 8022;
const int kStar = 8023;

// Value 5 gives one moon, one sun and a hidden third icon. Zeros stand only at the end of a row,
// so the shown icons stay packed to the left.
const int kRowsTable[CLevelStarBar::kRows][CLevelStarBar::kIcons] = {
    {0, 0, 0},
    {kSun, 0, 0},
    {kSun, kSun, 0},
    {kSun, kSun, kSun},
    {kMoon, 0, 0},
    {kMoon, kSun, 0},
    {kMoon, kSun, kSun},
    {kMoon, kMoon, 0},
    {kMoon, kMoon, kSun},
    {kMoon, kMoon, kMoon},
    {kStar, 0, 0},
    {kStar, kMoon, 0},
    {kStar, kMoon, kMoon},
    {kStar, kStar, 0},
    {kStar, kStar, kMoon},
    {kStar, kStar, kStar},
};

} // namespace

CLevelStarBar::CLevelStarBar() : m_pIcons{}, m_nValue(0) {
    CView* left = nullptr;
    for (CView*& icon : m_pIcons) {
        icon = new CView();
        icon->setSize(kIconSize, kIconSize);
        CUIRelativeLayoutParams* lp = icon->getLayoutParams();
        lp->clearRules();
        lp->addRule(RULE_PARENT_TOP, this);
        if (left)
            lp->addRule(RULE_RIGHT_OF, left);
        else
            lp->addRule(RULE_PARENT_LEFT, this);
        addChild(icon, 0, 0, false);
        left = icon;
    }
    showRow();
}

CNode* CLevelStarBar::Copy() {
    CLevelStarBar* fresh = new CLevelStarBar();
    CView* made[kIcons];
    // Noted before finishCopy, while the new bar holds nothing but its own icons.
    for (int i = 0; i < kIcons; ++i) made[i] = fresh->m_pIcons[i];
    finishCopy(fresh);
    // The copied icons follow the ones the new bar made itself: those go.
    for (CView* icon : made) delete icon;
    // The array still points at the deleted icons until this loop aims it at the copies.
    int i = 0;
    for (CView* v = fresh->firstChildView(); v && i < kIcons; v = v->nextSiblingView()) fresh->m_pIcons[i++] = v;
    fresh->m_nValue = m_nValue;
    return fresh;
}

const int* CLevelStarBar::iconsOf(int value) {
    // 20 gives row 15, -3 gives row 0.
    const int row = value < 0 ? 0 : (value >= kRows ? kRows - 1 : value);
    return kRowsTable[row];
}

void CLevelStarBar::SetPicture(int value) {
    m_nValue = value;
    showRow();
}

void CLevelStarBar::showRow() {
    const int* row = iconsOf(m_nValue);
    for (int i = 0; i < kIcons; ++i) {
        // A hidden icon keeps its last texture.
        if (row[i] != 0)
            m_pIcons[i]->setTextureId(row[i], std::string());
        m_pIcons[i]->setVisible(row[i] != 0);
    }
}

} // namespace GEngine
