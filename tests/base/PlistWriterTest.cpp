/*
 * Builds CPlistValue trees, writes them with CPlistWriter and checks the result from two sides:
 * the external plistutil tool and the project's own CPlistReader. One sample, everyKind, holds the
 * value kinds the tests write, and kEveryKindByHand spells out the same tree as markup for
 * comparison. Further tests require that text XML cannot carry is refused before a file appears,
 * that white space survives a round trip, and that a writer killed midway leaves the old file in
 * place.
 */
#include "FzCore/base/CPlistReader.h"
#include "FzCore/base/CPlistValue.h"
#include "FzCore/base/CPlistWriter.h"
#include "FzCore/base/FileBytes.h"
#include "tests/support/KilledWriter.h"
#include "tests/support/PlistUtil.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using namespace GEngine;
using namespace tillora::test;

namespace {

std::string plist(const std::string& body) { return plistDocument(body); }

// Every kind of value, with text that needs escaping and Chinese.
CPlistValue everyKind() {
    CPlistValue dict(CPlistValue::PLIST_DICT);
    dict.addEntry("version", CPlistValue::string("1.2 & <beta> \"q\" 'a'"));
    dict.addEntry("DefBoot", CPlistValue::integer(10003));
    dict.addEntry("Negative", CPlistValue::integer(-42));
    dict.addEntry("On", CPlistValue::boolean(true));
    dict.addEntry("Off", CPlistValue::boolean(false));
    CPlistValue real;
    // The real is given as text, so the digits "2.5" are fixed here and do not depend on number
    // formatting.
    real.setScalar(CPlistValue::PLIST_REAL, "2.5");
    dict.addEntry("Scale", real);
    CPlistValue items(CPlistValue::PLIST_ARRAY);
    CPlistValue item(CPlistValue::PLIST_DICT);
    item.addEntry("PlatName", CPlistValue::string("新浪微博"));
    item.addEntry("PlatType", CPlistValue::integer(10003));
    items.addElement(item);
    // The empty dictionary as an element, and the empty array added below, check that empty
    // containers keep their type; a reader must not see them as missing.
    items.addElement(CPlistValue(CPlistValue::PLIST_DICT));
    dict.addEntry("BootItem", items);
    dict.addEntry("Empty", CPlistValue(CPlistValue::PLIST_ARRAY));
    // Puts characters that need escaping into a key, together with an empty string as the value.
    // Keys and values both have to be escaped.
    dict.addEntry("键 & <名>", CPlistValue::string(""));
    return dict;
}

// The same value written by hand, as the reference the tool compares with.
const char* const kEveryKindByHand = R"(<dict>
<key>version</key><string>1.2 &amp; &lt;beta&gt; "q" 'a'</string>
<key>DefBoot</key><integer>10003</integer>
<key>Negative</key><integer>-42</integer>
<key>On</key><true/>
<key>Off</key><false/>
<key>Scale</key><real>2.5</real>
<key>BootItem</key><array><dict><key>PlatName</key><string>新浪微博</string><key>PlatType</key><integer>10003</integer></dict><dict/></array>
<key>Empty</key><array/>
<key>键 &amp; &lt;名&gt;</key><string></string>
</dict>)";

} // namespace

TEST(CPlistWriter, WritesWhatPlistutilReadsAsTheSameValue) {
    TempDir dir;
    const std::string path = dir.file("every.plist");
    CPlistWriter writer;
    ASSERT_TRUE(writer.writeToFile(path, everyKind())) << writer.getError();

    // Both sides pass through plistutil, so differences in layout between the writer and the
    // hand-made text do not matter. The check for an empty result comes first, because two empty
    // texts would compare as equal and hide a missing tool.
    const std::string reference = plistutilCanonicalText(plist(kEveryKindByHand));
    ASSERT_FALSE(reference.empty()) << "plistutil (libplist-utils) must be installed";
    EXPECT_EQ(plistutilCanonical(path), reference);
}

TEST(CPlistWriter, ItsFilesReadBackWithTheOwnReaderAndTheToolsFilesToo) {
    TempDir dir;
    const std::string path = dir.file("every.plist");
    CPlistWriter writer;
    ASSERT_TRUE(writer.writeToFile(path, everyKind()));
    // What plistutil writes from our file is read by our reader as the same tree.
    const std::string byTool = dir.write("tool.plist", plistutilCanonical(path));
    // Runs the same checks on both files. The second has gone from the writer through the tool to
    // the reader, so it also shows that the reader accepts another program's layout.
    for (const std::string& file : {path, byTool}) {
        SCOPED_TRACE(file);
        CPlistReader reader;
        CPlistValue v;
        ASSERT_TRUE(reader.dictionaryWithContentsOfFile(file, v)) << reader.getError();
        EXPECT_EQ(v.objectForKey("version")->text(), "1.2 & <beta> \"q\" 'a'");
        EXPECT_EQ(v.objectForKey("DefBoot")->intValue(), 10003);
        EXPECT_EQ(v.objectForKey("Negative")->intValue(), -42);
        EXPECT_TRUE(v.objectForKey("On")->boolValue());
        EXPECT_FALSE(v.objectForKey("Off")->boolValue());
        EXPECT_DOUBLE_EQ(v.objectForKey("Scale")->doubleValue(), 2.5);
        const CPlistValue* items = v.objectForKey("BootItem");
        // The element lookups below dereference their results, so type and count are asserted
        // first.
        ASSERT_TRUE(items && items->isArray());
        ASSERT_EQ(items->count(), 2u);
        EXPECT_EQ(items->objectAtIndex(0)->objectForKey("PlatName")->text(), "新浪微博");
        EXPECT_TRUE(items->objectAtIndex(1)->isDict());
        EXPECT_TRUE(v.objectForKey("Empty")->isArray());
        ASSERT_NE(v.objectForKey("键 & <名>"), nullptr);
    }
}

TEST(CPlistWriter, RefusesTextXmlCannotCarryAndWritesNothing) {
    struct Case {
        const char* name;
        std::string text;
    };
    // Each text is invalid in XML or is not valid UTF-8. The NUL case passes its length of 3,
    // because the constructor without a length would stop at the NUL and leave a harmless "a".
    const Case cases[] = {
        {"a control character", std::string("a\x01z")},
        {"a NUL", std::string("a\0z", 3)},
        {"a cut UTF-8 sequence", std::string("\xE7\x89")},
        {"a lone continuation byte", std::string("\x80")},
        {"an overlong slash", std::string("\xC0\xAF")},
        {"a surrogate", std::string("\xED\xA0\x80")},
        {"GBK bytes", std::string("\xC4\xC1\xB3\xA1")},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keys and string values are both written as text, so each bad text is tried in both
        // places.
        for (bool asKey : {false, true}) {
            CPlistValue dict(CPlistValue::PLIST_DICT);
            if (asKey)
                dict.addEntry(c.text, CPlistValue::integer(1));
            else
                dict.addEntry("k", CPlistValue::string(c.text));
            CPlistWriter writer;
            const std::string path = dir.file("bad.plist");
            EXPECT_FALSE(writer.writeToFile(path, dict));
            EXPECT_FALSE(writer.getError().empty());
            EXPECT_TRUE(readFile(path).empty()) << "nothing is written";
        }
    }
    CPlistWriter writer;
    // A refused toXml must leave the caller's string alone, so it starts with content whose loss
    // would show.
    std::string out = "kept";
    EXPECT_FALSE(writer.toXml(CPlistValue(), out)) << "a value without a type";
    EXPECT_EQ(out, "kept");
}

TEST(CPlistWriter, KeepsBlanksLineBreaksAndTabsInStringsAndKeys) {
    CPlistValue dict(CPlistValue::PLIST_DICT);
    // The reader turns a raw "\r\n" into "\n", as its own tests show. The carriage return
    // therefore survives only if it is written as a reference.
    dict.addEntry("text", CPlistValue::string("a\r\nb\tc"));
    dict.addEntry("  spaced  key ", CPlistValue::string("  two  blanks  "));
    CPlistWriter writer;
    std::string xml;
    ASSERT_TRUE(writer.toXml(dict, xml));
    CPlistReader reader;
    CPlistValue back;
    ASSERT_TRUE(reader.readText(xml, back)) << reader.getError();
    EXPECT_EQ(back.objectForKey("text")->text(), "a\r\nb\tc");
    ASSERT_NE(back.objectForKey("  spaced  key "), nullptr);
    EXPECT_EQ(back.objectForKey("  spaced  key ")->text(), "  two  blanks  ");
    // Compares with hand-written markup through the tool as well, so a mistake shared by the
    // project's writer and reader would not go unnoticed.
    EXPECT_EQ(plistutilCanonicalText(xml), plistutilCanonicalText(plist("<dict><key>text</key><string>a&#13;\nb\tc</string><key>  spaced  key </key><string>  two  blanks  </string></dict>")));
}

TEST(CPlistWriter, AKilledWriteLeavesTheOldFile) {
    TempDir dir;
    const std::string path = dir.file("plat.plist");
    CPlistWriter writer;
    CPlistValue old(CPlistValue::PLIST_DICT);
    // The old value differs from everyKind, which has 10003 here, so a replaced file would not
    // match the bytes kept in before.
    old.addEntry("DefBoot", CPlistValue::integer(10001));
    ASSERT_TRUE(writer.writeToFile(path, old));
    const std::string before = readFile(path);
    for (eAtomicWriteStep step : {eAtomicWriteStep::TEMP_OPENED, eAtomicWriteStep::TEMP_NAMED}) {
        // The lambda does the write that is killed at the given step. KILLED must be the outcome:
        // had the write run to its end or failed earlier, comparing the file would say nothing
        // about an interrupted write.
        EXPECT_EQ(killWriterAt(step, [&] { return CPlistWriter().writeToFile(path, everyKind()); }), WriterEnd::KILLED);
        EXPECT_EQ(readFile(path), before);
    }
}
