/*
 * Shows the payment rows of a platform type and runs the operation named by the tapped row. The
 * row texts go to the list while the operations stay here, linked by index. One operation gets a
 * page from the injected maker and pushes it; the other only shows an alert.
 */
#include "IPhoneView/PaySelView.h"

#include "IPhoneView/NativeScreenFrame.h"
#include "IPhoneView/TextRowList.h"
#include "Platform/shellkit/SKNavigationBar.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "Platform/shellkit/SKViewController.h"

namespace GEngine {

PaySelView::PaySelView(const SKRect& frame, int platType, std::string officialSite, PageMaker pageMaker)
    : FarmView(frame, kTitle), m_rows(PayRules::payRows(platType)), m_officialSite(std::move(officialSite)),
      m_pageMaker(std::move(pageMaker)) {
    // The list fills the height below the bar and is centred: in a frame 480 wide, its 320 points
    // start at x = 80.
    const double bar = SKNavigationBar::kHeight;
    std::vector<std::string> tips;
    for (const tag_pay_row& row : m_rows) tips.push_back(row.tip);
    // The list is this view's subview: it cannot outlive the view.
    m_table = std::make_shared<TextRowList>(SKRect{(frame.width - kListWidth) / 2, bar, kListWidth, frame.height - bar},
                                            std::move(tips), [this](size_t row) { selectRow(row); });
    addSubview(m_table);
}

PaySelView::~PaySelView() = default;

void PaySelView::selectRow(size_t row) {
    // An index past the end is ignored, as is an operation name that matches neither branch below.
    if (row >= m_rows.size()) return;
    const std::string& sel = m_rows[row].sel;
    if (sel == "toPayWebview")
        toPayWebview();
    else if (sel == "showOfficalPay")
        showOfficalPay();
}

void PaySelView::toPayWebview() {
    SKViewController* host = controller();
    SKNavigationController* nav = host ? host->navigationController() : nullptr;
    if (!nav || !m_pageMaker) return;
    // The maker may return null, in which case nothing is pushed.
    if (std::shared_ptr<FarmView> page = m_pageMaker(frame())) NativeScreenFrame::push(std::move(page), *nav);
}

void PaySelView::showOfficalPay() {
    auto alert = std::make_shared<SKAlertView>(kAlertTitle, PayRules::officialPayText(m_officialSite),
                                               std::weak_ptr<SKAlertViewDelegate>(), "确定");
    alert->show();
}

} // namespace GEngine
