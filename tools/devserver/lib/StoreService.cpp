/*
 * Plays a small app store over HTTP: it lists products, records purchases, marks them finished and
 * looks receipts up. fromScenario fills the catalogue and keys, installStoreService hooks answer
 * to the store's path, and answer turns requests into calls of the public methods and their
 * results into XML. Catalogue, purchases and scripted failures live in memory under one mutex,
 * which the methods that touch them take for themselves. Purchases are never removed, so finishing
 * one only sets a flag and its receipt still verifies.
 */
#include "tools/devserver/lib/StoreService.h"

#include "FzCore/base/CSettings.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/MicroblogService.h"
#include "tools/devserver/lib/RecordedRequest.h"
#include "tools/devserver/lib/Scenario.h"

#include <tinyxml.h>

#include <ctime>
#include <random>

namespace devserver {
namespace {

constexpr int kErrorInvalidPayment = 3;

std::string attr(const std::string& name, const std::string& value) {
    std::string escaped;
    TiXmlBase::EncodeString(value, &escaped);
    return " " + name + "=\"" + escaped + "\"";
}

std::string hex(const std::string& bytes) {
    static const char* const digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string purchaseXml(const StoreService::Purchase& p) {
    return "<Purchase" + attr("transactionId", p.transactionId) + attr("product", p.productId) +
           attr("quantity", std::to_string(p.quantity)) + attr("date", std::to_string(p.date)) +
           attr("receipt", hex(p.receipt)) + "/>";
}

Reply xml(const std::string& body, int status = 200) {
    Reply r = Reply::raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + body + "\n", status);
    r.contentType = "text/xml; charset=UTF-8";
    return r;
}

// These errors travel with HTTP status 200; only the code attribute tells the failure.
Reply error(int code) { return xml("<Error" + attr("code", std::to_string(code)) + "/>"); }

} // namespace

StoreService::StoreService() = default;

std::shared_ptr<StoreService> StoreService::fromScenario(const Scenario& scenario) {
    const TiXmlElement* section = scenario.section("Store");
    if (!section) return nullptr;
    auto store = std::make_shared<StoreService>();
    if (const char* v = section->Attribute("path")) store->setPath(v);
    // The keys the client has: from the settings file the server was started with, unless the scenario names them.
    if (const GEngine::CSettings* settings = GEngine::CSettings::instance()) {
        store->payKey = settings->get("app_pay_key");
        store->receiptKey = settings->get(GEngine::CSettings::kReceiptKey);
    }
    // Read after the settings so that the scenario wins; an attribute that is present but empty
    // still replaces the settings' key.
    if (const char* v = section->Attribute("payKey")) store->payKey = v;
    if (const char* v = section->Attribute("receiptKey")) store->receiptKey = v;
    for (const TiXmlElement* p = section->FirstChildElement("Product"); p; p = p->NextSiblingElement("Product")) {
        Product product;
        if (const char* id = p->Attribute("id")) product.id = id;
        p->QueryIntAttribute("tier", &product.tier);
        // Read as a double and cut to a whole number, which lets amounts beyond the int range
        // through; 70.9 gives 70 and a missing attribute 0.
        double beans = 0;
        p->QueryDoubleAttribute("beans", &beans);
        product.beans = static_cast<long long>(beans);
        if (!product.id.empty()) store->addProduct(product);
    }
    return store;
}

void StoreService::addProduct(const Product& product) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Product& p : m_products)
        if (p.id == product.id) {
            // A repeated id replaces the earlier product in place, so ids stay unique and the list
            // keeps its order.
            p = product;
            return;
        }
    m_products.push_back(product);
}

bool StoreService::product(const std::string& id, Product& out) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Product& p : m_products)
        if (p.id == id) {
            out = p;
            return true;
        }
    return false;
}

std::vector<StoreService::Product> StoreService::products() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_products;
}

void StoreService::scriptFailure(int code) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failures.push_back(code);
}

bool StoreService::purchase(const std::string& device, const std::string& productId, int quantity, Purchase& out,
                            int& errorCode, const std::string& receipt) {
    Product known;
    // Looked up before the lock is taken: product locks the same non-recursive mutex, so calling
    // it below would deadlock.
    const bool found = product(productId, known);
    std::lock_guard<std::mutex> lock(m_mutex);
    // A scripted code is used up by the next attempt even when the product is unknown or the
    // quantity bad. With 2 and 5 queued, the next two purchases fail with 2, then 5.
    if (!m_failures.empty()) {
        errorCode = m_failures.front();
        m_failures.pop_front();
        return false;
    }
    if (!found || quantity < 1) {
        errorCode = kErrorInvalidPayment;
        return false;
    }
    Purchase p;
    p.device = device;
    p.transactionId = std::to_string(m_next++);
    p.productId = productId;
    p.quantity = quantity;
    p.date = static_cast<int64_t>(std::time(nullptr));
    p.receipt = receipt;
    if (p.receipt.empty()) {
        // Opaque bytes, any value: the client must carry them as they are.
        std::random_device device_;
        // Four fixed bytes and 28 random ones make 32, which purchaseXml writes as 64 hex digits.
        p.receipt = "TLRC";
        for (int i = 0; i < 28; ++i) p.receipt += static_cast<char>(device_() & 0xFF);
    }
    m_purchases.push_back(p);
    out = p;
    return true;
}

bool StoreService::finish(const std::string& device, const std::string& transactionId) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The device must match as well; the transaction id alone is not enough. Finishing twice gives
    // true both times.
    for (Purchase& p : m_purchases)
        if (p.device == device && p.transactionId == transactionId) {
            p.finished = true;
            return true;
        }
    return false;
}

std::vector<StoreService::Purchase> StoreService::unfinished(const std::string& device) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Purchase> out;
    for (const Purchase& p : m_purchases)
        if (p.device == device && !p.finished) out.push_back(p);
    return out;
}

bool StoreService::verify(const std::string& receipt, Purchase& out) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Purchase& p : m_purchases)
        if (!receipt.empty() && p.receipt == receipt) {
            out = p;
            return true;
        }
    return false;
}

Reply StoreService::answer(const RecordedRequest& r) {
    // The prefix is cut off by length, not compared: /store/products under /store/ leaves
    // products. The bare path leaves an empty name, which no branch takes.
    const std::string what = r.path.size() > m_path.size() ? r.path.substr(m_path.size()) : std::string();
    const std::string device = r.value("device");
    if (what == "products") {
        std::string body = "<Products>";
        for (const Product& p : products())
            body += "<Product" + attr("id", p.id) + attr("tier", std::to_string(p.tier)) +
                    attr("beans", std::to_string(p.beans)) + "/>";
        return xml(body + "</Products>");
    }
    if (what == "unfinished") {
        std::string body = "<Unfinished>";
        for (const Purchase& p : unfinished(device)) body += purchaseXml(p);
        return xml(body + "</Unfinished>");
    }
    // Products and unfinished were answered above for any method. A GET for an unknown name ends
    // here with 405, a POST reaches the 404 at the end.
    if (r.method != "POST") return xml("<Error code=\"405\"/>", 405);
    if (what == "purchase") {
        if (device.empty()) return error(kErrorInvalidPayment);
        char* end = nullptr;
        const std::string q = r.value("quantity");
        const long quantity = q.empty() ? 1 : std::strtol(q.c_str(), &end, 10);
        // The whole text must be a number, so 12x is refused. The upper limit is checked while the
        // value is still a long, since casting first could turn 4294967297 into 1. Zero passes
        // here and is refused by purchase.
        if (!q.empty() && (end == q.c_str() || *end != '\0' || quantity > 1000000)) return error(kErrorInvalidPayment);
        Purchase p;
        int code = 0;
        if (!purchase(device, r.value("product"), static_cast<int>(quantity), p, code)) return error(code);
        return xml(purchaseXml(p));
    }
    if (what == "finish") return finish(device, r.value("transaction")) ? xml("<Finished/>") : error(404);
    if (what == "verify") {
        std::string receipt;
        Purchase p;
        if (!base64Decode(r.body, receipt) || !verify(receipt, p))
            return xml("<Verify" + attr("status", std::to_string(kVerifyInvalid)) + "/>");
        return xml("<Verify status=\"0\"" + attr("transactionId", p.transactionId) + attr("product", p.productId) +
                   attr("quantity", std::to_string(p.quantity)) + "/>");
    }
    return xml("<Error code=\"404\"/>", 404);
}

void installStoreService(DevServer& server, const std::shared_ptr<StoreService>& store) {
    // A scenario without a Store section gives a null store, and then no handler is set. The path
    // is read once here, so setPath has to come before.
    if (!store) return;
    server.setPathHandler(store->path(), [store](const RecordedRequest& r) { return store->answer(r); });
}

} // namespace devserver
