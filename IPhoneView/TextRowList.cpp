/*
 * Shows a vector of texts as a table and reports taps by index. One Rows object serves as both
 * data source and delegate, reading the texts and the callback through a reference to the list.
 * The constructor fills those members before it hands Rows to the table and loads the rows.
 */
#include "IPhoneView/TextRowList.h"

#include "Platform/shellkit/SKFont.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKTableViewCell.h"

namespace GEngine {

// The list's source and delegate; the list owns it and outlives its calls.
class TextRowList::Rows : public SKTableViewDataSource, public SKTableViewDelegate {
public:
    explicit Rows(TextRowList& owner) : m_owner(owner) {}
    int numberOfRows(SKTableView&, int) override { return static_cast<int>(m_owner.m_rows.size()); }
    std::shared_ptr<SKTableViewCell> cellForRow(SKTableView& table, SKIndexPath path) override {
        std::shared_ptr<SKTableViewCell> cell = table.dequeueReusableCell("row");
        if (!cell) cell = std::make_shared<SKTableViewCell>(SK_CELL_DEFAULT, "row");
        // A dequeued cell may still carry the row it showed before, so the text is set on each
        // request.
        cell->textLabel().setText(m_owner.m_rows[static_cast<size_t>(path.row)]);
        cell->textLabel().setFont(SKFont::system(14));
        cell->setAccessoryType(SK_ACCESSORY_DISCLOSURE);
        return cell;
    }
    double heightForRow(SKTableView&, SKIndexPath) override { return kRowHeight; }
    void didSelectRow(SKTableView& table, SKIndexPath path) override {
        // The choice may push a screen or close this one: the list stays alive through it.
        std::shared_ptr<SKView> keep = table.shared_from_this();
        // Calling an empty std::function would throw, hence the test. After the call only the
        // table is used, which keep still holds.
        if (m_owner.m_onSelect) m_owner.m_onSelect(static_cast<size_t>(path.row));
        table.deselectRow(path, true);
    }

private:
    TextRowList& m_owner;
};

TextRowList::TextRowList(const SKRect& frame, std::vector<std::string> rows, std::function<void(size_t)> onSelect)
    : SKTableView(frame, SK_TABLE_GROUPED), m_rows(std::move(rows)), m_onSelect(std::move(onSelect)),
      m_source(std::make_shared<Rows>(*this)) {
    setBackgroundColor(SKColor::clear());
    setDataSource(m_source);
    setDelegate(m_source);
    reloadData();
}

TextRowList::~TextRowList() = default;

} // namespace GEngine
