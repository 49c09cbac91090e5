/*
 * Shows the address book's mobile numbers in a plain table and lays a message screen over it for
 * the row tapped. The constructor reads the records once, then builds the table and connects it to
 * an inner adapter, which turns a record into a cell and passes a tap back to openMessage. The
 * adapter reads the list's own vector, so the records must be in place before the table first
 * loads.
 */
#include "IPhoneView/InvistView.h"

#include "IPhoneView/SMSView.h"
#include "IPhoneView/Transitions.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKNavigationBar.h"
#include "Platform/shellkit/SKTableView.h"
#include "Platform/shellkit/SKTableViewCell.h"

namespace GEngine {

namespace {

constexpr const char* kCellId = "MobileNum";
constexpr int kNameTag = 1, kNumberTag = 2;
constexpr TransitionSubtype kFromTop = 1;

// Both labels fit the row without touching: the first spans x 10 to 190, the second starts at 200,
// and both end at y 34 in a row of 36.
std::shared_ptr<SKLabel> cellLabel(double x, int tag) {
    auto label = std::make_shared<SKLabel>(SKRect{x, 2, 180, 32});
    label->setTag(tag);
    label->setBackgroundColor(SKColor::clear());
    return label;
}

} // namespace

// The table's rows and taps; the list owns it and outlives it.
class InvistView::Rows : public SKTableViewDataSource, public SKTableViewDelegate {
public:
    explicit Rows(InvistView& list) : m_list(list) {}
    int numberOfRows(SKTableView&, int) override { return static_cast<int>(m_list.m_records.size()); }
    std::shared_ptr<SKTableViewCell> cellForRow(SKTableView& table, SKIndexPath path) override {
        // A reused cell already carries its two labels, so they are added only to a new one. Both
        // texts are set again below because the reused cell still shows its earlier record.
        std::shared_ptr<SKTableViewCell> cell = table.dequeueReusableCell(kCellId);
        if (!cell) {
            cell = std::make_shared<SKTableViewCell>(SK_CELL_DEFAULT, kCellId);
            cell->addSubview(cellLabel(10, kNameTag));
            cell->addSubview(cellLabel(200, kNumberTag));
        }
        const MobileNum& record = m_list.m_records[static_cast<size_t>(path.row)];
        static_cast<SKLabel*>(cell->viewWithTag(kNameTag))->setText(record.name);
        static_cast<SKLabel*>(cell->viewWithTag(kNumberTag))->setText(record.num);
        return cell;
    }
    double heightForRow(SKTableView&, SKIndexPath) override { return kRowHeight; }
    void didSelectRow(SKTableView& table, SKIndexPath path) override {
        table.deselectRow(path, false);
        m_list.openMessage(static_cast<size_t>(path.row));
    }

private:
    InvistView& m_list;
};

InvistView::InvistView(const SKRect& frame, IAddressBook& book, std::shared_ptr<ISmsSender> sender,
                       std::string invitation, std::string note)
    : FarmView(frame, kTitle),
      m_records(AddressBook::readMobile(book)),
      m_sender(std::move(sender)),
      m_invitation(std::move(invitation)),
      m_note(std::move(note)),
      m_rows(std::make_shared<Rows>(*this)) {
    // The table starts under the navigation bar and gives up that height, so its last rows are not
    // pushed below the frame.
    const double top = SKNavigationBar::kHeight;
    m_table = std::make_shared<SKTableView>(SKRect{0, top, frame.width, frame.height - top}, SK_TABLE_PLAIN);
    m_table->setDataSource(m_rows);
    m_table->setDelegate(m_rows);
    addSubview(m_table);
    m_table->reloadData();
}

InvistView::~InvistView() = default;

std::shared_ptr<SMSView> InvistView::openMessage(size_t row) {
    // With five records, row 5 is already out of range and lays nothing over the list.
    if (row >= m_records.size()) return nullptr;
    auto message = std::make_shared<SMSView>(bounds(), m_sender, m_invitation, m_note);
    message->setPhone(m_records[row].num);
    // The tap handler ignores the returned pointer, so being a subview is what keeps the message
    // screen alive.
    addSubview(message);
    animateMoveIn(kFromTop, *this);
    return message;
}

} // namespace GEngine
