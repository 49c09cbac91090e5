/*
 * Parses one small reply and reads it back through the element and attribute helpers, checking
 * what each returns for good, empty, missing and out-of-range values. Each helper takes a parent
 * or element that may be null and falls back to the caller's default, a null pointer or false. The
 * integer readers differ on purpose in how they treat text without digits and numbers too large,
 * so one cannot simply replace another.
 */
#include "FzClient/data/XmlRead.h"

#include <gtest/gtest.h>

using namespace GEngine;

namespace {

// The second A must not be found: lookups by name give the first, 42. Text and Name hold GBK
// bytes, which have to come back unconverted.
const char* kReply =
    "<Tillora>"
    "<A>42</A><Neg>-7</Neg><Lead> 12abc</Lead><Empty></Empty><Word>abc</Word>"
    "<Big>4294967295</Big><Huge>99999999999999999999</Huge><U64>18446744073709551615</U64>"
    "<Text>\xC4\xE3\xBA\xC3</Text><A>43</A>"
    "<Item Id=\"5\" Name=\"\xD6\xD0\" Neg=\"-1\" Blank=\"\"/>"
    "</Tillora>";

} // namespace

TEST(XmlRead, ElementValues) {
    TiXmlDocument doc;
    ASSERT_TRUE(parseXmlText(doc, kReply));
    const TiXmlElement* root = doc.RootElement();
    struct Case {
        const char* name;
        int want;
    } cases[] = {
        {"A", 42},      {"Neg", -7},       {"Lead", 12},          {"Empty", -99},  {"Word", 0},
        {"Big", -1},    {"Missing", -99},  {nullptr, -99},
        {"Huge", -1},  // saturates, then keeps its low 32 bits
    };
    // Text without digits reads as 0 here, while an empty or missing element gives the default.
    // Big has its low 32 bits all set, hence -1. The null name is replaced in the message because
    // a null char pointer must not be streamed.
    for (const Case& c : cases) EXPECT_EQ(getElementInt(root, c.name, -99), c.want) << (c.name ? c.name : "null");
    EXPECT_EQ(static_cast<uint32_t>(getElementInt(root, "Big", 0)), 4294967295u);
    EXPECT_EQ(getElementInt(nullptr, "A", 3), 3);

    EXPECT_EQ(getElementInt64(root, "U64", 1), 18446744073709551615ull);
    EXPECT_EQ(getElementInt64(root, "A", 1), 42u);
    EXPECT_EQ(getElementInt64(root, "Empty", 1), 1u);
    // Unlike the 32-bit reader, the 64-bit ones return the default for text without digits.
    EXPECT_EQ(getElementInt64(root, "Word", 1), 1u);
    EXPECT_EQ(getElementInt64(root, "Missing", 1), 1u);

    EXPECT_EQ(getElementSignedInt64(root, "Neg", 1), -7);
    EXPECT_EQ(getElementSignedInt64(root, "Big", 1), 4294967295LL) << "wider than 32 bits";
    EXPECT_EQ(getElementSignedInt64(root, "Huge", 1), 1) << "out of range is not a value";
    EXPECT_EQ(getElementSignedInt64(root, "Word", 1), 1);
    EXPECT_EQ(getElementSignedInt64(root, "Empty", 1), 1);
    EXPECT_EQ(getElementSignedInt64(root, "Missing", 1), 1);

    EXPECT_STREQ(getElementText(root, "Text"), "\xC4\xE3\xBA\xC3");
    EXPECT_EQ(getElementText(root, "Empty"), nullptr);
    EXPECT_EQ(getElementText(root, nullptr), nullptr);
    EXPECT_EQ(getElementText(nullptr, "Text"), nullptr);

    bool present = false;
    // Empty and missing elements both give a null pointer; only the flag tells them apart. It is
    // written on each call, so the true from Empty does not linger for Missing.
    EXPECT_EQ(getElementTextJudgeTag(root, "Empty", present), nullptr);
    EXPECT_TRUE(present);
    EXPECT_EQ(getElementTextJudgeTag(root, "Missing", present), nullptr);
    EXPECT_FALSE(present);
    EXPECT_STREQ(getElementTextJudgeTag(root, "Word", present), "abc");
    EXPECT_TRUE(present);

    // On failure the output string keeps its earlier value, so a caller can preset a default.
    std::string out = "kept";
    EXPECT_FALSE(getElementText(root, "Empty", out));
    EXPECT_EQ(out, "kept");
    EXPECT_TRUE(getElementText(root, "Word", out));
    EXPECT_EQ(out, "abc");
}

TEST(XmlRead, AttributeValues) {
    TiXmlDocument doc;
    ASSERT_TRUE(parseXmlText(doc, kReply));
    const TiXmlElement* item = doc.RootElement()->FirstChildElement("Item");
    EXPECT_EQ(getAtrributeInt(item, "Id", 0), 5);
    EXPECT_EQ(getAtrributeInt(item, "Neg", 0), -1);
    EXPECT_EQ(getAtrributeInt(item, "Blank", 9), 0) << "present but empty reads as atol would";
    EXPECT_EQ(getAtrributeInt(item, "Missing", 9), 9);
    EXPECT_EQ(getAtrributeInt(nullptr, "Id", 9), 9);
    std::string text = "kept";
    EXPECT_FALSE(getAtrributeText(item, "Missing", text));
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(getAtrributeText(item, "Name", text));
    EXPECT_EQ(text, "\xD6\xD0");
    // An empty attribute counts as found and overwrites the text, whereas an empty element above
    // reports false and leaves it alone.
    EXPECT_TRUE(getAtrributeText(item, "Blank", text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(getAtrributeText(nullptr, "Name", text));
}

// One document serves all four parses, so the third also shows that earlier failures, a mismatched
// tag and a null text, do not block a later success.
TEST(XmlRead, ParseReportsErrorsAndReusesTheDocument) {
    TiXmlDocument doc;
    EXPECT_FALSE(parseXmlText(doc, "<a><b></a>"));
    EXPECT_FALSE(parseXmlText(doc, nullptr));
    EXPECT_TRUE(parseXmlText(doc, "<x/>"));
    EXPECT_STREQ(doc.RootElement()->Value(), "x");
    EXPECT_TRUE(parseXmlText(doc, "<y/>"));
    // If the old nodes had stayed, the root would still be x, as RootElement returns the first
    // top-level element.
    EXPECT_STREQ(doc.RootElement()->Value(), "y") << "an earlier parse leaves nothing behind";
}
