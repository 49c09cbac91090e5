#pragma once
#include "FzClient/commctrl/TableFrame.h"

namespace GEngine {

// A spinner-paged table of a fixed number of rows and columns a page whose rows
// share the table's height; a click on a cell and a turned page do nothing
// unless a subclass says otherwise.
class RowsTableFrame : public TableFrame {
public:
    RowsTableFrame(int rows, int columns);

    void setRowsNum(int rows) { m_nRows = rows; }
    void setColomns(int columns) { m_nColumns = columns; }

    int numberOfRowsInTable() override { return m_nRows; }
    int NumOfColomnsInTable() override { return m_nColumns; }
    int getRowHeight(int tableHeight, int position) override;
    void didClickedRowAt(int, int, bool) override {}
    void pageHasChange(e_table_page_act, int) override {}

protected:
    // Cells a page, 0 for a shape without cells.
    int cellsPerPage() const;

    int m_nRows;
    int m_nColumns;
};

} // namespace GEngine
