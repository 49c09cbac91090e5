#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AccessPlat/AppStorePurchaseDelegate.h"
#include "IPhoneView/FarmView.h"

namespace GEngine {

class SKLabel;
class TextRowList;

// One price tier the store sells.
struct tag_store_tier {
    int tier = 0;
    std::string productId;
};

// The App Store build's top-up screen: the header, then one row a tier
// ("0.99$兑换70个Qv豆"); a tap buys one of that product through the purchase
// centre, whose delegate this screen is while it is open. A failed purchase's
// message comes in an alert. "返回" detaches the delegate first. Made with
// std::make_shared.
class AppStoreTierView : public FarmView, public AppStorePurchaseDelegate {
public:
    static constexpr const char* kTitle = "充值Qv豆";
    static constexpr double kHeaderHeight = 40;

    struct Services {
        std::vector<tag_store_tier> tiers;
        // stratPayment on the purchase centre.
        std::function<void(const std::string& productId, int quantity, int tier)> buy;
        std::function<void()> detachPurchaseDelegate;
    };

    AppStoreTierView(const SKRect& frame, Services services);
    ~AppStoreTierView() override;

    const std::vector<tag_store_tier>& tiers() const { return m_services.tiers; }
    TextRowList& table() const { return *m_table; }
    // A tap on a row.
    void buyTier(size_t index);
    void backAction();

    void pruchaseFailedTranscation(const tag_store_transaction& transaction, const std::string& message) override;

    const char* className() const override { return "AppStoreTierView"; }

private:
    Services m_services;
    std::shared_ptr<SKLabel> m_header;
    std::shared_ptr<TextRowList> m_table;
};

} // namespace GEngine
