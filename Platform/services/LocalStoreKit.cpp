/*
 * Runs store payments against the local server: asks the player in an alert, sends the purchase
 * and reports the outcome to the observer as transactions. addPayment() opens a Sheet, whose
 * answer leads to buy() or to a cancelled transaction, and replies go through replyRoot() and
 * parsePurchase() to tell(). Attaching an observer also fetches the purchases not yet finished.
 * Request callbacks capture the kit by raw pointer and first test a weak copy of m_alive, while
 * m_running holds the ids the destructor has to cancel.
 */
#include "Platform/services/LocalStoreKit.h"

#include "Platform/services/IUrlLoader.h"
#include "Platform/services/QueryValue.h"
#include "Platform/shellkit/SKAlertView.h"
#include "Platform/shellkit/SKApplication.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace GEngine {
namespace {

// Decodes pairs of hex digits in either case: "4a6F" gives the bytes 74 and 111. An odd length or
// a foreign character fails, possibly with some bytes already in out. Empty text succeeds with no
// bytes.
bool hexBytes(const std::string& text, std::string& out) {
    out.clear();
    if (text.size() % 2) return false;
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = value(text[i]), lo = value(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

// The element returned lives inside doc, so the caller owns the document and must keep it as long
// as it uses the root.
const TiXmlElement* replyRoot(const tag_url_result& r, TiXmlDocument& doc) {
    if (!r.ok || r.status != 200) return nullptr;
    doc.Parse(r.body.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return doc.Error() ? nullptr : doc.RootElement();
}

tag_store_transaction failed(const std::string& productId, int quantity, int code) {
    tag_store_transaction t;
    t.productId = productId;
    t.quantity = quantity;
    t.state = STORE_TX_FAILED;
    t.errorCode = code;
    return t;
}

} // namespace

// The confirmation sheet's answer goes to the kit while it lives.
struct LocalStoreKit::Sheet : SKAlertViewDelegate {
    // Not owned, and valid only while alive has not expired; test that before any use.
    LocalStoreKit* kit = nullptr;
    std::weak_ptr<char> alive;
    std::string productId;
    int quantity = 1;
    // Index 1 is the buy button, the first one after cancel; any other index counts as a cancelled
    // payment.
    void alertViewClickedButtonAtIndex(SKAlertView&, int index) override {
        if (alive.expired()) return;
        LocalStoreKit* k = kit;
        const std::string product = productId;
        const int n = quantity;
        // Let go of the sheet first: this object goes with it.
        auto& sheets = k->m_sheets;
        // Erasing the entry may drop the last reference to this object while its method is still
        // running; keep holds it until the handler returns.
        std::shared_ptr<Sheet> keep;
        for (auto it = sheets.begin(); it != sheets.end(); ++it)
            if (it->get() == this) {
                keep = *it;
                sheets.erase(it);
                break;
            }
        if (index == 1)
            k->buy(product, n);
        else
            k->tell({failed(product, n, STORE_ERROR_PAYMENT_CANCELLED)});
    }
};

// m_alive is never handed out strongly, so its weak copies expire together with the kit.
LocalStoreKit::LocalStoreKit(IUrlLoader& loader, std::string storeUrl, std::string device, Post post)
    : m_loader(loader), m_post(std::move(post)), m_storeUrl(std::move(storeUrl)), m_device(std::move(device)),
      m_alive(std::make_shared<char>(0)) {}

LocalStoreKit::~LocalStoreKit() {
    for (uint64_t attempt : m_running) m_loader.cancel(attempt);
}

std::string LocalStoreKit::sheetMessage(const std::string& productId, int quantity) {
    return "购买" + std::to_string(quantity) + "份“" + productId + "”？";
}

// Escapes values but not names: "finish" with device "d 1" and transaction "7" ends in
// "finish?device=d%201&transaction=7".
std::string LocalStoreKit::address(const std::string& what,
                                   const std::vector<std::pair<std::string, std::string>>& query) const {
    std::string url = m_storeUrl + what;
    char sep = '?';
    for (const auto& kv : query) {
        url += sep + kv.first + "=" + queryValue(kv.second);
        sep = '&';
    }
    return url;
}

// The pointer must be a TiXmlElement or null. Besides a missing id, a receipt that is absent,
// empty or not valid hex also gives false, and out is then untouched.
bool LocalStoreKit::parsePurchase(const void* element, tag_store_transaction& out) {
    const auto* e = static_cast<const TiXmlElement*>(element);
    const char* id = e ? e->Attribute("transactionId") : nullptr;
    if (!id || !*id) return false;
    tag_store_transaction t;
    t.transactionId = id;
    if (const char* p = e->Attribute("product")) t.productId = p;
    // A missing quantity leaves the transaction's default in place.
    e->QueryIntAttribute("quantity", &t.quantity);
    // Read as a double because an int ends at 2147483647; whole numbers up to 2^53 stay exact, and
    // a fraction is cut off.
    double date = 0;
    e->QueryDoubleAttribute("date", &date);
    t.date = static_cast<int64_t>(date);
    const char* receipt = e->Attribute("receipt");
    if (!receipt || !hexBytes(receipt, t.receipt) || t.receipt.empty()) return false;
    t.state = STORE_TX_PURCHASED;
    out = t;
    return true;
}

// Without an observer the transactions are dropped here, not queued.
void LocalStoreKit::tell(const std::vector<tag_store_transaction>& transactions) {
    if (m_observer && !transactions.empty()) m_observer->updatedTransactions(transactions);
}

void LocalStoreKit::addPayment(const std::string& productId, int quantity) {
    SKApplication* app = SKApplication::shared();
    if (!app) {
        // Told as the store tells: later, never inside the call.
        std::weak_ptr<char> alive = m_alive;
        const tag_store_transaction refused = failed(productId, quantity, STORE_ERROR_PAYMENT_NOT_ALLOWED);
        m_post([this, alive, refused] {
            if (!alive.expired()) tell({refused});
        });
        return;
    }
    auto sheet = std::make_shared<Sheet>();
    sheet->kit = this;
    sheet->alive = m_alive;
    sheet->productId = productId;
    sheet->quantity = quantity;
    // The kit holds the sheet until it is answered; the handler finds and removes its own entry in
    // this list.
    m_sheets.push_back(sheet);
    auto alert = std::make_shared<SKAlertView>(kSheetTitle, sheetMessage(productId, quantity), sheet, kCancel,
                                               std::vector<std::string>{kBuy});
    // The store's sheet stands over the purchase centre's wait, which blocks the app.
    alert->setAboveTouchBlock(true);
    alert->show();
}

// Reports the purchase as begun before the request goes out, so the observer hears of it ahead of
// the outcome.
void LocalStoreKit::buy(const std::string& productId, int quantity) {
    tag_store_transaction purchasing;
    purchasing.productId = productId;
    purchasing.quantity = quantity;
    tell({purchasing});
    tag_url_request request;
    request.method = "POST";
    request.url = address("purchase", {{"device", m_device}, {"product", productId}, {"quantity", std::to_string(quantity)}});
    std::weak_ptr<char> alive = m_alive;
    // The callback needs its own id to leave m_running, but load() returns that id only after the
    // callback is built. Both share this cell, filled on return, so the result must arrive later
    // than that.
    auto id = std::make_shared<uint64_t>(0);
    *id = m_loader.load(request, [this, alive, id, productId, quantity](const tag_url_result& r) {
        if (alive.expired()) return;
        m_running.erase(std::remove(m_running.begin(), m_running.end(), *id), m_running.end());
        TiXmlDocument doc;
        const TiXmlElement* root = replyRoot(r, doc);
        tag_store_transaction t;
        // Stays for a missing or unreadable reply and for a Purchase that parsePurchase() refuses;
        // an Error element replaces it with its own code.
        int code = STORE_ERROR_UNKNOWN;
        if (root && root->ValueStr() == "Purchase" && parsePurchase(root, t)) return tell({t});
        if (root && root->ValueStr() == "Error") root->QueryIntAttribute("code", &code);
        tell({failed(productId, quantity, code)});
    });
    m_running.push_back(*id);
}

// The observer is not owned and must be detached with null before it is destroyed. Detaching bumps
// the generation too, so a fetch still running delivers nothing.
void LocalStoreKit::setObserver(IStoreKitObserver* observer) {
    m_observer = observer;
    const unsigned generation = ++m_generation;
    if (!observer) return;
    tag_url_request request;
    request.url = address("unfinished", {{"device", m_device}});
    std::weak_ptr<char> alive = m_alive;
    auto id = std::make_shared<uint64_t>(0);
    *id = m_loader.load(request, [this, alive, id, generation](const tag_url_result& r) {
        if (alive.expired()) return;
        // Removed before the generation check, so the id of an outdated fetch does not linger.
        m_running.erase(std::remove(m_running.begin(), m_running.end(), *id), m_running.end());
        if (generation != m_generation) return;
        TiXmlDocument doc;
        const TiXmlElement* root = replyRoot(r, doc);
        if (!root || root->ValueStr() != "Unfinished") return;
        std::vector<tag_store_transaction> open;
        for (const TiXmlElement* e = root->FirstChildElement("Purchase"); e; e = e->NextSiblingElement("Purchase")) {
            tag_store_transaction t;
            // An entry that cannot be parsed is skipped and the rest still go out together.
            if (parsePurchase(e, t)) open.push_back(t);
        }
        tell(open);
    });
    m_running.push_back(*id);
}

void LocalStoreKit::finishTransaction(const std::string& transactionId) {
    if (transactionId.empty()) return;  // a failed payment the store never filed
    tag_url_request request;
    request.method = "POST";
    request.url = address("finish", {{"device", m_device}, {"transaction", transactionId}});
    std::weak_ptr<char> alive = m_alive;
    auto id = std::make_shared<uint64_t>(0);
    *id = m_loader.load(request, [this, alive, id](const tag_url_result&) {
        if (alive.expired()) return;
        m_running.erase(std::remove(m_running.begin(), m_running.end(), *id), m_running.end());
    });
    m_running.push_back(*id);
}

} // namespace GEngine
