/*
 * Gives a paged table its fixed rows and columns and splits its height evenly, guarding against
 * shapes without rows or columns.
 */
#include "FzClient/friend/RowsTableFrame.h"

namespace GEngine {

RowsTableFrame::RowsTableFrame(int rows, int columns)
    : TableFrame(TABLE_PAGE_SPINNER), m_nRows(rows), m_nColumns(columns) {}

int RowsTableFrame::getRowHeight(int tableHeight, int) { return m_nRows > 0 ? tableHeight / m_nRows : tableHeight; }

int RowsTableFrame::cellsPerPage() const { return m_nRows > 0 && m_nColumns > 0 ? m_nRows * m_nColumns : 0; }

} // namespace GEngine
