#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace GEngine {

// Where a store transaction stands, by the store's own numbers.
enum e_store_tx_state {
    STORE_TX_PURCHASING = 0,
    STORE_TX_PURCHASED = 1,
    STORE_TX_FAILED = 2,
    STORE_TX_RESTORED = 3,
};

// The store's error codes of a failed transaction.
enum e_store_error {
    STORE_ERROR_UNKNOWN = 0,
    STORE_ERROR_CLIENT_INVALID = 1,
    STORE_ERROR_PAYMENT_CANCELLED = 2,
    STORE_ERROR_PAYMENT_INVALID = 3,
    STORE_ERROR_PAYMENT_NOT_ALLOWED = 4,
};

// One transaction as the store reports it.
struct tag_store_transaction {
    std::string transactionId;  // empty while purchasing
    std::string productId;
    int quantity = 1;
    e_store_tx_state state = STORE_TX_PURCHASING;
    int errorCode = 0;          // failed only
    int64_t date = 0;           // seconds since the epoch (UTC)
    std::string receipt;        // the receipt's bytes, purchased and restored only
};

// Told of transaction updates, on the main thread.
class IStoreKitObserver {
public:
    virtual ~IStoreKitObserver() = default;
    virtual void updatedTransactions(const std::vector<tag_store_transaction>& transactions) = 0;
};

// The in-app purchase store. A transaction stays unfinished until the app calls
// finishTransaction; the unfinished ones are delivered again to each observer
// that attaches (after a restart too, where the store keeps them). Main thread only.
class IStoreKit {
public:
    virtual ~IStoreKit() = default;
    virtual bool canMakePayments() const = 0;
    // Queues a payment; its updates come to the observer.
    virtual void addPayment(const std::string& productId, int quantity) = 0;
    // Attaches (or, with null, detaches) the one observer; attaching hands it the
    // unfinished transactions as one update, through the main queue.
    virtual void setObserver(IStoreKitObserver* observer) = 0;
    virtual void finishTransaction(const std::string& transactionId) = 0;
};

} // namespace GEngine
