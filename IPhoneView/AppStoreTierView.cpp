/*
 * Lists the price tiers as rows and turns a tapped row into a purchase of that tier's product. The
 * tier list in m_services is the shared state: rows are made from it in order, so a row number is
 * also an index into it. Purchases go out through the buy function, and a failure comes back
 * through the delegate method as an alert.
 */
#include "IPhoneView/AppStoreTierView.h"

#include "AccessPlat/AppStoreCenter.h"
#include "IPhoneView/TextRowList.h"
#include "Platform/shellkit/SKBarButtonItem.h"
#include "Platform/shellkit/SKFont.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKNavigationBar.h"
#include "Platform/shellkit/SKNavigationItem.h"

namespace GEngine {

AppStoreTierView::AppStoreTierView(const SKRect& frame, Services services)
    : FarmView(frame, kTitle), m_services(std::move(services)) {
    const double bar = SKNavigationBar::kHeight;
    const double width = 320;
    // A fixed column of 320 is centred in the frame: at 480 wide it starts at 80. The table takes
    // the height left below the header.
    const double x0 = (frame.width - width) / 2;
    m_header = std::make_shared<SKLabel>(SKRect{x0, bar + 4, width, kHeaderHeight}, AppStoreCenter::kTierHeader);
    m_header->setBackgroundColor(SKColor::clear());
    m_header->setFont(SKFont::system(13));
    m_header->setNumberOfLines(0);
    addSubview(m_header);
    const double top = bar + 4 + kHeaderHeight;
    std::vector<std::string> rows;
    for (const tag_store_tier& t : m_services.tiers) rows.push_back(AppStoreCenter::tierRow(t.tier));
    m_table = std::make_shared<TextRowList>(SKRect{x0, top, width, frame.height - top}, std::move(rows),
                                            [this](size_t row) { buyTier(row); });
    addSubview(m_table);
    m_navigateItem()->setLeftBarButtonItem(
        std::make_shared<SKBarButtonItem>("返回", SK_BAR_BUTTON_BORDERED, [this] { backAction(); }));
}

AppStoreTierView::~AppStoreTierView() = default;

void AppStoreTierView::buyTier(size_t index) {
    // A row outside the list is ignored, and so is a tap without a buy function, since calling an
    // empty std::function throws.
    if (index >= m_services.tiers.size() || !m_services.buy) return;
    const tag_store_tier& t = m_services.tiers[index];
    m_services.buy(t.productId, 1, t.tier);
}

void AppStoreTierView::backAction() {
    // Detaching is optional and comes before the closing, while this screen still exists as the
    // delegate.
    if (m_services.detachPurchaseDelegate) m_services.detachPurchaseDelegate();
    cancelAction();
}

void AppStoreTierView::pruchaseFailedTranscation(const tag_store_transaction&, const std::string& message) {
    showErrorTip(message);
}

} // namespace GEngine
