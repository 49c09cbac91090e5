#include "IPhoneView/AppStoreTierView.h"

#include "AccessPlat/AppStoreCenter.h"
#include "Platform/shellkit/SKBarButtonItem.h"
#include "Platform/shellkit/SKFont.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKNavigationBar.h"
#include "Platform/shellkit/SKNavigationItem.h"
#include "Platform/shellkit/SKTableView.h"
#include "Platform/shellkit/SKTableViewCell.h"

namespace GEngine {

class AppStoreTierView::Rows : public SKTableViewDataSource, public SKTableViewDelegate {
public:
    explicit Rows(AppStoreTierView& owner) : m_owner(owner) {}
    int numberOfRows(SKTableView&, int) override { return static_cast<int>(m_owner.m_services.tiers.size()); }
    std::shared_ptr<SKTableViewCell> cellForRow(SKTableView& table, SKIndexPath path) override {
        std::shared_ptr<SKTableViewCell> cell = table.dequeueReusableCell("tier");
        if (!cell) cell = std::make_shared<SKTableViewCell>(SK_CELL_DEFAULT, "tier");
        cell->textLabel().setText(AppStoreCenter::tierRow(m_owner.m_services.tiers[static_cast<size_t>(path.row)].tier));
        cell->textLabel().setFont(SKFont::system(14));
        cell->setAccessoryType(SK_ACCESSORY_DISCLOSURE);
        return cell;
    }
    double heightForRow(SKTableView&, SKIndexPath) override { return kRowHeight; }
    void didSelectRow(SKTableView& table, SKIndexPath path) override {
        m_owner.buyTier(static_cast<size_t>(path.row));
        table.deselectRow(path, true);
    }

private:
    AppStoreTierView& m_owner;
};

AppStoreTierView::AppStoreTierView(const SKRect& frame, Services services)
    : FarmView(frame, kTitle), m_services(std::move(services)) {
    const double bar = SKNavigationBar::kHeight;
    const double width = 320;
    const double x0 = (frame.width - width) / 2;
    m_header = std::make_shared<SKLabel>(SKRect{x0, bar + 4, width, kHeaderHeight}, AppStoreCenter::kTierHeader);
    m_header->setBackgroundColor(SKColor::clear());
    m_header->setFont(SKFont::system(13));
    m_header->setNumberOfLines(0);
    addSubview(m_header);
    const double top = bar + 4 + kHeaderHeight;
    m_table = std::make_shared<SKTableView>(SKRect{x0, top, width, frame.height - top}, SK_TABLE_GROUPED);
    m_table->setBackgroundColor(SKColor::clear());
    m_source = std::make_shared<Rows>(*this);
    m_table->setDataSource(m_source);
    m_table->setDelegate(m_source);
    addSubview(m_table);
    m_table->reloadData();
    m_navigateItem()->setLeftBarButtonItem(
        std::make_shared<SKBarButtonItem>("返回", SK_BAR_BUTTON_BORDERED, [this] { backAction(); }));
}

AppStoreTierView::~AppStoreTierView() = default;

void AppStoreTierView::buyTier(size_t index) {
    if (index >= m_services.tiers.size() || !m_services.buy) return;
    const tag_store_tier& t = m_services.tiers[index];
    m_services.buy(t.productId, 1, t.tier);
}

void AppStoreTierView::backAction() {
    if (m_services.detachPurchaseDelegate) m_services.detachPurchaseDelegate();
    cancelAction();
}

void AppStoreTierView::pruchaseFailedTranscation(const tag_store_transaction&, const std::string& message) {
    showErrorTip(message);
}

} // namespace GEngine
