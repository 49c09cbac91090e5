/*
 * Feeds property list text and files to CPlistReader and inspects the CPlistValue tree that comes
 * back. Accepted input is checked through lookups by key and index and through the conversions of
 * the values. Refused input must give false, a reason in getError and a value of type PLIST_NONE,
 * so a caller cannot pick up a half-built tree. The rest covers limits and hostile shapes: nesting
 * depth, file size, random edits, misleading quotes, cut UTF-8 sequences and white space.
 */
#include "FzCore/base/CPlistReader.h"
#include "FzCore/base/CPlistValue.h"
#include "tests/support/PlistUtil.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>

using namespace GEngine;
using tillora::test::plistDocument;

namespace {

std::string plist(const std::string& body) { return plistDocument(body); }

} // namespace

TEST(CPlistReader, ReadsEveryValueKindInOrder) {
    const std::string xml = plist(R"(<dict>
  <!-- comment between entries -->
  <key>PackType</key><integer>101</integer>
  <key>Name</key><string>Ranch &amp; &lt;Farm&gt; 牧场</string>
  <key>Scale</key><real>2.75</real>
  <key>On</key><true/>
  <key>Off</key><false/>
  <key>When</key><date>2012-05-01T10:00:00Z</date>
  <key>Blob</key><data>AAEC</data>
  <key>List</key><array><integer>-3</integer><string>x</string><dict/></array>
  <key>Empty</key><string></string>
</dict>)");
    CPlistReader r;
    CPlistValue v;
    ASSERT_TRUE(r.readText(xml, v)) << r.getError();
    ASSERT_TRUE(v.isDict());
    // The comment inside the dictionary does not count as an entry, which leaves the nine keys.
    EXPECT_EQ(v.count(), 9u);
    EXPECT_EQ(v.entries()[0].first, "PackType");
    EXPECT_EQ(v.entries()[8].first, "Empty");
    EXPECT_EQ(v.objectForKey("PackType")->intValue(), 101);
    EXPECT_EQ(v.objectForKey("Name")->text(), "Ranch & <Farm> 牧场");
    EXPECT_DOUBLE_EQ(v.objectForKey("Scale")->doubleValue(), 2.75);
    // Reading a real as an integer drops the fraction: 2.75 gives 2, not 3.
    EXPECT_EQ(v.objectForKey("Scale")->intValue(), 2);
    EXPECT_TRUE(v.objectForKey("On")->boolValue());
    EXPECT_EQ(v.objectForKey("On")->intValue(), 1);
    EXPECT_FALSE(v.objectForKey("Off")->boolValue());
    EXPECT_EQ(v.objectForKey("When")->getType(), CPlistValue::PLIST_DATE);
    // Data is kept as its encoded text; text() does not decode it to bytes.
    EXPECT_EQ(v.objectForKey("Blob")->text(), "AAEC");
    const CPlistValue* list = v.objectForKey("List");
    // The null check comes first because objectForKey returns null for an absent key, and the
    // lines below dereference list.
    ASSERT_TRUE(list && list->isArray());
    EXPECT_EQ(list->count(), 3u);
    EXPECT_EQ(list->objectAtIndex(0)->intValue(), -3);
    EXPECT_TRUE(list->objectAtIndex(2)->isDict());
    // Index 3 is one past the last of three elements and gives null instead of reading out of
    // range.
    EXPECT_EQ(list->objectAtIndex(3), nullptr);
    EXPECT_EQ(v.objectForKey("Empty")->text(), "");
    EXPECT_EQ(v.objectForKey("Missing"), nullptr);
    EXPECT_EQ(list->objectForKey("x"), nullptr) << "an array has no keys";
}

TEST(CPlistValue, IntValueFollowsPropertyListReadings) {
    // Pairs an element with the integer it must read as. Leading blanks are skipped and text after
    // the digits is ignored, so "  42abc" gives 42. Numbers outside the int range stop at INT_MIN
    // or INT_MAX. Text without digits, dates and containers give 0.
    struct Case {
        const char* element;
        int expected;
    } cases[] = {
        {"<integer>102</integer>", 102},
        {"<integer> -7 </integer>", -7},
        {"<string>102</string>", 102},
        {"<string>  42abc</string>", 42},
        {"<string>abc</string>", 0},
        {"<string></string>", 0},
        {"<real>101.9</real>", 101},
        {"<real>-1e300</real>", INT_MIN},
        {"<integer>99999999999999999999</integer>", INT_MAX},
        {"<true/>", 1},
        {"<false/>", 0},
        {"<dict/>", 0},
        {"<array/>", 0},
        {"<date>2012-01-01T00:00:00Z</date>", 0},
    };
    for (const Case& c : cases) {
        CPlistReader r;
        CPlistValue v;
        ASSERT_TRUE(r.readText(plist(std::string("<dict><key>k</key>") + c.element + "</dict>"), v))
            << c.element << ": " << r.getError();
        EXPECT_EQ(v.objectForKey("k")->intValue(), c.expected) << c.element;
    }
}

TEST(CPlistReader, RepeatedKeyLastOneWins) {
    CPlistReader r;
    CPlistValue v;
    ASSERT_TRUE(r.readText(plist("<dict><key>a</key><integer>1</integer><key>a</key><integer>2</integer></dict>"), v));
    EXPECT_EQ(v.objectForKey("a")->intValue(), 2);
}

TEST(CPlistReader, RefusesDamagedInputWithAReason) {
    // A run of opening brackets with no tag name between them, passed below without the document
    // wrapper.
    const std::string deep = std::string(1000, '<') + "";
    std::string nested;
    for (int i = 0; i < 5000; ++i) nested += "<array>";
    for (int i = 0; i < 5000; ++i) nested += "</array>";
    std::string justDeepEnough, tooDeep;
    // Builds the two sides of the depth limit: kMaxDepth nested arrays must be accepted, and one
    // more array around them must be refused. Using the constant keeps the test right when the
    // limit changes.
    for (int i = 0; i < CPlistReader::kMaxDepth; ++i) justDeepEnough += "<array>";
    for (int i = 0; i < CPlistReader::kMaxDepth; ++i) justDeepEnough += "</array>";
    tooDeep = "<array>" + justDeepEnough + "</array>";

    const std::string cases[] = {
        "",
        "not xml at all",
        plist("<dict><key>a</key><integer>1</integer>"), // unclosed
        plist("<dict><key>a</key></dict>"),              // key without value
        plist("<dict><integer>1</integer></dict>"),      // value without key
        plist("<dict><key>a</key><integer></integer></dict>"),
        plist("<dict><key>a</key><blob>1</blob></dict>"), // unknown element
        plist(""),
        plist("<dict/><dict/>"),
        plist(nested),
        plist(tooDeep),
        deep,
    };
    for (const std::string& xml : cases) {
        CPlistReader r;
        CPlistValue v;
        // The input is cut to 200 characters in the message, since the nested cases run to tens of
        // thousands.
        EXPECT_FALSE(r.readText(xml, v)) << xml.substr(0, 200);
        EXPECT_FALSE(r.getError().empty());
        EXPECT_EQ(v.getType(), CPlistValue::PLIST_NONE) << "nothing half-read";
    }
    CPlistReader r;
    CPlistValue v;
    EXPECT_TRUE(r.readText(plist(justDeepEnough), v)) << r.getError();
}

TEST(CPlistReader, FilesMissingOversizedOrNotADictionary) {
    tillora::test::TempDir dir;
    CPlistReader r;
    CPlistValue v;
    EXPECT_FALSE(r.dictionaryWithContentsOfFile(dir.file("none.plist"), v));
    const std::string arr = dir.write("array.plist", plist("<array><integer>1</integer></array>"));
    EXPECT_TRUE(r.readFile(arr, v));
    EXPECT_TRUE(v.isArray());
    // v still holds the array from the read above. The file parses, but its root is not a
    // dictionary, so the call must fail and also clear what v held before.
    EXPECT_FALSE(r.dictionaryWithContentsOfFile(arr, v));
    EXPECT_EQ(v.getType(), CPlistValue::PLIST_NONE);
    // The string alone is kMaxFileBytes long, so the tags around it push the file over the limit.
    const std::string big = dir.write("big.plist", plist("<dict><key>a</key><string>" +
                                                         std::string(CPlistReader::kMaxFileBytes, 'x') +
                                                         "</string></dict>"));
    EXPECT_FALSE(r.readFile(big, v));
    const std::string ok = dir.write("ok.plist", plist("<dict><key>PackType</key><integer>7</integer></dict>"));
    ASSERT_TRUE(r.dictionaryWithContentsOfFile(ok, v)) << r.getError();
    EXPECT_EQ(v.objectForKey("PackType")->intValue(), 7);
}

TEST(CPlistReader, MutatedInputNeverCrashes) {
    // Bounded: a fixed number of byte flips, cuts and splices of a valid list.
    const std::string base = plist(R"(<dict><key>PackType</key><integer>101</integer>
<key>L</key><array><string>a&amp;b</string><real>1.5</real><dict><key>x</key><true/></dict></array></dict>)");
    // The fixed seed gives the same edits on every run, so a failure can be repeated.
    std::mt19937 rng(99);
    // Holds markup characters, a NUL and a byte that cannot occur in UTF-8. The NUL is inside the
    // literal, so the length below comes from sizeof less 1, which drops only the terminator;
    // strlen would stop early.
    const char alphabet[] = "<>/&;\"'=!?-[]x \n\0\xff";
    int accepted = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string s = base;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const size_t pos = rng() % s.size();
            switch (rng() % 3) {
            case 0: s[pos] = alphabet[rng() % (sizeof alphabet - 1)]; break;
            // The count may reach past the end; std::string::erase stops at the last character.
            // The position itself is always below the size.
            case 1: s.erase(pos, 1 + rng() % 8); break;
            // substr returns its own copy, so inserting a piece of s into s does not read from
            // moved characters.
            case 2: s.insert(pos, s.substr(rng() % s.size(), 1 + rng() % 16)); break;
            }
            // Keeps the string non-empty, because the next edit takes a remainder by s.size() and
            // would otherwise divide by zero.
            if (s.empty()) s = "<";
        }
        CPlistReader r;
        CPlistValue v;
        // Either outcome is fine for an edited list. What matters is that the reader returns, and
        // that a refusal leaves no value behind.
        if (r.readText(s, v)) {
            ++accepted;
            (void)v.objectForKey("PackType");
        } else {
            EXPECT_EQ(v.getType(), CPlistValue::PLIST_NONE);
        }
    }
    // Without this, a reader that refused everything would pass the loop above.
    EXPECT_GT(accepted, 0) << "some harmless edits should still parse";
}

TEST(CPlistReader, QuotedAngleBracketsCannotHideNesting) {
    // Each tag looks self-closed or ended early to a scan that ignores quotes, while
    // the parser nests one level per tag: far past the stack without the refusal.
    std::string slash, angle;
    // The quoted "/>" in the first form looks like a self-closing tag, and the quoted ">" in the
    // second like an early end. Both are attribute text, so 300000 tags stay open inside one
    // another.
    for (int i = 0; i < 300000; ++i) slash += "<a b='/>'>";
    for (int i = 0; i < 300000; ++i) angle += "<a b=\">\">";
    for (const std::string* body : {&slash, &angle}) {
        CPlistReader r;
        CPlistValue v;
        EXPECT_FALSE(r.readText(plist(*body), v));
        EXPECT_FALSE(r.getError().empty());
        EXPECT_EQ(v.getType(), CPlistValue::PLIST_NONE);
    }
    // Quotes that close before the tag ends are ordinary.
    CPlistReader r;
    CPlistValue v;
    // Mixes double and single quotes in the declaration, so a scan that tracks quotes must match
    // each with its own kind.
    ASSERT_TRUE(r.readText("<?xml version=\"1.0\" encoding='UTF-8'?><plist version=\"1.0\"><dict>"
                           "<key>PackType</key><integer>102</integer></dict></plist>",
                           v))
        << r.getError();
    EXPECT_EQ(v.objectForKey("PackType")->intValue(), 102);
}

TEST(CPlistReader, LeadByteAtTheVeryEndStaysInsideTheText) {
    // A UTF-8 lead byte as the last byte, after markup TinyXML reads as text:
    // the parser must not step past the end (AddressSanitizer watches the read).
    CPlistReader reader;
    CPlistValue value;
    // The tails are one byte of a two-byte sequence, two of a three-byte one, three of a four-byte
    // one, and a lead byte right after "&" and after "&#x", where a reference is being read.
    for (const std::string tail : {"\xD2", "\xE4\xB8", "\xF0\x9F\x98", "&\xD2", "&#x\xD2"}) {
        // Built at its exact size, so a read past the NUL leaves the allocation.
        const std::string grown = "<d--><!----><!`--->" + tail;
        const std::string text(grown.data(), grown.size());
        EXPECT_FALSE(reader.readText(text, value)) << "no dictionary in there";
        // The same tails again, now inside an open string of a property list, where the text is
        // read as a value.
        const std::string body = plist("<string>a" + tail);
        EXPECT_FALSE(reader.readText(std::string(body.data(), body.size()), value));
    }
}

TEST(CPlistReader, KeepsTheWhiteSpaceOfStringsAndKeys) {
    // name only labels a failure, xml is the element as written, and value is the exact text
    // expected. Raw line ends are normalised, so "\r\n" and a lone "\r" both become "\n", while a
    // carriage return written as &#13; survives.
    struct Case {
        const char* name;
        std::string xml;
        std::string value;
    };
    const Case cases[] = {
        {"leading, trailing and doubled blanks", "<string>  a  b  </string>", "  a  b  "},
        {"tabs and line feeds", "<string>a\tb\nc</string>", "a\tb\nc"},
        {"a carriage return and line feed read as one line feed", "<string>a\r\nb\rc</string>", "a\nb\nc"},
        {"references stay what they say", "<string>&#13;&#32;x&amp;&#9;</string>", "\r x&\t"},
        {"blanks only", "<string> </string>", " "},
        {"line breaks only", "<string>\r\n\t\r</string>", "\n\t\n"},
        {"empty", "<string></string>", ""},
        {"empty, closed at once", "<string/>", ""},
        {"Chinese between blanks", "<string> 牧 场 </string>", " 牧 场 "},
        {"CDATA as written", "<string><![CDATA[ a  b ]]></string>", " a  b "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlistReader r;
        CPlistValue v;
        // The key has blanks at both ends and a double one inside, and must be found exactly so.
        // The second entry shows the limit of the rule: blanks between elements are not values,
        // and " 7 " still reads as 7.
        ASSERT_TRUE(r.readText(plist("<dict><key> k  1 </key>" + c.xml + "\n  <key>n</key>\n  <integer> 7 </integer></dict>"), v))
            << r.getError();
        ASSERT_NE(v.objectForKey(" k  1 "), nullptr) << "the key keeps its blanks";
        EXPECT_EQ(v.objectForKey(" k  1 ")->text(), c.value);
        EXPECT_EQ(v.objectForKey("n")->intValue(), 7) << "other values as before";
    }
}
