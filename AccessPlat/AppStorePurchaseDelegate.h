#pragma once
#include <string>

#include "Platform/services/IStoreKit.h"

namespace GEngine {

// What the purchase centre tells the screen that started a purchase. Every
// method is optional: the defaults do nothing.
class AppStorePurchaseDelegate {
public:
    virtual ~AppStorePurchaseDelegate() = default;
    // A purchase completed, before its upload starts.
    virtual void purchaseCompleteTransaction(const tag_store_transaction&) {}
    // The store restored an earlier purchase (nothing is uploaded).
    virtual void purchaseRestoreTransaction(const tag_store_transaction&) {}
    // A purchase failed for a reason other than the player's cancelling.
    virtual void pruchaseFailedTranscation(const tag_store_transaction&, const std::string& /*message*/) {}
    // The upload ended: true once the server confirmed, false when the centre gave up.
    virtual void syncReceiptResult(bool /*ok*/) {}
};

} // namespace GEngine
