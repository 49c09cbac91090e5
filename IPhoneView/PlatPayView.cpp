/*
 * Builds a payment form in code and turns the typed amount into a payment. The amount goes from
 * the field through PayRules::payCount: a refused one ends in a one-button alert, an accepted one
 * in a confirm box whose answer runs the pay callback. The callbacks come in with Services, and
 * each is tested before it is called, so either may be left unset.
 */
#include "IPhoneView/PlatPayView.h"

#include "Platform/shellkit/SKBarButtonItem.h"
#include "Platform/shellkit/SKFont.h"
#include "Platform/shellkit/SKLabel.h"
#include "Platform/shellkit/SKNavigationItem.h"
#include "Platform/shellkit/SKTextField.h"

namespace GEngine {

PlatPayView::PlatPayView(const SKRect& frame, Services services)
    : FarmView(frame, kTitle), m_services(std::move(services)) {
    // Centres a column 240 wide: a frame width of 480 gives x0 = 120. The last line is 320 wide
    // and starts 40 further left, at 80, so both share the centre 240.
    const double x0 = (frame.width - 240) / 2;
    addLabel({x0, 44, 240, 25}, "兑换比例：1个91豆 ＝ 10 Qv豆")->setNumberOfLines(0);
    addLabel({x0, 69, 240, 25}, "充值面额：10Qv豆（1个91豆）");
    m_tip = addLabel({x0, 94, 100, 32}, "充值数量：");
    m_field = std::make_shared<SKTextField>(SKRect{x0 + 100, 94, 120, 32});
    m_field->setBordered(true);
    m_field->setNumeric(true);
    m_field->setText(kInitialAmount);
    addSubview(m_field);
    addLabel({x0 + 220, 94, 100, 32}, "个91豆");
    addLabel({x0 - 40, 126, 320, 25}, "91豆可以通过" + m_services.beanSite + "进行在线充值");

    // The bar holds this view's buttons; they cannot outlive it.
    m_navigateItem()->setRightBarButtonItem(
        std::make_shared<SKBarButtonItem>(kSubmit, SK_BAR_BUTTON_BORDERED, [this] { payAction(); }));
    m_navigateItem()->setLeftBarButtonItem(
        std::make_shared<SKBarButtonItem>("返回", SK_BAR_BUTTON_BORDERED, [this] { backAction(); }));
}

PlatPayView::~PlatPayView() = default;

std::shared_ptr<SKLabel> PlatPayView::addLabel(const SKRect& frame, const std::string& text) {
    auto label = std::make_shared<SKLabel>(frame, text);
    label->setBackgroundColor(SKColor::clear());
    label->setFont(SKFont::system(14));
    addSubview(label);
    return label;
}

void PlatPayView::alert(const std::string& message) {
    auto box = std::make_shared<SKAlertView>(kAlertTitle, message, std::weak_ptr<SKAlertViewDelegate>(), "确定");
    box->show();
}

void PlatPayView::payAction() {
    m_field->resignFirstResponder();
    const tag_pay_count count = PayRules::payCount(m_field->text());
    if (!count.ok) return alert(count.refusal);
    // "确定" first, then "取消"; the answer reaches the form only while it is open.
    auto box = std::make_shared<SKAlertView>(kAlertTitle, count.confirm, std::weak_ptr<SKAlertViewDelegate>(), "确定",
                                             std::vector<std::string>{"取消"});
    // The handler holds the form weakly, so an open box does not keep a closed form alive. The
    // amount is copied because count is gone when the click comes; the payment therefore matches
    // the confirmed text even if the field has changed since.
    std::weak_ptr<SKView> self = shared_from_this();
    const long long platBeans = count.platBeans;
    box->onClicked = [self, platBeans](SKAlertView&, int index) {
        std::shared_ptr<SKView> form = self.lock();
        if (!form || index != 0) return;
        // The cast is valid because self was taken from this very PlatPayView.
        auto& view = static_cast<PlatPayView&>(*form);
        if (view.m_services.pay) view.m_services.pay(platBeans);
    };
    box->show();
}

void PlatPayView::backAction() {
    // On type 10002, or with no callback set, only the detach is skipped; cancelAction runs in
    // every case.
    if (m_services.platType != 10002 && m_services.detachPurchaseDelegate) m_services.detachPurchaseDelegate();
    cancelAction();
}

bool PlatPayView::touchBegan(SKPoint) {
    m_field->resignFirstResponder();
    return true;
}

} // namespace GEngine
