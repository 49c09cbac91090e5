// The local server's store and the receipt side of its pay act: the cipher's
// inverse against the client's cipher, the percent-decoding that keeps '+', and
// the store's purchases, receipts, finishing and scripted failures.
#include "FzClient/data/CCrypter.h"
#include "tests/support/TestRandom.h"
#include "tools/devserver/lib/PayActs.h"
#include "tools/devserver/lib/StoreService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace devserver;

namespace {

// Checks the pay cipher as a round trip between two implementations and the store as a small state
// machine. The cipher tests encrypt with the client's CCrypter through encipher and give the
// result to PayActs::decipher. Each store test builds its own StoreService, adds products, and
// passes on what purchase filled in, the receipt to verify and the transaction id to finish.
const std::string kKey = "0123456789abcdef";

// Only the key's address reaches Encrypt, not its length, so the key must be as long as the cipher
// reads; the tests here pass the 16-character kKey. The seed fixes the random bytes, so the same
// arguments give the same cipher text on each run.
std::string encipher(const std::string& plain, const std::string& key, uint32_t seed) {
    tillora::test::SeededRandom random(seed);
    // Leaves room for the cipher text to outgrow the plain text: 16 bytes for an empty text, 528
    // for one of 256 bytes.
    std::vector<unsigned char> out(plain.size() * 2 + 16);
    const int n = GEngine::CCrypter::Encrypt(reinterpret_cast<const unsigned char*>(plain.data()), 0,
                                             static_cast<int>(plain.size()),
                                             reinterpret_cast<const unsigned char*>(key.data()), out.data(),
                                             static_cast<int>(out.size()), &random);
    EXPECT_GT(n, 0);
    // A negative result has already been reported above; it becomes an empty string here because a
    // cast to size_t would ask for an enormous length.
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(n < 0 ? 0 : n));
}

} // namespace

TEST(PayActs, DeciphersWhatTheClientEnciphers) {
    std::string binary;
    for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
    // Lengths 0, 1, 7 and 8 lie around the edge of an 8-byte block, and the binary text holds each
    // byte value once, so a zero byte must not end the text early.
    for (const std::string& plain : {std::string(), std::string("a"), std::string(7, 'x'), std::string(8, 'y'),
                                     std::string("<Pay><qvbean>70</qvbean></Pay>"), std::string("充值Qv豆"), binary}) {
        // The seed is not passed to decipher, so cipher texts made with different random bytes
        // must come back as the same plain text.
        for (uint32_t seed : {1u, 99u}) {
            std::string back;
            ASSERT_TRUE(PayActs::decipher(encipher(plain, kKey, seed), kKey, back)) << plain.size();
            EXPECT_EQ(back, plain);
        }
    }
}

TEST(PayActs, RefusesCipherTextThatIsNotAWholeStream) {
    const std::string good = encipher("<Pay><qvbean>70</qvbean></Pay>", kKey, 3);
    std::string out;
    std::string lastByte = good;
    // One flipped bit in the last byte leaves the length right, so only the check of the
    // deciphered content can refuse it.
    lastByte.back() ^= 1;
    const std::pair<std::string, std::string> cases[] = {
        {good, "fedcba9876543210"},          // another key
        {good, "short"},                     // a key of the wrong size
        {good.substr(0, good.size() - 8), kKey},  // a block short
        {good.substr(0, good.size() - 1), kKey},  // not whole blocks
        {lastByte, kKey},                    // the trailing zeros do not come out
        {std::string(), kKey},
        {std::string(8, 'z'), kKey},         // less than the smallest stream
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(PayActs::decipher(c.first, c.second, out)) << c.first.size() << " " << c.second;
        // A refused text must leave no partly deciphered bytes in the output.
        EXPECT_TRUE(out.empty());
    }
}

// Form decoding would turn '+' into a space and so spoil Base64 text. An escape that is cut short
// or has no hex digits stays as it stands: "%4" and "%zz1" come back unchanged.
TEST(PayActs, PercentDecodingKeepsPlus) {
    const std::pair<const char*, const char*> cases[] = {
        {"ab+/=", "ab+/="}, {"%2B%2f%3D", "+/="}, {"a%20b", "a b"}, {"%", "%"}, {"%4", "%4"}, {"%zz1", "%zz1"}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PayActs::percentDecodeKeepingPlus(c.first), c.second) << c.first;
}

TEST(StoreService, PurchasesHaveReceiptsOnlyTheStoreKnows) {
    StoreService store;
    store.addProduct({"tillora.qvb.1", 1, 70});
    store.addProduct({"tillora.qvb.5", 5, 350});
    StoreService::Purchase a, b, found;
    int code = 0;
    ASSERT_TRUE(store.purchase("dev1", "tillora.qvb.1", 2, a, code));
    ASSERT_TRUE(store.purchase("dev1", "tillora.qvb.5", 1, b, code));
    EXPECT_NE(a.transactionId, b.transactionId);
    EXPECT_NE(a.receipt, b.receipt);
    ASSERT_TRUE(store.verify(a.receipt, found));
    EXPECT_EQ(found.transactionId, a.transactionId);
    EXPECT_EQ(found.quantity, 2);
    std::string altered = a.receipt;
    // Flipping a bit always gives a different byte, so the altered receipt has the right length
    // but the wrong content.
    altered[5] ^= 0x20;
    EXPECT_FALSE(store.verify(altered, found));
    // Verifying must compare the whole receipt; a match on its beginning is not enough.
    EXPECT_FALSE(store.verify(a.receipt + "x", found));
    EXPECT_FALSE(store.verify("", found));
    EXPECT_FALSE(store.verify("unknown", found));
}

TEST(StoreService, BadPurchasesAndScriptedFailuresGiveTheirCodes) {
    StoreService store;
    store.addProduct({"tillora.qvb.1", 1, 70});
    StoreService::Purchase p;
    int code = -1;
    EXPECT_FALSE(store.purchase("d", "nope", 1, p, code));
    EXPECT_EQ(code, 3);
    EXPECT_FALSE(store.purchase("d", "tillora.qvb.1", 0, p, code));
    EXPECT_EQ(code, 3);
    // Scripted failures queue up and each uses up one purchase, in order: the first gives 0, the
    // second 2, and the third purchase goes through. As 0 can be a failure's code, the return
    // value and not the code tells whether a purchase succeeded.
    store.scriptFailure(0);
    store.scriptFailure(2);
    for (int expected : {0, 2}) {
        EXPECT_FALSE(store.purchase("d", "tillora.qvb.1", 1, p, code));
        EXPECT_EQ(code, expected);
    }
    EXPECT_TRUE(store.purchase("d", "tillora.qvb.1", 1, p, code));
}

TEST(StoreService, UnfinishedPurchasesArePerDeviceUntilFinished) {
    StoreService store;
    store.addProduct({"p", 1, 70});
    StoreService::Purchase a, b, c;
    int code = 0;
    ASSERT_TRUE(store.purchase("one", "p", 1, a, code));
    ASSERT_TRUE(store.purchase("two", "p", 1, b, code));
    // The last argument replaces the receipt the store would make. These two bytes are not text,
    // and they must be kept exactly.
    ASSERT_TRUE(store.purchase("one", "p", 1, c, code, std::string("\xfb\xff", 2)));
    EXPECT_EQ(c.receipt, std::string("\xfb\xff", 2));
    EXPECT_EQ(store.unfinished("one").size(), 2u);
    // The refusal must also leave the purchase in place, since its own device finishes it on the
    // next line.
    EXPECT_FALSE(store.finish("two", a.transactionId)) << "not that device's";
    EXPECT_TRUE(store.finish("one", a.transactionId));
    // Fatal on a wrong count, because the next line reads element 0.
    ASSERT_EQ(store.unfinished("one").size(), 1u);
    EXPECT_EQ(store.unfinished("one")[0].transactionId, c.transactionId);
    EXPECT_EQ(store.unfinished("two").size(), 1u);
    StoreService::Purchase found;
    EXPECT_TRUE(store.verify(a.receipt, found)) << "a finished purchase's receipt stays valid";
}
