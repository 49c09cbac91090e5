/*
 * Tests the config pack from both sides: buildCfgPack turns named entries into bytes, and
 * readCfgDataFromBytes or readCfgData takes one entry out again by name. Many tests damage the
 * count, a directory record or the length of a good pack and then look for a word of the expected
 * reason in the error. The helpers read and readFromFile turn a null result into text, so that
 * reading from memory and from a file can be compared as plain strings. The tests at the end cover
 * the pack and unpack commands, XML parsing on top of the reader, and the lower-casing helper.
 */
#include "FzClient/data/CfgPack.h"
#include "FzClient/data/CfgPackFormat.h"
#include "FzClient/data/XmlRead.h"
#include "FzCore/base/CByteWriter.h"
#include "tests/support/TempDir.h"
#include "tools/respack/lib/CfgPackWriter.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace GEngine;
using tillora::test::TempDir;

namespace {

// A failed build is reported without ending the test, and whatever is in the output is returned.
std::string pack(const std::vector<respack::CfgPackEntry>& entries) {
    std::string out, error;
    EXPECT_TRUE(respack::buildCfgPack(entries, out, &error)) << error;
    return out;
}

// The entry as the reader returns it, or "<null: reason>".
std::string read(const std::string& bytes, const std::string& name) {
    size_t length = 0;
    std::string error;
    std::unique_ptr<char[]> data = readCfgDataFromBytes(bytes.data(), bytes.size(), name, &length, &error);
    if (!data) return "<null: " + error + ">";
    // The length leaves out both terminators: for "hello" it is 5, and the NULs sit at indexes 5
    // and 6. The buffer is therefore at least two bytes longer than the length says.
    EXPECT_EQ(data[length], '\0');
    EXPECT_EQ(data[length + 1], '\0') << "two NUL bytes follow the data";
    // Built with an explicit length, because an entry may hold NUL bytes of its own and would
    // otherwise be cut at the first.
    return std::string(data.get(), length);
}

// The same, read from the pack written to a file (directory and entry only).
std::string readFromFile(const std::string& bytes, const std::string& name) {
    TempDir dir;
    const std::string path = dir.write("cfg.dat", bytes);
    size_t length = 0;
    std::string error;
    std::unique_ptr<char[]> data = readCfgData(path, name, &length, &error);
    if (!data) return "<null: " + error + ">";
    EXPECT_EQ(data[length], '\0');
    EXPECT_EQ(data[length + 1], '\0');
    return std::string(data.get(), length);
}

// Writes in place, lowest byte first. The index is not checked, so offset + 3 must lie inside the
// string.
void putU32(std::string& bytes, size_t offset, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(v >> (8 * i));
}

// Directory records follow the header back to back, in the order in which the entries were packed.
size_t recordOffset(size_t i) { return cfgpack::kHeaderSize + i * cfgpack::kRecordSize; }

} // namespace

// A null want marks a name that must be missing. The trailing space and the missing extension show
// that the whole name has to match, not just its start.
TEST(CfgPack, FindsEntriesByNameWithoutCase) {
    const std::string bytes = pack({{"Lanchs.XML", "<Language/>"}, {"guide.xml", "<G/>"}, {"texture.xml", "<T/>"}});
    struct Case {
        const char* name;
        const char* want;
    } cases[] = {
        {"lanchs.xml", "<Language/>"}, {"LANCHS.xml", "<Language/>"}, {"GUIDE.XML", "<G/>"},
        {"texture.xml", "<T/>"},       {"mesh.xml", nullptr},          {"", nullptr},
        {"lanchs.xml ", nullptr},      {"lanchs", nullptr},
    };
    for (const Case& c : cases) {
        const std::string got = read(bytes, c.name);
        // A miss must give this exact reason; a null for some other cause would hide a broken
        // directory.
        if (c.want) EXPECT_EQ(got, c.want) << c.name;
        else EXPECT_NE(got.find("<null: pack has no entry"), std::string::npos) << c.name << ": " << got;
    }
}

// The entry holds each byte value once, then three NULs and three key bytes, 262 bytes in all.
// Zero and the key are the values where scrambling could lose information, so runs of both are
// added.
TEST(CfgPack, BytesEqualToZeroOrTheKeyComeBackUnchanged) {
    std::string data;
    for (int i = 0; i < 256; ++i) data.push_back(static_cast<char>(i));
    data += std::string(3, '\0') + std::string(3, static_cast<char>(cfgpack::kKey));
    const std::string bytes = pack({{"all.bin", data}});
    EXPECT_EQ(read(bytes, "all.bin"), data);
    // Stored scrambled: the clear text does not appear in the file.
    EXPECT_EQ(bytes.find("<Language"), std::string::npos);
    const std::string xmlPack = pack({{"a.xml", "<Language>text</Language>"}});
    EXPECT_EQ(xmlPack.find("Language"), std::string::npos);
}

// The builder accepts names that differ only in case, and a lookup takes the first in directory
// order. The folder command further down is stricter and refuses them.
TEST(CfgPack, FirstOfTwoEqualNamesWins) {
    const std::string bytes = pack({{"a.xml", "first"}, {"A.XML", "second"}});
    EXPECT_EQ(read(bytes, "a.xml"), "first");
}

// An entry of length 0 is found and gives an empty string with its two terminators, which is
// different from the null given for a missing name.
TEST(CfgPack, EmptyPackAndEmptyEntry) {
    EXPECT_NE(read(pack({}), "lanchs.xml").find("no entry"), std::string::npos);
    EXPECT_EQ(read(pack({{"empty.xml", ""}}), "empty.xml"), "");
}

// Each case names the damaged bytes, the entry to ask for and a word that the reason must contain,
// so a pack refused for the wrong cause fails as well.
TEST(CfgPack, DamagedPacksGiveNullWithAReason) {
    const std::string good = pack({{"a.xml", "hello"}, {"b.xml", "world"}});
    struct Case {
        const char* what;
        std::string bytes;
        const char* name;
        const char* reason;
    };
    std::vector<Case> cases;
    cases.push_back({"shorter than the header", good.substr(0, 15), "a.xml", "header"});
    {
        std::string b = good;
        putU32(b, cfgpack::kCountOffset, 0xFFFFFFFFu);
        cases.push_back({"count past the end", b, "a.xml", "directory"});
    }
    {
        std::string b = good;
        putU32(b, cfgpack::kCountOffset, 3);
        // The count claims three records, but the cut leaves two whole ones and 27 bytes. A record
        // holds a 20-byte name and two 4-byte numbers, so 27 bytes cannot be a third.
        cases.push_back({"count one too many", b.substr(0, recordOffset(2) + 27), "a.xml", "directory"});
    }
    {
        std::string b = good;
        putU32(b, recordOffset(0) + cfgpack::kLengthField, 0xFFFFFFFFu);
        cases.push_back({"length 0xFFFFFFFF", b, "a.xml", "outside"});
    }
    {
        std::string b = good;
        // 0xFFFFFFFE plus the two NULs is 0x100000000, which is 0 in 32 bits. A bound check done
        // in 32 bits would take the entry for an empty one that fits.
        putU32(b, recordOffset(0) + cfgpack::kLengthField, 0xFFFFFFFEu);
        cases.push_back({"length that wraps with its two NULs", b, "a.xml", "outside"});
    }
    {
        std::string b = good;
        // Starts "world" two bytes before the end, so neither its five bytes nor the terminators
        // have room.
        putU32(b, recordOffset(1) + cfgpack::kOffsetField, static_cast<uint32_t>(b.size()) - 2);
        cases.push_back({"data running past the end", b, "b.xml", "outside"});
    }
    {
        std::string b = good;
        putU32(b, recordOffset(1) + cfgpack::kOffsetField, 0xFFFFFFF0u);
        cases.push_back({"offset past the end", b, "b.xml", "outside"});
    }
    for (const Case& c : cases) {
        const std::string got = read(c.bytes, c.name);
        EXPECT_EQ(got.rfind("<null: ", 0), 0u) << c.what << ": " << got;
        EXPECT_NE(got.find(c.reason), std::string::npos) << c.what << ": " << got;
        // The file reader loads only the directory and the one entry, so its checks run on a
        // different path. Equal text proves that it gives the same reason.
        EXPECT_EQ(readFromFile(c.bytes, c.name), got) << c.what << " (from a file)";
    }
    // A damaged entry does not spoil the others.
    std::string b = good;
    // Only the second record is damaged. Entries are checked when they are asked for, so the first
    // one must still come out.
    putU32(b, recordOffset(1) + cfgpack::kLengthField, 0xFFFFFFFFu);
    EXPECT_EQ(read(b, "a.xml"), "hello");
    EXPECT_EQ(readFromFile(b, "a.xml"), "hello");
    // Every cut of a good pack reads the same from a file as from memory.
    for (size_t cut = 0; cut <= good.size(); ++cut)
        for (const char* name : {"a.xml", "b.xml"})
            EXPECT_EQ(readFromFile(good.substr(0, cut), name), read(good.substr(0, cut), name)) << cut << " " << name;
}

// The reader uses at most 19 characters of the 20-byte name field. With the terminator
// overwritten, the 19-character name still matches, while the 20-character one does not, although
// its bytes fill the field.
TEST(CfgPack, NameFillingItsFieldIsCutAtNineteenCharacters) {
    std::string b = pack({{"abcdefghijklmnopqrs", "data"}});
    // Overwrite the name's NUL so the 20-byte field holds no terminator at all.
    b[recordOffset(0) + 19] = 't';
    EXPECT_EQ(read(b, "abcdefghijklmnopqrs"), "data");
    EXPECT_NE(read(b, "abcdefghijklmnopqrst").find("no entry"), std::string::npos);
}

// Twenty characters leave no room for the NUL, an empty name is refused, and a name with a NUL
// inside would be cut short when read back.
TEST(CfgPack, WriterRefusesNamesThatDoNotFit) {
    std::string out, error;
    EXPECT_FALSE(respack::buildCfgPack({{"abcdefghijklmnopqrst", "x"}}, out, &error));
    EXPECT_NE(error.find("19"), std::string::npos);
    EXPECT_FALSE(respack::buildCfgPack({{"", "x"}}, out, &error));
    // The length 3 is needed here: built from the bare literal, the string would end at the NUL
    // and become the valid name "a".
    EXPECT_FALSE(respack::buildCfgPack({{std::string("a\0b", 3), "x"}}, out, &error));
}

TEST(CfgPack, ReadsFromAFileAndReportsAMissingOne) {
    TempDir dir;
    const std::string path = dir.write("res/cfg.dat", pack({{"guide.xml", "<Guide/>"}}));
    size_t length = 0;
    std::unique_ptr<char[]> data = readCfgData(path, "guide.xml", &length);
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data.get(), length), "<Guide/>");

    std::string error;
    // The length pointer may be null when the caller needs only the data or, as here, the error.
    EXPECT_FALSE(readCfgData(dir.file("res/none.dat"), "guide.xml", nullptr, &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

TEST(CfgPack, PackAndUnpackCommandsRoundTripAFolder) {
    TempDir dir;
    dir.write("in/lanchs.xml", "<Language><Item id=\"1\" dsp=\"x\"/></Language>");
    dir.write("in/BaseData.xml", "<BaseData/>");
    const std::string in = dir.file("in"), out = dir.file("cfg.dat"), extracted = dir.file("out");
    std::vector<std::string> packArgs = {"pack", in, out};
    // argv points into the strings of packArgs, so that vector must stay unchanged while the
    // command runs. The first element stands for the command name, as in main.
    std::vector<char*> argv;
    for (std::string& s : packArgs) argv.push_back(s.data());
    ASSERT_EQ(respack::runPackCommand(static_cast<int>(argv.size()), argv.data()), 0);

    size_t length = 0;
    // The file was packed as BaseData.xml and is asked for in lower case, so the lookup must
    // ignore case for packs made by the command too.
    std::unique_ptr<char[]> base = readCfgData(out, "basedata.xml", &length);
    ASSERT_TRUE(base);
    EXPECT_EQ(std::string(base.get(), length), "<BaseData/>");

    std::vector<std::string> unpackArgs = {"unpack", out, extracted};
    // The old pointers refer to packArgs and have to go before the unpack arguments are added.
    argv.clear();
    for (std::string& s : unpackArgs) argv.push_back(s.data());
    testing::internal::CaptureStdout();
    ASSERT_EQ(respack::runUnpackCommand(static_cast<int>(argv.size()), argv.data()), 0);
    const std::string listing = testing::internal::GetCapturedStdout();
    EXPECT_NE(listing.find("BaseData.xml"), std::string::npos);
    EXPECT_NE(listing.find("lanchs.xml"), std::string::npos);
    EXPECT_EQ(tillora::test::readFile(extracted + "/lanchs.xml"), "<Language><Item id=\"1\" dsp=\"x\"/></Language>");
    // Unpacking restores the spelling the file was packed with, not a lower-cased one.
    EXPECT_EQ(tillora::test::readFile(extracted + "/BaseData.xml"), "<BaseData/>");
}

// Lookups ignore case, so the second of two such files could not be reached in the pack. The
// command refuses the folder and does not drop one silently.
TEST(CfgPack, PackCommandRefusesNamesEqualApartFromCase) {
    TempDir dir;
    dir.write("in/a.xml", "1");
    dir.write("in/A.xml", "2");
    std::string error;
    EXPECT_FALSE(respack::packCfgFolder(dir.file("in"), dir.file("cfg.dat"), &error));
    EXPECT_NE(error.find("case"), std::string::npos);
}

// Two failures have to be told from success: an entry that exists but holds unclosed tags, and a
// name that is not in the pack.
TEST(CfgPack, ParseCfgXmlReadsAnEntryAsXml) {
    TempDir dir;
    const std::string path = dir.write("cfg.dat", pack({{"ok.xml", "<Root><A>7</A></Root>"}, {"bad.xml", "<Root><A>"}}));
    TiXmlDocument doc;
    ASSERT_TRUE(parseCfgXml(doc, path, "OK.xml"));
    EXPECT_EQ(getElementInt(doc.FirstChildElement("Root"), "A", 0), 7);
    std::string error;
    EXPECT_FALSE(parseCfgXml(doc, path, "bad.xml", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(parseCfgXml(doc, path, "none.xml", &error));
}

TEST(CfgPack, AscLowerChangesOnlyAsciiCapitals) {
    // '@' and '[' stand directly before 'A' and after 'Z' in ASCII, so a range that is off by one
    // would change them. The two bytes above 0x7F must pass through untouched, since they may be
    // part of a multi-byte character.
    char text[] = "AbC-Z\xC4\xE3@[";
    ascLower(text);
    EXPECT_STREQ(text, "abc-z\xC4\xE3@[");
    // A null pointer is accepted and does nothing; the line passes if it returns.
    ascLower(nullptr);
}
