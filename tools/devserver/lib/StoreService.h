#pragma once
#include "tools/devserver/lib/Reply.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace devserver {

class DevServer;
class Scenario;
struct RecordedRequest;

// A stand-in for the app store and its receipt check, on the local server. From
// a scenario section
//   <Store path="/store/" payKey="A" receiptKey="16 bytes........">
//     <Product id="tillora.qvb.1" tier="1" beans="70"/>
//   </Store>
// Its requests under path (replies are small XML documents):
//   GET  products                                  <Products><Product id tier beans/>..</Products>
//   POST purchase?device=D&product=P&quantity=N    <Purchase transactionId product quantity date receipt(hex)/> or <Error code/>
//   POST finish?device=D&transaction=T             <Finished/> or <Error code/>
//   GET  unfinished?device=D                       <Unfinished><Purchase ../>..</Unfinished>
//   POST verify, the receipt's Base64 as the body  <Verify status="0" transactionId product quantity/>, 21002 invalid
// The keys come from the scenario, else from the settings in use ("app_pay_key",
// "receipt_key"). Receipts are opaque bytes the store remembers; an unknown or altered one is
// invalid. Failure codes scripted for the next purchases come first. Thread-safe.
class StoreService {
public:
    static constexpr const char* kDefaultPath = "/store/";
    static constexpr int kVerifyInvalid = 21002;

    struct Product {
        std::string id;
        int tier = 0;
        long long beans = 0;
    };
    struct Purchase {
        std::string device;
        std::string transactionId;
        std::string productId;
        int quantity = 1;
        int64_t date = 0;
        std::string receipt;  // bytes
        bool finished = false;
    };

    StoreService();
    static std::shared_ptr<StoreService> fromScenario(const Scenario& scenario);

    const std::string& path() const { return m_path; }
    void setPath(const std::string& path) { m_path = path; }
    void addProduct(const Product& product);
    bool product(const std::string& id, Product& out) const;
    std::vector<Product> products() const;
    // The next purchase fails with this store error code (several queue up).
    void scriptFailure(int code);

    // A purchase of a known product with quantity ≥ 1; false with the store's
    // error code (3: unknown product or bad quantity, or a scripted code) otherwise.
    // receipt: the bytes to hand out; empty, the store makes them.
    bool purchase(const std::string& device, const std::string& productId, int quantity, Purchase& out,
                  int& errorCode, const std::string& receipt = std::string());
    bool finish(const std::string& device, const std::string& transactionId);
    std::vector<Purchase> unfinished(const std::string& device) const;
    // The purchase a receipt belongs to; false for an unknown or altered one.
    bool verify(const std::string& receipt, Purchase& out) const;
    // Requests under path.
    Reply answer(const RecordedRequest& request);

    // The pay key and the receipt key the game server shares with the client.
    std::string payKey;
    std::string receiptKey;

private:
    mutable std::mutex m_mutex;
    std::string m_path = kDefaultPath;
    std::vector<Product> m_products;
    std::deque<int> m_failures;
    std::vector<Purchase> m_purchases;
    uint64_t m_next = 1000000001;
};

void installStoreService(DevServer& server, const std::shared_ptr<StoreService>& store);

} // namespace devserver
