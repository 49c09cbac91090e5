/*
 * Lays up to six cells around a square board, using one table for which places a ring of a given
 * size uses and another for where those places sit. A subclass hands its cells to setRingCell
 * first; onCreate then anchors them to the board, hidden. To draw, the subclass asks cellType for
 * the place of an entry, fetches that cell and shows it.
 */
#include "FzClient/animalList/RingGridFrame.h"

#include <string>

#include "FzClient/animalList/RingCell.h"

namespace GEngine {

namespace {

// Row kinds - 1: the place of each entry, 0 none.
constexpr int kPlacement[RingGridFrame::kCells][RingGridFrame::kCells] = {
    {1, 0, 0, 0, 0, 0}, {1, 4, 0, 0, 0, 0}, {1, 3, 5, 0, 0, 0},
    {6, 2, 3, 5, 0, 0}, {1, 2, 3, 5, 6, 0}, {1, 2, 3, 4, 5, 6},
};

// The layout rules of a place against the board, with the top and bottom margins that push the
// side places in from the corners.
struct Place {
    int rules;
    int top, bottom;
};

// Places 1 to 6 on the board.
constexpr Place kPlaces[RingGridFrame::kCells] = {
    {RULE_PARENT_TOP | RULE_CENTER_HORIZONTAL, 0, 0},
    {RULE_PARENT_RIGHT | RULE_PARENT_TOP, RingGridFrame::kSideMargin, 0},
    {RULE_PARENT_RIGHT | RULE_PARENT_BOTTOM, 0, RingGridFrame::kSideMargin},
    {RULE_PARENT_BOTTOM | RULE_CENTER_HORIZONTAL, 0, 0},
    {RULE_PARENT_LEFT | RULE_PARENT_BOTTOM, 0, RingGridFrame::kSideMargin},
    {RULE_PARENT_LEFT | RULE_PARENT_TOP, RingGridFrame::kSideMargin, 0},
};

} // namespace

// The row is chosen by the ring's size: entry 0 of 4 goes to place 6, entry 1 of 2 to place 4. The
// result 0 is no place, and getRingCell answers it with null.
int RingGridFrame::cellType(int kinds, int index) {
    if (kinds < 1 || kinds > kCells || index < 0 || index >= kCells) return 0;
    return kPlacement[kinds - 1][index];
}

RingGridFrame::RingGridFrame(int boardTexture) : m_pBoard(new CView()), m_boardTexture(boardTexture) {
    setSize(kBoardSize, kBoardSize);
}

RingGridFrame::~RingGridFrame() {
    // Until onCreate runs, neither board nor cells have been given to addChild, so the grid
    // deletes them itself; afterwards it must leave them alone.
    if (isCreated()) return;
    for (RingCell*& cell : m_pCells) {
        delete cell;
        cell = nullptr;
    }
    delete m_pBoard;
}

void RingGridFrame::setRingCell(int number, RingCell* cell) {
    if (number >= 1 && number <= kCells) m_pCells[number - 1] = cell;
}

RingCell* RingGridFrame::getRingCell(int number) const {
    return number >= 1 && number <= kCells ? m_pCells[number - 1] : nullptr;
}

void RingGridFrame::onCreate() {
    m_pBoard->setSize(kBoardSize, kBoardSize);
    m_pBoard->setTextureId(m_boardTexture, std::string());
    m_pBoard->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, this);
    addChild(m_pBoard, 0, 0, true);
    for (int i = 0; i < kCells; ++i) {
        RingCell* cell = m_pCells[i];
        // A subclass may leave a place without a cell.
        if (!cell) continue;
        cell->getLayoutParams()->setMargin(0, kPlaces[i].top, 0, kPlaces[i].bottom);
        cell->getLayoutParams()->addRule(kPlaces[i].rules, m_pBoard);
        cell->setVisible(false);
        m_pBoard->addChild(cell, 0, 0, false);
    }
}

void RingGridFrame::hideCells() {
    for (RingCell* cell : m_pCells)
        if (cell) cell->setVisible(false);
}

} // namespace GEngine
