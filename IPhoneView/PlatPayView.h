#pragma once
#include <functional>
#include <memory>
#include <string>

#include "IPhoneView/FarmView.h"
#include "IPhoneView/PayRules.h"

namespace GEngine {

class SKLabel;
class SKTextField;

// The top-up form ("充值Qv豆"): an amount of 91 platform beans (ten game beans
// each), "提交" checks it (PayRules), asks to confirm and on "确定" pays through
// the store platform. Its "返回" first detaches the purchase centre's delegate on
// every platform type but 10002. Made with std::make_shared.
class PlatPayView : public FarmView {
public:
    static constexpr const char* kTitle = "充值Qv豆";
    static constexpr const char* kSubmit = "提交";
    static constexpr const char* kInitialAmount = "10";
    // The store platform's bean top-up site.
    static constexpr const char* kBeanSiteSetting = "plat_bean_site_url";
    static constexpr const char* kDefaultBeanSite = "http://127.0.0.1/91dou/";

    struct Services {
        int platType = 0;
        std::string beanSite;
        // The payment of the platform beans (orientation and order included).
        std::function<void(long long platBeans)> pay;
        // setPurchaseDelegate with none, on the purchase centre.
        std::function<void()> detachPurchaseDelegate;
    };

    PlatPayView(const SKRect& frame, Services services);
    ~PlatPayView() override;

    SKTextField& m_NumField() const { return *m_field; }
    SKLabel& m_NumTip() const { return *m_tip; }

    // "提交".
    void payAction();
    // "返回".
    void backAction();

    const char* className() const override { return "PlatPayView"; }
    // A touch outside the field hides the keyboard.
    bool touchBegan(SKPoint p) override;

private:
    std::shared_ptr<SKLabel> addLabel(const SKRect& frame, const std::string& text);
    void alert(const std::string& message);

    Services m_services;
    std::shared_ptr<SKTextField> m_field;
    std::shared_ptr<SKLabel> m_tip;
};

} // namespace GEngine
