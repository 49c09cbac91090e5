#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AccessPlat/AppStorePurchaseDelegate.h"
#include "FzClient/data/tag_login_info.h"
#include "Platform/services/IStoreKit.h"

namespace GEngine {

class IRandomSource;
class IUrlLoader;
struct tag_url_result;

// Buys beans through the in-app purchase store and has the game server credit
// them: a completed purchase becomes an enciphered <Pay> record that is posted
// (act 1202) until the server confirms it, with retries and a give-up alert
// that offers to sync again under the same order serial.
//
// The store transaction stays unfinished until the server has confirmed it, and
// the record waiting for that is kept in a file (atomically, owner-only, already
// enciphered), so a purchase survives the process: attach() uploads it again.
// Replies of an earlier attempt are told apart by their attempt id and dropped.
// Main thread only. Nothing of the upload's address or body is ever logged.
class AppStoreCenter : public IStoreKitObserver {
public:
    static constexpr int kActPay = 1202;
    static constexpr int kAppId = 10005;
    // Failed attempts after which the centre gives up (five attempts in all).
    static constexpr int kMaxFailedAttempts = 4;
    static constexpr int kBeansPerTier = 70;

    // The waiting box and alerts of the shell (any may be empty).
    struct Ui {
        // Shows the waiting box (unless shown) with this tip, ignoring touches.
        std::function<void(const std::string& tip)> showWait;
        // Stops and removes it.
        std::function<void()> hideWait;
        // An alert; onButton gets the index of the button tapped.
        std::function<void(const std::string& title, const std::string& message,
                           const std::vector<std::string>& buttons, std::function<void(int)> onButton)>
            alert;
    };

    struct Config {
        std::string indexUrl;    // the game server's index address
        std::string payKey;      // secret, never logged
        std::string receiptKey;  // 16 bytes, secret, never logged
        std::string version;     // the bundle version, "1.2.3"
        // The record awaiting confirmation; empty: kept in memory only.
        std::string pendingPath;
        // The login whose session the upload carries.
        std::function<tag_login_info()> login;
        // Whether a game client runs, and the refresh of the own ranch's scene
        // section (its balance) after a confirmed upload.
        std::function<bool()> clientExists;
        std::function<void()> refreshRanch;
        // New order serials; default: a random UUID, upper case, no dashes.
        std::function<std::string()> newSerial;
        // The tier a product of the store sells at (0: not known). A purchase the
        // store hands over without this run having started it (one an earlier
        // run left open) is priced by its product, not by the purchase in progress.
        std::function<int(const std::string& productId)> productTier;
        // Fill bytes of the cipher; null: the program's source.
        IRandomSource* random = nullptr;
    };

    // The settings' part of a config: the index address of the game server the
    // game was told to use, the pay key ("app_pay_key"), the receipt key, the
    // bundle version ("bundle_version", "1.0" without one), the login of the
    // data pool and the refresh below. clientExists stays the shell's to give.
    static Config settingsConfig();
    // A change pull of the own ranch's scene section (its balance) with the
    // waiting view, under the game lock; nothing without a data pool.
    static void refreshOwnRanch();

    AppStoreCenter(IStoreKit& store, IUrlLoader& loader, Config config, Ui ui);
    ~AppStoreCenter() override;
    AppStoreCenter(const AppStoreCenter&) = delete;
    AppStoreCenter& operator=(const AppStoreCenter&) = delete;

    // Registers with the store (which hands over its unfinished transactions) and
    // uploads a record left waiting by an earlier run.
    void attach();

    void setPurchaseDelegate(std::weak_ptr<AppStorePurchaseDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<AppStorePurchaseDelegate> purchaseDelegate() const { return m_delegate.lock(); }

    // Starts a purchase of quantity of a product at a price tier.
    void stratPayment(const std::string& productId, int quantity, int tier);
    // The store's updates (paymentQueue:updatedTransactions:).
    void updatedTransactions(const std::vector<tag_store_transaction>& transactions) override;
    // One upload attempt of the record in progress.
    void startSynReceipt();

    // The order serial of the record in progress; empty when none.
    const std::string& orderSerial() const { return m_strAppPayGuid; }
    int failedAttempts() const { return m_nAppStoreReceiptSynedNum; }
    bool hasRecord() const { return m_hasRecord; }
    // The record in progress (empty for one read back from the pending file),
    // its transaction id; empty when none.
    const std::string& payInfo() const { return m_strPayInfo; }
    const std::string& transactionId() const { return m_transactionId; }
    // Attempts sent so far (all purchases).
    uint64_t attemptsSent() const { return m_attemptsSent; }

    // The tier list's header and a row of it ("0.99$兑换70个Qv豆").
    static constexpr const char* kTierHeader = "推荐在wifi环境下充值Qv豆，如果充值失败请到个人信息界面向GM反馈";
    static std::string tierRow(int tier);
    static float cacluteAppDollar(int tier);
    static int cacluteAppQvBean(int tier);
    // The <Pay> record of a transaction at a tier; its date in local time.
    static std::string payRecord(const tag_store_transaction& transaction, int tier);
    // "2011-05-10-14:03:09" in the device's local time.
    static std::string purchaseDate(int64_t seconds);
    // The bundle version with every "." removed.
    static std::string versionValue(const std::string& version);
    // The message for a store error code; empty for 2 (the player cancelled).
    static std::string storeErrorMessage(int code);
    // A new order serial: a random UUID, upper-case hexadecimal, no dashes.
    static std::string makeOrderSerial();
    // The upload's address (secrets in its query) and body, for a record.
    std::string uploadUrl() const;
    // "AppOrderData=" and the Base64 of the enciphered record; empty when the
    // receipt key is not 16 bytes or the record cannot be enciphered.
    static std::string orderBody(const std::string& record, const std::string& receiptKey, IRandomSource* random);

private:
    void completeTransaction(const tag_store_transaction& transaction);
    void failedTransaction(const tag_store_transaction& transaction);
    void restoreTransaction(const tag_store_transaction& transaction);
    // The tier of a completed purchase: the one its start gave, else its product's.
    int tierOf(const tag_store_transaction& transaction);
    // Forgets the oldest started payment of the product; its tier, -1 without one.
    int takeStarted(const std::string& productId);
    // Makes the next queued purchase the one in progress and uploads it.
    void startNext();
    void onReply(uint64_t attempt, const tag_url_result& result);
    void syncWhenFailed();
    void syncWhenSuccess();
    bool writePending() const;
    bool readPending();
    void removePending() const;
    void showWait(const std::string& tip);
    void hideWait();

    IStoreKit& m_store;
    IUrlLoader& m_loader;
    Config m_config;
    Ui m_ui;
    std::weak_ptr<AppStorePurchaseDelegate> m_delegate;
    // Outlives nothing: results posted after the centre went see it expired.
    std::shared_ptr<char> m_alive;

    int m_nCurSelTier = 0;
    // Payments started and not yet completed or failed: product and tier.
    std::deque<std::pair<std::string, int>> m_started;
    bool m_hasRecord = false;  // a purchase is being uploaded (or waits for "重新同步")
    std::string m_strPayInfo;
    std::string m_orderBody;  // the enciphered record as posted
    std::string m_transactionId;
    int m_tierOfRecord = 0;
    std::string m_strAppPayGuid;
    int m_nAppStoreReceiptSynedNum = 0;
    uint64_t m_attempt = 0;  // the attempt whose reply counts; 0: none running
    uint64_t m_attemptsSent = 0;
    // Purchases completed while another was being uploaded, with their tiers.
    std::deque<std::pair<tag_store_transaction, int>> m_waiting;
};

} // namespace GEngine
