/*
 * Serves a settings table from cells built beforehand. makeList creates the table and makes the
 * rows object both its data source and its delegate; the table then asks it for counts, cells and
 * heights, and a position outside the sections gives zero or null. Taps come back through
 * didSelectRow and go on to onSelect. Sections belong in place before makeList, which loads the
 * table at once.
 */
#include "IPhoneView/SettingsRows.h"

#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKNavigationBar.h"
#include "Platform/shellkit/SKTableViewCell.h"

namespace GEngine {

namespace {

constexpr double kListWidth = 320;

} // namespace

std::shared_ptr<SKTableView> SettingsRows::makeList(double screenWidth, double screenHeight,
                                                    const std::shared_ptr<SettingsRows>& rows) {
    const double top = SKNavigationBar::kHeight;
    // A screen 480 wide puts the list at x = 80. Its height is what the bar leaves, so it ends at
    // the bottom edge of the screen.
    auto table = std::make_shared<SKTableView>(SKRect{(screenWidth - kListWidth) / 2, top, kListWidth, screenHeight - top},
                                               SK_TABLE_GROUPED);
    table->setBackgroundColor(SKColor::clear());
    table->setDataSource(rows);
    table->setDelegate(rows);
    table->reloadData();
    return table;
}

std::shared_ptr<SKTableViewCell> SettingsRows::namedCell(const std::string& name) {
    auto cell = std::make_shared<SKTableViewCell>(SK_CELL_DEFAULT, std::string());
    cell->textLabel().setText(name);
    return cell;
}

// Bounds check shared by the cell and height lookups. With sections of 2 and 3 rows, section 1 row
// 2 is the last one found; section 1 row 3 and section 2 row 0 both give null.
const SettingsRows::Row* SettingsRows::row(SKIndexPath path) const {
    if (path.section < 0 || path.section >= static_cast<int>(m_sections.size())) return nullptr;
    const std::vector<Row>& rows = m_sections[path.section];
    if (path.row < 0 || path.row >= static_cast<int>(rows.size())) return nullptr;
    return &rows[path.row];
}

int SettingsRows::numberOfRows(SKTableView&, int section) {
    if (section < 0 || section >= static_cast<int>(m_sections.size())) return 0;
    return static_cast<int>(m_sections[section].size());
}

std::shared_ptr<SKTableViewCell> SettingsRows::cellForRow(SKTableView& table, SKIndexPath path) {
    const Row* r = row(path);
    if (!r) return nullptr;
    // Every row keeps its own cell; one scrolled out waits in the table's pool,
    // which is drained as the row comes back so the pool does not grow.
    table.dequeueReusableCell(r->cell->reuseIdentifier());
    return r->cell;
}

double SettingsRows::heightForRow(SKTableView&, SKIndexPath path) {
    const Row* r = row(path);
    return r ? r->height : 0;
}

void SettingsRows::didSelectRow(SKTableView& table, SKIndexPath path) {
    // Deselected before the callback, so the highlight is cleared whatever onSelect does next, and
    // also when none is set.
    table.deselectRow(path, true);
    if (onSelect) onSelect(path);
}

} // namespace GEngine
