/*
 * Draws the remembered accounts as a table over the screen below, with a closing row last. The
 * pool's list is reached through withAccounts, which builds a fresh model for each access, so the
 * view keeps no accounts itself, only the row count in m_nRowNum. That count includes the closing
 * row and drives layout, drawing and taps alike, so it has to change before the table is placed or
 * reloaded. A tap copies an account out and passes it to the callback; a delete goes through the
 * model and then redraws.
 */
#include "Classes/AccountView.h"

#include <algorithm>

#include "Classes/AccountListModel.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/base/CAutoLock.h"
#include "IPhoneView/Transitions.h"
#include "Platform/shellkit/SKButton.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKTableViewCell.h"

namespace GEngine {

namespace {

// Runs f on a model of the pool's accounts while the game lock is held. The plain auto return type
// yields a value, never a reference, but a pointer from the model must not outlive f: copy what it
// points to inside.
template <class F>
auto withAccounts(int platType, F f) {
    CAutoLock lock(&CDataPool::s_critSec);
    AccountListModel model(CDataPool::getInsance()->m_accountInfo, platType);
    return f(model);
}

} // namespace

AccountView::AccountView(const SKRect& frame, int platType, std::string dir, Chosen chosen)
    : SKView(frame), m_ePlatType(platType), m_dir(std::move(dir)), m_chosen(std::move(chosen)) {
    setBackgroundColor(SKColor{0, 0, 0, 0.8});
    m_nRowNum = withAccounts(platType, [](AccountListModel& m) { return m.rowCount(); });
    m_Table = std::make_shared<SKTableView>(SKRect{}, SK_TABLE_GROUPED);
    m_Table->setBackgroundColor(SKColor{0, 0, 0, 0});
    addSubview(m_Table);
    placeTable();
}

// The table gets pointers that share ownership with the list, and such ownership exists only once
// make_shared has returned, so the constructor cannot do this wiring.
std::shared_ptr<AccountView> AccountView::make(const SKRect& frame, int platType, std::string dir, Chosen chosen) {
    auto list = std::make_shared<AccountView>(frame, platType, std::move(dir), std::move(chosen));
    list->m_Table->setDataSource(std::shared_ptr<SKTableViewDataSource>(list, static_cast<SKTableViewDataSource*>(list.get())));
    list->m_Table->setDelegate(std::shared_ptr<SKTableViewDelegate>(list, static_cast<SKTableViewDelegate*>(list.get())));
    list->m_Table->reloadData();
    return list;
}

// The longer side is taken as the width whatever way round the frame is. For a 320 x 480 frame and
// five rows, x is (480 - 280) / 2 = 100, y is (320 - 190) / 2 = 65 and the height is 40 + 190 =
// 230; the extra 40 is left out of the centring.
void AccountView::placeTable() {
    const SKRect f = frame();
    const double longer = std::max(f.width, f.height), shorter = std::min(f.width, f.height);
    m_Table->setFrame({(longer - kTableWidth) / 2, (shorter - m_nRowNum * kRowHeight) / 2, kTableWidth,
                       kExtraHeight + m_nRowNum * kRowHeight});
}

std::shared_ptr<SKTableViewCell> AccountView::cellForRow(SKTableView& table, SKIndexPath path) {
    const std::string id = std::to_string(path.row);
    std::shared_ptr<SKTableViewCell> cell = table.dequeueReusableCell(id);
    if (!cell) cell = std::make_shared<SKTableViewCell>(SK_CELL_DEFAULT, id);
    cell->setBackgroundColor(SKColor{0.612, 0.87, 0.569, 1});
    const int row = path.row;
    const bool back = row == m_nRowNum - 1;
    cell->textLabel().setText(back ? AccountListModel::kTextBack
                                   : withAccounts(m_ePlatType, [row](AccountListModel& m) { return m.rowText(row); }));
    if (back) {
        // Cells are reused by row number, so after a delete the last account's old cell can come
        // back as the closing row and must lose its button.
        cell->setAccessoryView(nullptr);
        return cell;
    }
    auto del = std::make_shared<SKButton>(SKRect{0, 0, 26, 26});
    del->setTag(kDeleteTag);
    del->setTitle("删除");
    // A weak reference, since the list owns the table and a strong one held by a cell's button
    // could keep the list alive for good. The raw cell pointer is only compared.
    std::weak_ptr<SKView> self = weak_from_this();
    SKTableViewCell* owner = cell.get();
    del->addAction([self, owner](SKButton&) {
        auto list = std::static_pointer_cast<AccountView>(self.lock());
        if (!list) return;
        // The cell's row now, not the one it was made for: rows move up after a delete.
        for (int r = 0; r < list->m_nRowNum; ++r)
            if (list->m_Table->cellForRowAtIndexPath({0, r}) == owner) return list->deleteAccount(r);
    });
    cell->setAccessoryView(del);
    return cell;
}

void AccountView::didSelectRow(SKTableView&, SKIndexPath path) {
    const int row = path.row;
    if (row != m_nRowNum - 1 && m_chosen) {
        // The account is copied under the lock and handed on after its release, so the callback
        // does not run with the game lock held.
        Account chosen;
        const bool found = withAccounts(m_ePlatType, [row, &chosen](AccountListModel& m) {
            const Account* a = m.account(row);
            if (a) chosen = *a;
            return a != nullptr;
        });
        if (found) m_chosen(chosen);
        chosen.clear();
    }
    toSuperView();
}

void AccountView::deleteAccount(int row) {
    const std::string dir = m_dir;
    if (!withAccounts(m_ePlatType, [row, &dir](AccountListModel& m) { return m.deleteRow(row, dir); })) return;
    // The list is one row shorter, as the player just saw a row go.
    --m_nRowNum;
    placeTable();
    m_Table->reloadData();
}

void AccountView::toSuperView() {
    // Holds the view until the end of the method, as leaving the parent may drop its last other
    // owner.
    std::shared_ptr<SKView> keep = shared_from_this();
    if (SKView* parent = superview()) animatePush(5, *parent);
    removeFromSuperview();
}

} // namespace GEngine
