// The store of a scenario on the local server: its products and its receipt
// check over HTTP, and act 1202 answering as before for a request without a
// receipt.
#include "FzClient/http/ZBase64.h"
#include "tests/support/ScenarioActsNet.h"
#include "tests/support/ServerReply.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <tinyxml.h>

#include <string>

namespace {

// The tests lean on these values: the "/shop/" in their paths, the payKey sent as AppPayKey, the
// order of the two products, and the account farmer, whose uid is the one in the queries of act
// 1202.
const char kScenario[] = R"(<Scenario>
  <Store path="/shop/" payKey="A" receiptKey="0123456789abcdef">
    <Product id="tillora.qvb.1" tier="1" beans="70"/><Product id="tillora.qvb.5" tier="5" beans="350"/>
  </Store>
  <Accounts><User name="farmer" pwd="pw" uid="20001"/></Accounts>
  <Ranch uid="20001"><LScene><uQvB>1</uQvB></LScene></Ranch>
</Scenario>)";

// Keeps one document for all store replies read through parse, so an element from one reply is
// gone once the next is parsed. Tests copy out what they need later.
class StoreServiceNet : public tillora::test::ScenarioActsNet {
protected:
    void SetUp() override { play(kScenario); }
    // The root of a reply of status 200, or null.
    TiXmlElement* parse(const httplib::Result& r) {
        // A null covers no answer, another status and unreadable XML alike; a test that wants to
        // see the status itself must not go through here.
        if (!r || r->status != 200) return nullptr;
        // Parse would otherwise add to the tree of the reply before, and the root found would
        // still be the old one.
        doc.Clear();
        doc.Parse(r->body.c_str(), nullptr, TIXML_ENCODING_UTF8);
        return doc.Error() ? nullptr : doc.RootElement();
    }
    TiXmlDocument doc;
};

// Turns two hex digits into one byte, so "0aff" gives the two bytes 0x0a and 0xff. A single digit
// left over at the end is dropped, and a pair such as "zz" makes std::stoi throw.
std::string hexToBytes(const std::string& hex) {
    std::string out;
    // Written as i + 1 < size() because size() - 1 would wrap round for an empty string.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

} // namespace

// Follows one purchase from buying through the receipt check to finishing it, all on one server,
// so the steps depend on their order.
TEST_F(StoreServiceNet, ProductsPurchasesAndTheReceiptCheckOverHttp) {
    httplib::Client client("127.0.0.1", server.port());
    TiXmlElement* products = parse(client.Get("/shop/products"));
    ASSERT_NE(products, nullptr);
    const TiXmlElement* first = products->FirstChildElement("Product");
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->Attribute("id"), "tillora.qvb.1");
    EXPECT_STREQ(first->Attribute("beans"), "70");
    ASSERT_NE(first->NextSiblingElement("Product"), nullptr);

    TiXmlElement* bought = parse(client.Post("/shop/purchase?device=d1&product=tillora.qvb.5&quantity=2", "", "text/plain"));
    ASSERT_NE(bought, nullptr);
    // Fatal, since an Error reply would lack the attributes read next, and a std::string cannot be
    // made from a null pointer.
    ASSERT_EQ(bought->ValueStr(), "Purchase");
    // Copied now, because the next call of parse frees the element; the id is needed again for the
    // check and for finishing.
    const std::string id = bought->Attribute("transactionId");
    const std::string receipt = hexToBytes(bought->Attribute("receipt"));
    // Also makes sure that altered.back() below has a byte to change.
    ASSERT_FALSE(receipt.empty());

    std::string b64;
    GEngine::ZBase64::Encode(reinterpret_cast<const unsigned char*>(receipt.data()), receipt.size(), b64);
    TiXmlElement* ok = parse(client.Post("/shop/verify", b64, "text/plain"));
    ASSERT_NE(ok, nullptr);
    EXPECT_STREQ(ok->Attribute("status"), "0");
    EXPECT_EQ(std::string(ok->Attribute("transactionId")), id);
    EXPECT_STREQ(ok->Attribute("quantity"), "2");
    std::string altered = receipt;
    // Flips the lowest bit of the last byte. The length stays the same and the base64 stays well
    // formed, so only the content of the receipt can be the reason for the other status.
    altered.back() ^= 1;
    GEngine::ZBase64::Encode(reinterpret_cast<const unsigned char*>(altered.data()), altered.size(), b64);
    TiXmlElement* bad = parse(client.Post("/shop/verify", b64, "text/plain"));
    ASSERT_NE(bad, nullptr);
    EXPECT_STREQ(bad->Attribute("status"), "21002");

    TiXmlElement* unknown = parse(client.Post("/shop/purchase?device=d1&product=nope", "", "text/plain"));
    ASSERT_NE(unknown, nullptr);
    // The refusal is an XML Error in a reply of status 200, or parse would have returned null.
    EXPECT_EQ(unknown->ValueStr(), "Error");
    EXPECT_STREQ(unknown->Attribute("code"), "3");
    // Reads the status directly, as parse gives null for anything but 200.
    EXPECT_EQ(client.Get("/shop/purchase?device=d1&product=tillora.qvb.1")->status, 405) << "buying wants a POST";

    TiXmlElement* open = parse(client.Get("/shop/unfinished?device=d1"));
    ASSERT_NE(open, nullptr);
    ASSERT_NE(open->FirstChildElement("Purchase"), nullptr);
    // Exactly one is open: checking the receipt did not finish it, and neither the unknown product
    // nor the GET left a purchase behind.
    EXPECT_EQ(open->FirstChildElement("Purchase")->NextSiblingElement("Purchase"), nullptr);
    ASSERT_NE(parse(client.Post(("/shop/finish?device=d1&transaction=" + id).c_str(), "", "text/plain")), nullptr);
    // The old pointer died with the parse of the finish reply, so the list is fetched again. Its
    // root must still be there, only without a Purchase.
    open = parse(client.Get("/shop/unfinished?device=d1"));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->FirstChildElement("Purchase"), nullptr);
}

// Logs in once and uses that session for the query without a receipt and for two unreadable
// receipts, then tries a session the server did not give out.
TEST_F(StoreServiceNet, ThePayActChecksTheSessionAndReadsOnlyARealReceipt) {
    const TiXmlElement* root = ask(1001, {{"Pwd", "pw"}, {"Usr", "farmer"}});
    ASSERT_EQ(code(root), 10000);
    ASSERT_NE(root, nullptr);
    const TiXmlElement* session = child(root, "Session");
    const TiXmlElement* skey = child(root, "SKey");
    ASSERT_TRUE(session && session->GetText() && skey && skey->GetText());
    // Here Session stands before SKey, although in byte order the "K" comes before the "e"; the
    // query without a receipt below has the two in byte order.
    const std::string query = std::string("/index.php?Act=1202&AppID=10005&AppOrderSN=S&AppPayKey=A&Session=") +
                              session->GetText() + "&SKey=" + skey->GetText() + "&UID=20001&Version=10";
    // Gives the text of Result/Pay/Status, or "(none)" when any step of the path is missing, so a
    // failure prints a readable word and nothing is read through a null pointer.
    auto status = [this](const httplib::Result& r) -> std::string {
        const TiXmlElement* e = parse(r);
        for (const char* name : {"Result", "Pay", "Status"}) e = e ? e->FirstChildElement(name) : nullptr;
        return e && e->GetText() ? e->GetText() : "(none)";
    };
    httplib::Client client("127.0.0.1", server.port());
    // Without a receipt (the other platforms' payment-state query): Status 1 as before.
    const std::string plain = std::string("/index.php?Act=1202&SKey=") + skey->GetText() + "&Session=" +
                              session->GetText() + "&UID=20001";
    EXPECT_EQ(status(client.Get(plain.c_str())), "1");
    // A receipt that does not decipher, in the shell's own key order: Status 0.
    EXPECT_EQ(status(client.Post(query.c_str(), "AppOrderData=AAAAAAAAAAAAAAAAAAAAAA==", "text/plain")), "0");
    // This one already fails as base64, while the body before it is well formed; both end in the
    // same Status.
    EXPECT_EQ(status(client.Post(query.c_str(), "AppOrderData=not+base64!", "text/plain")), "0");
    // In form coding a "+" would turn into a space; the recorded body must still have it, since
    // base64 uses that sign.
    EXPECT_EQ(server.requestsFor(1202).back().body, "AppOrderData=not+base64!") << "the body as sent";
    // Another session: refused before the receipt is looked at.
    const std::string stranger = "/index.php?Act=1202&AppID=10005&AppOrderSN=S&AppPayKey=A&Session=x&SKey=y&UID=20001&Version=10";
    const TiXmlElement* refused = parse(client.Post(stranger.c_str(), "AppOrderData=AAAA", "text/plain"));
    ASSERT_NE(refused, nullptr);
    // Only demands that the act does not succeed, and leaves open which refusal it is.
    EXPECT_NE(tillora::test::resultCode(refused->FirstChildElement("Result")), 10000);
}
