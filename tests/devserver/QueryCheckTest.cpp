// What the server makes of a request target: the query split and decoded, the
// byte order of its keys, the signature against the salt.
#include "tools/devserver/lib/Envelope.h"
#include "tools/devserver/lib/RecordedRequest.h"
#include "tools/devserver/lib/Reply.h"
#include "tools/devserver/lib/SignatureRule.h"

#include <gtest/gtest.h>

#include "tests/support/ZlibPack.h"

using namespace devserver;

namespace {

// Feeds hand-written request targets to RecordedRequest::parseTarget under a fixed SignatureRule
// and checks what the record then holds: path, raw and decoded query, key order, signature verdict
// and problem text. rule() supplies the salt parts and parse() gives a fresh record for each
// target, so the cases share no state. The signature tests join query, salt and digest themselves
// and compare with the rule's answer. Further tests call the rule directly, and two more cover the
// envelope text and the gzip bodies.
SignatureRule rule() {
    SignatureRule r;
    r.prefix = "PREFIX";
    r.suffix = "SUFX";
    r.gameParam = 2005;
    return r;
}

RecordedRequest parse(const std::string& target, const SignatureRule& r = rule()) {
    RecordedRequest rec;
    rec.parseTarget(target, r);
    return rec;
}

// The signature tests use md5Hex on both sides of a comparison, where a wrong digest would cancel
// out. These fixed values are what would show it.
TEST(QueryCheck, Md5IsTheStandardDigest) {
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(QueryCheck, AbsoluteAndOriginFormTargetsSplitAlike) {
    for (const char* target : {"http://127.0.0.1:8080/index.php?Act=1001&A=%41+b", "/index.php?Act=1001&A=%41+b"}) {
        SCOPED_TRACE(target);
        RecordedRequest rec = parse(target);
        EXPECT_EQ(rec.path, "/index.php");
        // The query is kept as sent, because the signature covers the raw text. Only value()
        // decodes: "%41+b" becomes "A b", while rawValue() still gives "%41+b".
        EXPECT_EQ(rec.query, "Act=1001&A=%41+b");
        EXPECT_EQ(rec.act, 1001);
        EXPECT_EQ(rec.value("A"), "A b");
        EXPECT_EQ(rec.rawValue("A"), "%41+b");
        EXPECT_EQ(rec.keys(), (std::vector<std::string>{"Act", "A"}));
        EXPECT_FALSE(rec.keysInOrder);  // "A" sorts before "Act"
        EXPECT_EQ(rec.problem, "keys out of order");
    }
}

struct OrderCase {
    const char* query;
    bool inOrder;
};

TEST(QueryCheck, KeysMustAscendInByteOrder) {
    // Bytes decide, not the alphabet: 'K' (0x4B) comes before 'e' (0x65), so SKey precedes
    // Session, and 'Z' (0x5A) precedes 'a' (0x61). Equal keys fail, so the order is strict. In the
    // last row the bytes do ascend, yet Qv before another key still counts as out of order.
    const OrderCase cases[] = {
        {"Act=1&SKey=a&Session=b&UID=1&UVID=2", true},
        {"Act=1&Session=b&SKey=a", false},   // lower case after upper case
        {"Act=1&UVID=2&UID=1", false},
        {"Act=1&Act=2", false},              // a key twice
        {"Act=1&Zeta=1&alpha=2", true},
        {"Act=1&Qv=abc&Zeta=1", false},      // the signature is not last
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(parse(std::string("/index.php?") + c.query).keysInOrder, c.inOrder);
    }
}

TEST(QueryCheck, SignatureIsCheckedWithTheSaltOfTheAct) {
    const SignatureRule r = rule();
    const std::string game = "Act=3503&ID=7";
    const std::string login = "Act=1001&Name=x";
    // The salt is prefix, parameter and suffix, with the parameter filled to four digits: the
    // login value appears as 0030. rule() sets only gameParam, so that value is the default of
    // SignatureRule.
    EXPECT_EQ(r.saltFor(3503), "PREFIX2005SUFX");
    EXPECT_EQ(r.saltFor(1001), "PREFIX0030SUFX");
    // Two rounds: the hex digest of the query text, then the digest of that hex text with the salt
    // appended.
    EXPECT_EQ(r.signatureOf(game, 3503), md5Hex(md5Hex(game) + "PREFIX2005SUFX"));

    RecordedRequest good = parse("/index.php?" + game + "&Qv=" + r.signatureOf(game, 3503));
    EXPECT_TRUE(good.hasSignature);
    EXPECT_TRUE(good.signatureOk);
    // The signed text ends before "&Qv=", since a signature cannot cover itself.
    EXPECT_EQ(good.signedText(), game);
    EXPECT_EQ(good.problem, "");

    RecordedRequest loginSigned = parse("/index.php?" + login + "&Qv=" + md5Hex(md5Hex(login) + "PREFIX0030SUFX"));
    EXPECT_TRUE(loginSigned.signatureOk);

    // Signed with the other act's parameter, or over other text: refused.
    RecordedRequest wrongParam = parse("/index.php?" + game + "&Qv=" + md5Hex(md5Hex(game) + "PREFIX0030SUFX"));
    EXPECT_FALSE(wrongParam.signatureOk);
    EXPECT_EQ(wrongParam.problem, "bad signature");
    // The signature belongs to ID=7 but travels with ID=8, so the inner digest no longer matches.
    RecordedRequest changed = parse("/index.php?Act=3503&ID=8&Qv=" + r.signatureOf(game, 3503));
    EXPECT_FALSE(changed.signatureOk);

    RecordedRequest unsigned_ = parse("/index.php?" + game);
    EXPECT_FALSE(unsigned_.hasSignature);
    EXPECT_EQ(unsigned_.problem, "");
    // Only a rule with required set turns a missing signature into a problem. The copy leaves r
    // lenient.
    SignatureRule strict = r;
    strict.required = true;
    EXPECT_EQ(parse("/index.php?" + game, strict).problem, "unsigned");
    EXPECT_EQ(parse("/index.php?ID=7").problem, "no act");
    // An Act that is no number reads as -1.
    EXPECT_EQ(parse("/index.php?Act=abc").act, -1);
}

TEST(QueryCheck, PercentDecodingLeavesBrokenEscapesAlone) {
    // Decoding is a single pass: "%2B" yields a plus that is not turned into a space afterwards.
    // "%zz" has no hex digits and "%4" is cut short, so both stay as written.
    EXPECT_EQ(percentDecode("a%2Bb+c%zz%4"), "a+b c%zz%4");
    // The length is given because the text holds a zero byte, which would otherwise end it after
    // one character.
    EXPECT_EQ(percentDecode("%FF%00x"), std::string("\xFF\0x", 3));
}

TEST(EnvelopeText, BuildsTheGameEnvelope) {
    // Session and Dscp are escaped, while the result goes in as markup. Without a code argument
    // the envelope carries 10000.
    EXPECT_EQ(Envelope(1001).session("s&1", "k").dscp("<ok>").result("<Exp>1</Exp>").text(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tillora><Act>1001</Act><Session>s&amp;1</Session>"
              "<SKey>k</SKey><Result><Error><Code>10000</Code></Error><Dscp>&lt;ok&gt;</Dscp><Exp>1</Exp></Result>"
              "</Tillora>\n");
    Reply r = Envelope(3503, 90001).withoutAct().reply();
    EXPECT_EQ(r.resultCode, 90001);
    EXPECT_EQ(r.body.find("<Act>"), std::string::npos);
}

std::string gunzip(const std::string& data) { return tillora::test::zlibUnpack(data, 31); }

TEST(GzipBodies, RoundTripAndInflatingFill) {
    const std::string text = Envelope(1001).result(std::string(10000, 'x')).text();
    EXPECT_EQ(gunzip(gzipBytes(text)), text);
    // 8u << 20 is 8388608 spaces. They must pack into less than 65536 bytes and inflate to
    // 8388614, the six bytes of the head included.
    const std::string bomb = gzipFill("<head>", ' ', 8u << 20);
    EXPECT_LT(bomb.size(), 64u << 10);
    const std::string inflated = gunzip(bomb);
    EXPECT_EQ(inflated.size(), 6u + (8u << 20));
    EXPECT_EQ(inflated.compare(0, 6, "<head>"), 0);
}

} // namespace

namespace {

// Every login, the guest's too, is signed before the scene parameters load.
TEST(QueryCheck, EveryLoginIsSignedWithTheParametersStartValue) {
    const SignatureRule r = rule();
    for (int act : {1000, 1001, 1002, 1101, 1102, 1103}) EXPECT_EQ(r.paramFor(act), r.loginParam) << act;
    // Acts 1086 to 1089 lie between the login acts 1002 and 1101, so one numeric range could not
    // tell the two groups apart.
    for (int act : {1088, 1089, 1086, 1087, 3503}) EXPECT_EQ(r.paramFor(act), r.gameParam) << act;
}

} // namespace

namespace {

// A guest registering from the trial ranch signs with the loaded parameter:
// a login act takes either value, a game act only its own.
TEST(QueryCheck, ALoginActFromInsideTheGameIsTakenWithTheLoadedParameter) {
    const SignatureRule r = rule();
    const std::string query = "Act=1000&Pwd=p&Usr=tester02";
    SignatureRule asGame = r;
    asGame.loginParam = r.gameParam;  // signs every act as the running game does
    SignatureRule other = r;
    // 7 is neither of r's two parameters, so accepting two values for a login act must not mean
    // accepting just any.
    other.loginParam = other.gameParam = 7;
    for (int act : {1000, 1001, 1002, 1101, 1102, 1103}) {
        EXPECT_TRUE(r.accepts(query, act, r.signatureOf(query, act))) << act;
        EXPECT_TRUE(r.accepts(query, act, asGame.signatureOf(query, act))) << act;
        EXPECT_FALSE(r.accepts(query, act, other.signatureOf(query, act))) << act;
        EXPECT_FALSE(r.accepts(query + "&x=1", act, r.signatureOf(query, act))) << act;
    }
    SignatureRule loginSigned = r;
    // The tolerance runs one way: a game act signed with the login parameter is refused.
    loginSigned.gameParam = r.loginParam;
    for (int act : {1087, 3503}) {
        EXPECT_TRUE(r.accepts(query, act, r.signatureOf(query, act))) << act;
        EXPECT_FALSE(r.accepts(query, act, loginSigned.signatureOf(query, act))) << act;
    }
}

} // namespace
