/*
 * Credits a store purchase to the player's ranch from an enciphered order record. The request body
 * is percent-decoded, Base64-decoded and deciphered into a Pay document, whose receipt the store
 * service verifies and whose product sets the beans to add. Credited transaction ids are
 * remembered, so a repeated order is confirmed without paying twice. Status 1 lets the client
 * finish with the order, while 0 leaves it to be sent again.
 */
#include "tools/devserver/lib/PayActs.h"

#include "FzClient/http/CUrl.h"
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/MicroblogService.h"
#include "tools/devserver/lib/RanchWorld.h"
#include "tools/devserver/lib/RecordedRequest.h"
#include "tools/devserver/lib/StoreService.h"

#include <tinyxml.h>

#include <cstdint>
#include <cstring>

namespace devserver {
namespace {

constexpr int kAct = 1202;
constexpr uint32_t kDelta = 0x9E3779B9u;
constexpr int kRounds = 16;
const std::string kBodyKey = "AppOrderData=";

uint32_t loadBe(const unsigned char* p) {
    // The casts come before the shifts so that a top byte of 0x80 or more does not overflow a
    // signed int.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void storeBe(uint32_t v, unsigned char* p) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

void decipherBlock(const unsigned char in[8], const unsigned char key[16], unsigned char out[8]) {
    uint32_t y = loadBe(in), z = loadBe(in + 4);
    const uint32_t k0 = loadBe(key), k1 = loadBe(key + 4), k2 = loadBe(key + 8), k3 = loadBe(key + 12);
    // The product wraps to 0xE3779B90; one kDelta less per round brings it down to 0 after the
    // last.
    uint32_t sum = kDelta * kRounds;
    for (int i = 0; i < kRounds; ++i) {
        // z has to be restored before y, because y's step uses the restored z.
        z -= ((y << 4) + k2) ^ (y + sum) ^ ((y >> 5) + k3);
        y -= ((z << 4) + k0) ^ (z + sum) ^ ((z >> 5) + k1);
        sum -= kDelta;
    }
    storeBe(y, out);
    storeBe(z, out + 4);
}

Reply status(int value) { return Envelope(kAct).result("<Pay>" + element("Status", value) + "</Pay>").reply(); }

std::string childText(const TiXmlElement* parent, const char* name) {
    const TiXmlElement* e = parent ? parent->FirstChildElement(name) : nullptr;
    const char* text = e ? e->GetText() : nullptr;
    return text ? text : "";
}

} // namespace

Reply payAct(PayActs* pay, const RecordedRequest& request, unsigned uid) {
    // Without a PayActs the order is confirmed and nothing is credited.
    return pay ? pay->answer(request, uid) : status(1);
}

PayActs::PayActs(std::shared_ptr<StoreService> store, std::shared_ptr<RanchWorld> world)
    : m_store(std::move(store)), m_world(std::move(world)) {}

// A plus sign is a Base64 digit, so it must not turn into a space as in form decoding. "%2B" gives
// 2 * 16 + 11 = 43, also a plus; a percent sign without two hex digits after it stays as it is.
std::string PayActs::percentDecodeKeepingPlus(const std::string& text) {
    using GEngine::CUrl;
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && CUrl::hexValue(text[i + 1]) >= 0 && CUrl::hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(CUrl::hexValue(text[i + 1]) * 16 + CUrl::hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool PayActs::decipher(const std::string& cipher, const std::string& key16, std::string& plain) {
    plain.clear();
    if (key16.size() != 16 || cipher.size() < 16 || cipher.size() % 8 != 0) return false;
    const auto* key = reinterpret_cast<const unsigned char*>(key16.data());
    const auto* c = reinterpret_cast<const unsigned char*>(cipher.data());
    std::string stream(cipher.size(), '\0');
    unsigned char prevX[8] = {}, prevC[8] = {};
    for (size_t off = 0; off < cipher.size(); off += 8) {
        unsigned char in[8], x[8];
        // Blocks are chained both ways: the input is mixed with the previous block's deciphered
        // value before its chaining is removed, the output with the previous cipher block. Both
        // start as zeros.
        for (int i = 0; i < 8; ++i) in[i] = c[off + i] ^ prevX[i];
        decipherBlock(in, key, x);
        for (int i = 0; i < 8; ++i) stream[off + i] = static_cast<char>(x[i] ^ prevC[i]);
        std::memcpy(prevX, x, 8);
        std::memcpy(prevC, c + off, 8);
    }
    // The stream is one byte whose low 3 bits give the fill, the fill bytes, 2 more skipped bytes,
    // the text and 7 zeros. With 16 bytes and a fill of 1, the text starts at 4 and is 5 long.
    const size_t fill = static_cast<unsigned char>(stream[0]) & 7u;
    // Keeps the unsigned length below from wrapping: 16 bytes allow a fill of up to 6, which means
    // an empty text.
    if (fill + 10 > stream.size()) return false;
    // The zero tail is the check that key and data fit together.
    for (size_t i = stream.size() - 7; i < stream.size(); ++i)
        if (stream[i] != '\0') return false;
    plain = stream.substr(3 + fill, stream.size() - fill - 10);
    return true;
}

Reply PayActs::answer(const RecordedRequest& r, unsigned uid) {
    if (r.body.compare(0, kBodyKey.size(), kBodyKey) != 0) return status(1);
    if (!m_store || m_store->payKey.empty() || r.value("AppPayKey") != m_store->payKey) return status(0);

    std::string cipher, record, receipt;
    // Everything after the key is taken as the value, so a further "&" field would make the Base64
    // decoding fail.
    const std::string text = percentDecodeKeepingPlus(r.body.substr(kBodyKey.size()));
    if (!base64Decode(text, cipher) || !decipher(cipher, m_store->receiptKey, record)) return status(0);
    TiXmlDocument doc;
    doc.Parse(record.c_str(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement* pay = doc.RootElement();
    if (doc.Error() || !pay || pay->ValueStr() != "Pay") return status(0);
    StoreService::Purchase purchase;
    StoreService::Product product;
    // The order matters: verify fills the purchase, whose transaction id must equal the one in the
    // record before its product is looked up.
    if (!base64Decode(childText(pay, "receipt"), receipt) || !m_store->verify(receipt, purchase) ||
        purchase.transactionId != childText(pay, "transactionId") || !m_store->product(purchase.productId, product))
        return status(0);
    if (m_credited.count(purchase.transactionId)) return status(1);
    TiXmlElement* scene = m_world ? m_world->section(uid, "LScene") : nullptr;
    if (!scene) return status(0);  // no ranch to credit: the client keeps the purchase and asks again
    // A product of 60 beans bought twice in one purchase adds 120.
    RanchWorld::addNumber(scene, "uQvB", product.beans * purchase.quantity);
    m_world->touch(uid, "LScene");
    m_world->publish();
    // Remembered only after crediting, so an order turned down earlier can still succeed when it
    // is repeated.
    m_credited.insert(purchase.transactionId);
    return status(1);
}

} // namespace devserver
