#pragma once
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class RingCell;

// A round board with six places around its centre, numbered clockwise from the
// top: 1 top centre, 2 upper right, 3 lower right, 4 bottom centre, 5 lower left,
// 6 upper left. The requirements of an atlas task and the ingredients of a
// compound recipe are laid out on it by one placement table.
class RingGridFrame : public CFrame {
public:
    static constexpr int kCells = 6;
    static constexpr int kBoardSize = 180;
    static constexpr int kSideMargin = 45;

    // The cell (1 to 6) that shows entry index (from 0) of a ring holding `kinds`
    // entries; 0 for none (index past the row, or kinds outside 1 to 6).
    static int cellType(int kinds, int index);

    explicit RingGridFrame(int boardTexture);
    // Cells that never joined the board go with the grid.
    ~RingGridFrame() override;

    // Builds the board and places the cells given to setRingCell.
    void onCreate() override;

    // The cell at place number (1 to 6), or null.
    RingCell* getRingCell(int number) const;
    CView* getBoard() const { return m_pBoard; }
    // Hides all six.
    void hideCells();

protected:
    // The subclass's cell for place number (1 to 6), before the grid is added.
    void setRingCell(int number, RingCell* cell);

private:
    CView* m_pBoard;
    int m_boardTexture;
    RingCell* m_pCells[kCells] = {};
};

} // namespace GEngine
