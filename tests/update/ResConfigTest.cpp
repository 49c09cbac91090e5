/*
 * Tests the resource list: its binary format, the sampled file digest, and the mapping of list
 * paths to files below a run path. Expected values come from a second source where possible, such
 * as list bytes written by hand or a digest computed by Python, so a mistake shared by the reader
 * and writer would still show. A list holds a little-endian count, then a base URL and the
 * entries, whose lengths and sizes are big-endian. Each entry is a 33 byte digest field, a path, a
 * URL part and a size. Files live in temporary folders made for each test.
 */
#include "FzClient/http/MD5.h"
#include "FzClient/update/ResConfig.h"
#include "FzCore/base/CByteWriter.h"
#include "tests/support/HttpCodec.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace GEngine;
using httptest::noise;
using tillora::test::readFile;
using tillora::test::TempDir;

namespace {

tag_res_data entry(const std::string& md5, const std::string& path, const std::string& url, uint32_t size) {
    tag_res_data e;
    e.strMd5 = md5;
    e.strPath = path;
    e.strUrl = url;
    e.uSize = size;
    return e;
}

const std::string kDigestA = "0123456789abcdef0123456789abcdef";
const std::string kDigestB = "fedcba9876543210fedcba9876543210";

// The list bytes written field by field, independent of ResConfig::build.
std::string handList(uint32_t count, const std::string& base, const std::vector<tag_res_data>& entries) {
    CByteWriter w;
    // The count alone is little-endian; the lengths and sizes after it are big-endian.
    w.u32le(count);
    w.u32be(static_cast<uint32_t>(base.size()));
    w.str(base);
    for (const auto& e : entries) {
        w.str(e.strMd5);
        // Fills the digest field to 33 bytes, which for a 32 digit digest is one NUL. The text
        // must not exceed 33 bytes, or the unsigned subtraction wraps round to a huge count.
        w.zeros(33 - e.strMd5.size());
        w.u32be(static_cast<uint32_t>(e.strPath.size()));
        w.str(e.strPath);
        w.u32be(static_cast<uint32_t>(e.strUrl.size()));
        w.str(e.strUrl);
        w.u32be(e.uSize);
    }
    return w.take();
}

// The digest python3's hashlib gives for the file under the list's sampling rule.
std::string pythonDigest(const std::string& path) {
    // Files of up to 2560 bytes are hashed whole, larger ones as five blocks of 512. For 10000
    // bytes the step is ((10000 - 2560) >> 2) + 512 = 2372, so blocks start at 0, 2372, 4744 and
    // 7116, and the last one at 10000 - 512 = 9488.
    const std::string cmd =
        "python3 -c \"import hashlib,sys\n"
        "d=open(sys.argv[1],'rb').read()\n"
        "n=len(d)\n"
        "if n>2560:\n"
        "  a=((n-2560)>>2)+512\n"
        "  d=b''.join(d[o:o+512] for o in (0,a,2*a,3*a,n-512))\n"
        "print(hashlib.md5(d).hexdigest())\" '" +
        path + "'";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return "(no python3)";
    char line[128] = {};
    // If Python prints nothing the result is empty, which matches no digest, so the comparison
    // fails instead of passing unnoticed.
    std::string out = fgets(line, sizeof line, p) ? line : "";
    pclose(p);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

} // namespace

TEST(ResConfig, ReadsTheListAsWrittenFieldByField) {
    TempDir run;
    const std::vector<tag_res_data> entries = {entry(kDigestA, "/res/a.pkg", "a.pkg?v=2", 70000),
                                               entry(kDigestB, "/res/sub/b.xml", "sub/b.xml", 12)};
    const std::string bytes = handList(2, "http://127.0.0.1:1/res/", entries);
    run.write("res/config.dat", bytes);

    ResConfig config(run.path());
    EXPECT_EQ(config.filePath(), run.path() + "/res/config.dat");
    ASSERT_TRUE(config.readConfig());
    EXPECT_EQ(config.baseUrl(), "http://127.0.0.1:1/res/");
    ASSERT_EQ(config.entries().size(), 2u);
    EXPECT_EQ(config.entries()[0].strMd5, kDigestA);
    EXPECT_EQ(config.entries()[0].strPath, "/res/a.pkg");
    EXPECT_EQ(config.entries()[0].strUrl, "a.pkg?v=2");
    EXPECT_EQ(config.entries()[0].uSize, 70000u);
    EXPECT_EQ(config.entries()[1].strPath, "/res/sub/b.xml");
    EXPECT_EQ(config.entries()[1].uSize, 12u);

    // The writer gives the same bytes, and the list's digest is over the whole file.
    std::string built;
    ASSERT_TRUE(ResConfig::build("http://127.0.0.1:1/res/", entries, built));
    // Compared inside EXPECT_TRUE so that a failure does not print the binary list.
    EXPECT_TRUE(built == bytes);
    std::string md5 = "unchanged";
    config.getConfigMd5(md5);
    EXPECT_EQ(md5, MD5::hexOf(bytes));
}

TEST(ResConfig, MalformedListsFailAndKeepWhatWasReadBefore) {
    const tag_res_data good = entry(kDigestA, "/res/a", "a", 1);
    // Texts must be shorter than 512 bytes, so 511 is the longest accepted and 512 the first
    // refused.
    const std::string longText(512, 'x');
    const std::string justFits(511, 'x');
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        // Entries read completely before the failure stay in the list; the one being read is not
        // added.
        size_t entriesKept;
    };
    std::string shortSize = handList(1, "b", {good});
    // Dropping the last byte leaves three of the four size bytes, so the only entry is incomplete
    // and none is kept.
    shortSize.resize(shortSize.size() - 1);
    // The count-only case passes an explicit length because its bytes contain NULs, at which a
    // plain literal would end. In the case with count 3 and two entries, both are kept although
    // reading fails.
    const Case cases[] = {
        {"empty file", "", false, 0},
        {"count only", std::string("\1\0\0\0", 4), false, 0},
        {"base URL of 512 bytes", handList(1, longText, {good}), false, 0},
        {"base URL of 511 bytes", handList(1, justFits, {good}), true, 1},
        {"second path of 512 bytes", handList(2, "b", {good, entry(kDigestB, "/" + longText, "u", 2)}), false, 1},
        {"second URL part of 512 bytes", handList(2, "b", {good, entry(kDigestB, "/p", longText, 2)}), false, 1},
        {"size cut short", shortSize, false, 0},
        {"count above the entries", handList(3, "b", {good, good}), false, 2},
        {"no entries", handList(0, "b", {}), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir run;
        run.write("res/config.dat", c.bytes);
        ResConfig config(run.path());
        EXPECT_EQ(config.readConfig(), c.ok);
        EXPECT_EQ(config.entries().size(), c.entriesKept);
    }
    // A missing list reads nothing, and its digest leaves the text alone.
    TempDir empty;
    ResConfig missing(empty.path());
    EXPECT_FALSE(missing.readConfig());
    std::string md5 = "unchanged";
    // With no file to hash, the caller's string keeps its old value, so it cannot be used to tell
    // success from failure.
    missing.getConfigMd5(md5);
    EXPECT_EQ(md5, "unchanged");
}

TEST(ResConfig, WriterRefusesWhatTheFormatCannotHoldAndReplacesTheFileWhole) {
    TempDir run;
    const std::string path = run.file("config.dat");
    ASSERT_TRUE(ResConfig::writeConfig(path, "http://h/", {entry(kDigestA, "/res/a", "a", 3)}));
    const std::string before = readFile(path);
    // Too long a text or a digest of the wrong length: nothing written, the old file stays.
    EXPECT_FALSE(ResConfig::writeConfig(path, std::string(512, 'u'), {}));
    EXPECT_FALSE(ResConfig::writeConfig(path, "http://h/", {entry("abc", "/res/a", "a", 3)}));
    // The slash and 511 letters make 512 bytes, one more than a text may have.
    EXPECT_FALSE(ResConfig::writeConfig(path, "http://h/", {entry(kDigestA, "/" + std::string(511, 'p'), "a", 3)}));
    EXPECT_TRUE(readFile(path) == before);
    // No temporary file is left beside it.
    std::string listing;
    // The -A option also lists names that start with a dot, so a hidden leftover would be noticed.
    FILE* ls = popen(("ls -A '" + run.path() + "'").c_str(), "r");
    ASSERT_TRUE(ls);
    char line[256];
    while (fgets(line, sizeof line, ls)) listing += line;
    pclose(ls);
    EXPECT_EQ(listing, "config.dat\n");
}

// The sampled digest, checked against python3's hashlib over the same bytes.
TEST(ResConfig, SampledDigestMatchesAnIndependentComputation) {
    TempDir dir;
    // 2560 is the last size hashed whole and 2561 the first that is sampled. The others cover the
    // empty file, a single byte and larger files with wide gaps between samples.
    for (size_t size : {size_t(10000), size_t(2561), size_t(2560), size_t(1), size_t(0), size_t(1u << 20)}) {
        SCOPED_TRACE(size);
        const std::string bytes = noise(size, static_cast<unsigned>(size));
        const std::string path = dir.write("f" + std::to_string(size), bytes);
        std::string digest;
        // 7 is none of the tested sizes, so a length that was never written would be caught.
        uint64_t length = 7;
        ASSERT_TRUE(ResConfig::fileDigest(path, digest, length));
        EXPECT_EQ(length, size);
        EXPECT_EQ(digest, pythonDigest(path));
        EXPECT_EQ(ResConfig::bytesDigest(bytes), digest);
        if (size <= 2560) {
            EXPECT_EQ(digest, MD5::hexOf(bytes));
        }
    }
}

TEST(ResConfig, SampleOffsetsFollowTheListRule) {
    uint64_t at[5];
    ResConfig::sampleOffsets(2561, at);
    // One byte over the limit adds nothing to the step, since 1 >> 2 is 0, so the blocks start 512
    // apart. The last starts at 2561 - 512 = 2049, which leaves byte 2048 as the only one not
    // sampled.
    EXPECT_EQ(std::vector<uint64_t>(at, at + 5), (std::vector<uint64_t>{0, 512, 1024, 1536, 2049}));
    ResConfig::sampleOffsets(10000, at);
    EXPECT_EQ(std::vector<uint64_t>(at, at + 5), (std::vector<uint64_t>{0, 2372, 4744, 7116, 9488}));

    // Bytes outside the samples do not count; bytes inside do.
    TempDir dir;
    std::string bytes = noise(10000, 3);
    std::string digest, changedOutside, changedInside;
    uint64_t n = 0;
    ASSERT_TRUE(ResConfig::fileDigest(dir.write("a", bytes), digest, n));
    // The first block ends at byte 511 and the second starts at 2372, so byte 600 falls in the
    // gap.
    bytes[600] ^= 1;
    ASSERT_TRUE(ResConfig::fileDigest(dir.write("b", bytes), changedOutside, n));
    // This is the first byte of the second block. The change at 600 is still present but does not
    // count, so the new digest comes from this byte alone.
    bytes[2372] ^= 1;
    ASSERT_TRUE(ResConfig::fileDigest(dir.write("c", bytes), changedInside, n));
    EXPECT_EQ(changedOutside, digest);
    EXPECT_NE(changedInside, digest);
}

TEST(ResConfig, DigestOfWhatIsNotARegularFileFailsWithoutBlocking) {
    TempDir dir;
    std::string digest;
    uint64_t n = 0;
    EXPECT_FALSE(ResConfig::fileDigest(dir.file("missing"), digest, n));
    EXPECT_FALSE(ResConfig::fileDigest(dir.path(), digest, n));
    // Opening a FIFO for reading normally waits for a writer, and there is none here. A digest
    // that opened it that way would hang the test rather than fail it.
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(ResConfig::fileDigest(fifo, digest, n));
}

TEST(ResConfig, ListPathsResolveOnlyBelowTheRunPath) {
    TempDir run, outside;
    ASSERT_EQ(mkdir(run.file("res").c_str(), 0755), 0);
    ASSERT_EQ(symlink(outside.path().c_str(), run.file("res/out").c_str()), 0);
    ASSERT_EQ(symlink(run.file("res").c_str(), run.file("inside").c_str()), 0);
    ASSERT_EQ(symlink((outside.path() + "/nothing").c_str(), run.file("res/dangling").c_str()), 0);
    // A symbolic link can be made before its target exists; the file is written just below, so
    // this link is not dangling when the cases run.
    ASSERT_EQ(symlink((outside.path() + "/f").c_str(), run.file("res/file-out").c_str()), 0);
    outside.write("f", "x");
    struct Case {
        std::string path;
        bool ok;
    };
    // The accepted paths need not exist yet, nor do their folders. The refused ones are empty or
    // relative, end in a slash, have empty, "." or ".." parts, backslashes or a NUL, or pass
    // through a link that leaves the run path or leads nowhere.
    const Case cases[] = {
        {"/res/a.pkg", true},
        {"/res/new/deep/b.xml", true},
        {"/inside/c.bin", true}, // a link that stays inside
        {"/top.bin", true},
        {"", false},
        {"/", false},
        {"res/a.pkg", false},
        {"//etc/passwd", false},
        {"/res//a", false},
        {"/res/", false},
        {"/../escape", false},
        {"/res/../../escape", false},
        {"/res/./a", false},
        {"/res/..", false},
        {"/res\\..\\a", false},
        {std::string("/res/a\0b", 8), false},
        {"/res/out/x", false},      // a link to a folder outside
        {"/res/out", false},
        {"/res/file-out", false},   // a link to a file outside
        {"/res/dangling", false},   // a link to nothing, which could be made to point anywhere
        {"/res/dangling/x", false},
    };
    // The temporary folder may itself be reached through a link, and resolved paths start from the
    // real location, so the expected prefix is resolved too. realpath allocates the result, hence
    // the free.
    char* real = realpath(run.path().c_str(), nullptr);
    ASSERT_TRUE(real);
    const std::string root = real;
    free(real);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string out = "untouched";
        EXPECT_EQ(ResConfig::resolvePath(run.path(), c.path, out), c.ok);
        if (c.ok) {
            // The listed path is appended as written: "/inside/c.bin" keeps the name of the link
            // instead of becoming "/res/c.bin".
            EXPECT_EQ(out, root + c.path);
        } else {
            EXPECT_EQ(out, "untouched");
        }
    }
    // A run path that does not exist resolves nothing.
    std::string out;
    EXPECT_FALSE(ResConfig::resolvePath(run.file("no-such-folder"), "/res/a", out));
}

namespace {

// A list of one entry per digest field given (33 raw bytes each), each followed
// by a well-formed entry, so what follows a field of any form can be checked.
std::string listWithFields(const std::vector<std::string>& fields) {
    CByteWriter w;
    w.u32le(static_cast<uint32_t>(fields.size() * 2));
    w.u32be(2);
    w.str("b/");
    for (size_t i = 0; i < fields.size(); ++i) {
        // Written raw, without padding, so each string must already be 33 bytes long or the fields
        // after it shift.
        w.str(fields[i]);
        // The length 4 fits "/f0x" because i % 10 is always a single digit.
        w.u32be(4);
        w.str("/f" + std::to_string(i % 10) + "x");
        w.u32be(1);
        w.str("u");
        w.u32be(static_cast<uint32_t>(10 + i));
        w.str(kDigestB);
        w.u8(0);
        w.u32be(4);
        w.str("/g" + std::to_string(i % 10) + "y");
        w.u32be(1);
        w.str("v");
        w.u32be(static_cast<uint32_t>(20 + i));
    }
    return w.take();
}

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

} // namespace

// A digest field's text is what stands before its NUL, or all 33 bytes when it
// has none, never more; only 32 lower-case hex digits (the NUL right after them)
// are a digest. Whatever the field holds, the entries after it read as written.
TEST(ResConfig, DigestFieldsKeepTheirTextAndOnlyHexDigitsMakeADigest) {
    struct Case {
        const char* name;
        std::string field;  // 33 bytes
        std::string text;
        bool digest;
    };
    // Appending the literal "\0" would add nothing, as it counts as an empty C string. A string
    // built with length 1 really holds the NUL.
    const std::string nul(1, '\0');
    const Case cases[] = {
        {"32 digits and the NUL", kDigestA + nul, kDigestA, true},
        {"33 digits, no NUL", kDigestA + "7", kDigestA + "7", false},
        {"33 other bytes, no NUL", std::string(33, '\xFF'), std::string(33, '\xFF'), false},
        {"upper-case digits", upper(kDigestA) + nul, upper(kDigestA), false},
        {"31 digits, the NUL, a stray byte", kDigestA.substr(0, 31) + nul + "x", kDigestA.substr(0, 31), false},
        {"a letter that is no hex digit", "g" + kDigestA.substr(1) + nul, "g" + kDigestA.substr(1), false},
        {"blanks", std::string(32, ' ') + nul, std::string(32, ' '), false},
        {"empty", std::string(33, '\0'), "", false},
    };
    std::vector<std::string> fields;
    for (const Case& c : cases) {
        ASSERT_EQ(c.field.size(), ResConfig::kMd5Field) << c.name;
        fields.push_back(c.field);
    }
    std::string base;
    std::vector<tag_res_data> entries;
    // Parsing succeeds although most of the digest fields are no digests: the reader keeps their
    // text, and isDigestText is the separate check.
    ASSERT_TRUE(ResConfig::parse(listWithFields(fields), base, entries));
    ASSERT_EQ(entries.size(), 2 * std::size(cases));
    EXPECT_EQ(base, "b/");
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Each case gave two entries, its own at 2 * i and the well-formed one after it. If a
        // field without a NUL were read past its 33 bytes, the path, the size and the next entry
        // would all be wrong.
        const tag_res_data& e = entries[2 * i];
        EXPECT_TRUE(e.strMd5 == c.text) << e.strMd5.size() << " bytes";
        EXPECT_EQ(ResConfig::isDigestText(e.strMd5), c.digest);
        EXPECT_EQ(e.strPath, "/f" + std::to_string(i % 10) + "x");
        EXPECT_EQ(e.uSize, 10 + i);
        const tag_res_data& next = entries[2 * i + 1];
        EXPECT_EQ(next.strMd5, kDigestB);
        EXPECT_EQ(next.strPath, "/g" + std::to_string(i % 10) + "y");
        EXPECT_EQ(next.strUrl, "v");
        EXPECT_EQ(next.uSize, 20 + i);
    }
}
