/*
 * Feeds a table view with numbered text rows and keeps a record of what the table did with them.
 * The table pulls the count, heights and cells through the data source and delegate calls; a cell
 * is made only when none can be reused, and each selection is added to a list.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKTableView.h"
#include "Platform/shellkit/SKTableViewCell.h"

namespace tillora::test {

// A table's rows numbered from 0 ("<prefix>N<suffix>"), 40 points each, cells
// reused by one identifier; counts the cells it had to make and the rows tapped.
class NumberedRows : public GEngine::SKTableViewDataSource, public GEngine::SKTableViewDelegate {
public:
    NumberedRows(int count, std::string prefix, std::string suffix = std::string())
        : count(count), m_prefix(std::move(prefix)), m_suffix(std::move(suffix)) {}
    // The section is ignored, so every section has the same number of rows.
    int numberOfRows(GEngine::SKTableView&, int) override { return count; }
    std::shared_ptr<GEngine::SKTableViewCell> cellForRow(GEngine::SKTableView& table, GEngine::SKIndexPath path) override {
        auto cell = table.dequeueReusableCell("r");
        if (!cell) {
            // The identifier must equal the one asked for above, or cells made here would not be
            // found for reuse.
            cell = std::make_shared<GEngine::SKTableViewCell>(GEngine::SK_CELL_DEFAULT, "r");
            ++made;
        }
        // Set on reused cells too, which would otherwise show their former row: prefix "Row " and
        // suffix "!" give "Row 3!" for row 3.
        cell->textLabel().setText(m_prefix + std::to_string(path.row) + m_suffix);
        return cell;
    }
    double heightForRow(GEngine::SKTableView&, GEngine::SKIndexPath) override { return 40; }
    void didSelectRow(GEngine::SKTableView&, GEngine::SKIndexPath path) override { selected.push_back(path.row); }

    int count;
    int made = 0;
    std::vector<int> selected;

private:
    std::string m_prefix, m_suffix;
};

} // namespace tillora::test
