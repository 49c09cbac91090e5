#pragma once
#include "tools/devserver/lib/Reply.h"

#include <memory>
#include <set>
#include <string>

namespace devserver {

class RanchWorld;
class StoreService;
struct RecordedRequest;

// Act 1202, the payment act. With an "AppOrderData" body it is the purchase
// receipt upload: the pay key must match; the body is read raw ('+' stays '+'),
// its value percent-decoded, Base64-decoded and deciphered under the receipt key
// into a <Pay> record whose receipt the store must know for that transaction.
// The beans of the store's product times the purchase's quantity go to the
// player's ranch ("uQvB" of its scene section) once per transaction id; a
// transaction uploaded again is answered Status 1 without a second credit.
// Anything wrong answers Status 0. Without such a body (the other platforms'
// payment-state query) the answer stays Status 1. The caller has checked the
// session. Nothing of the request is logged.
class PayActs {
public:
    PayActs(std::shared_ptr<StoreService> store, std::shared_ptr<RanchWorld> world);

    // request from the player uid, whose session the caller has checked.
    Reply answer(const RecordedRequest& request, unsigned uid);
    // How often a transaction's beans were credited (0 or 1).
    size_t creditedCount(const std::string& transactionId) const { return m_credited.count(transactionId); }

    // The inverse of the client's receipt cipher; false when the bytes are not
    // a whole enciphered stream under that key (length, fill or trailing zeros).
    static bool decipher(const std::string& cipher, const std::string& key16, std::string& plain);
    // "%XX" to bytes; '+' and everything else as they are.
    static std::string percentDecodeKeepingPlus(const std::string& text);

private:
    std::shared_ptr<StoreService> m_store;
    std::shared_ptr<RanchWorld> m_world;
    std::set<std::string> m_credited;
};

// The act for the account acts: pay's answer, or Status 1 without one.
Reply payAct(PayActs* pay, const RecordedRequest& request, unsigned uid);

} // namespace devserver
