#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/services/IStoreKit.h"

namespace GEngine {

class IUrlLoader;
struct tag_url_result;

// The store on the local game server ("/store/"), with its own confirmation
// sheet: a payment asks the player in an alert of the shell's toolkit, then
// buys through the server; the server keeps the purchases, their receipts and
// which of this device's are unfinished, which attaching fetches and hands over.
// Requests go through the URL loader, whose results come on the main thread.
//
// Outcomes: "购买" then a purchase → purchasing, purchased (with the receipt);
// the store's error code → failed with it; no reply → failed 0; "取消" → failed
// 2. Without an application window to ask in, a payment fails with 4 (payments
// not allowed here). Main thread only.
class LocalStoreKit : public IStoreKit {
public:
    static constexpr const char* kSheetTitle = "确认购买";
    static constexpr const char* kBuy = "购买";
    static constexpr const char* kCancel = "取消";

    // storeUrl: the store's address ending in "/" ("http://127.0.0.1:8080/store/");
    // device: the device id the server files purchases under.
    // post: the main queue (the refusal without a window goes through it).
    using Post = std::function<void(std::function<void()>)>;
    LocalStoreKit(IUrlLoader& loader, std::string storeUrl, std::string device, Post post);
    ~LocalStoreKit() override;
    LocalStoreKit(const LocalStoreKit&) = delete;
    LocalStoreKit& operator=(const LocalStoreKit&) = delete;

    bool canMakePayments() const override { return !m_device.empty() && !m_storeUrl.empty(); }
    void addPayment(const std::string& productId, int quantity) override;
    void setObserver(IStoreKitObserver* observer) override;
    void finishTransaction(const std::string& transactionId) override;

    // The sheet's message for a payment.
    static std::string sheetMessage(const std::string& productId, int quantity);
    // A <Purchase> element of the store's replies as a transaction; false when it lacks an id.
    static bool parsePurchase(const void* element, tag_store_transaction& out);

private:
    void buy(const std::string& productId, int quantity);
    void tell(const std::vector<tag_store_transaction>& transactions);
    std::string address(const std::string& what, const std::vector<std::pair<std::string, std::string>>& query) const;
    struct Sheet;

    IUrlLoader& m_loader;
    Post m_post;
    std::string m_storeUrl;
    std::string m_device;
    IStoreKitObserver* m_observer = nullptr;
    unsigned m_generation = 0;  // bumped per attach, so an earlier fetch's list is dropped
    std::shared_ptr<char> m_alive;
    std::vector<std::shared_ptr<Sheet>> m_sheets;
    std::vector<uint64_t> m_running;
};

} // namespace GEngine
