#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "Platform/shellkit/SKTableView.h"

namespace GEngine {

class SKTableViewCell;

// The fixed rows of a settings list: sections of cells made once, each with its
// height. A tap on a row runs onSelect and deselects the row; without onSelect
// the rows cannot be selected.
class SettingsRows : public SKTableViewDataSource, public SKTableViewDelegate {
public:
    struct Row {
        std::shared_ptr<SKTableViewCell> cell;
        double height = 40;
    };

    std::function<void(SKIndexPath)> onSelect;

    void addSection(std::vector<Row> rows) { m_sections.push_back(std::move(rows)); }
    // The grouped list of a settings screen that wide and high: 320 points wide,
    // centred, below the bar, transparent, showing these rows (held by the caller).
    static std::shared_ptr<SKTableView> makeList(double screenWidth, double screenHeight,
                                                 const std::shared_ptr<SettingsRows>& rows);
    // A cell of the default style with its name, no accessory.
    static std::shared_ptr<SKTableViewCell> namedCell(const std::string& name);

    int numberOfSections(SKTableView&) override { return static_cast<int>(m_sections.size()); }
    int numberOfRows(SKTableView&, int section) override;
    std::shared_ptr<SKTableViewCell> cellForRow(SKTableView&, SKIndexPath path) override;
    double heightForRow(SKTableView&, SKIndexPath path) override;
    void didSelectRow(SKTableView& table, SKIndexPath path) override;

private:
    const Row* row(SKIndexPath path) const;

    std::vector<std::vector<Row>> m_sections;
};

} // namespace GEngine
