#include "IPhoneView/PaySelView.h"

#include "IPhoneView/NativeScreenFrame.h"
#include "Platform/shellkit/SKFont.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKNavigationBar.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "Platform/shellkit/SKTableView.h"
#include "Platform/shellkit/SKTableViewCell.h"
#include "Platform/shellkit/SKViewController.h"

namespace GEngine {

// The list's source and delegate; it holds no handle back to the screen but
// the one the screen gives it, which the screen outlives.
class PaySelView::Rows : public SKTableViewDataSource, public SKTableViewDelegate {
public:
    explicit Rows(PaySelView& owner) : m_owner(owner) {}
    int numberOfRows(SKTableView&, int) override { return static_cast<int>(m_owner.m_rows.size()); }
    std::shared_ptr<SKTableViewCell> cellForRow(SKTableView& table, SKIndexPath path) override {
        std::shared_ptr<SKTableViewCell> cell = table.dequeueReusableCell("pay");
        if (!cell) cell = std::make_shared<SKTableViewCell>(SK_CELL_DEFAULT, "pay");
        cell->textLabel().setText(m_owner.m_rows[static_cast<size_t>(path.row)].tip);
        cell->textLabel().setFont(SKFont::system(14));
        cell->setAccessoryType(SK_ACCESSORY_DISCLOSURE);
        return cell;
    }
    double heightForRow(SKTableView&, SKIndexPath) override { return kRowHeight; }
    void didSelectRow(SKTableView& table, SKIndexPath path) override {
        // The operation may push a screen; the row is deselected all the same.
        m_owner.selectRow(path.row);
        table.deselectRow(path, true);
    }

private:
    PaySelView& m_owner;
};

PaySelView::PaySelView(const SKRect& frame, int platType, std::string officialSite, PageMaker pageMaker)
    : FarmView(frame, kTitle), m_rows(PayRules::payRows(platType)), m_officialSite(std::move(officialSite)),
      m_pageMaker(std::move(pageMaker)) {
    const double bar = SKNavigationBar::kHeight;
    m_table = std::make_shared<SKTableView>(
        SKRect{(frame.width - kListWidth) / 2, bar, kListWidth, frame.height - bar}, SK_TABLE_GROUPED);
    m_table->setBackgroundColor(SKColor::clear());
    m_source = std::make_shared<Rows>(*this);
    m_table->setDataSource(m_source);
    m_table->setDelegate(m_source);
    addSubview(m_table);
    m_table->reloadData();
}

PaySelView::~PaySelView() = default;

void PaySelView::selectRow(int row) {
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size()) return;
    const std::string& sel = m_rows[static_cast<size_t>(row)].sel;
    if (sel == "toPayWebview")
        toPayWebview();
    else if (sel == "showOfficalPay")
        showOfficalPay();
}

void PaySelView::toPayWebview() {
    SKViewController* host = controller();
    SKNavigationController* nav = host ? host->navigationController() : nullptr;
    if (!nav || !m_pageMaker) return;
    if (std::shared_ptr<FarmView> page = m_pageMaker(frame())) NativeScreenFrame::push(std::move(page), *nav);
}

void PaySelView::showOfficalPay() {
    auto alert = std::make_shared<SKAlertView>(kAlertTitle, PayRules::officialPayText(m_officialSite),
                                               std::weak_ptr<SKAlertViewDelegate>(), "确定");
    alert->show();
}

} // namespace GEngine
