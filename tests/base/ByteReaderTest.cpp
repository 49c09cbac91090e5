/*
 * Checks the byte reader and writer against known bytes and each other, then the whole-file
 * helpers on real files, then reference counting. The reader remembers a failure: after one read
 * past the end, ok() stays false and later reads give 0. The file tests read the target again
 * after a refused write or replacement, because a false result must also mean the old bytes are
 * still there. Counted reports its destructor through an int outside the object, so deletion can
 * be seen afterwards.
 */
#include "FzCore/base/CByteReader.h"
#include "FzCore/base/CByteWriter.h"
#include "FzCore/base/FileBytes.h"
#include "FzCore/base/CRefBase.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

using namespace GEngine;

TEST(CByteReader, ReadsBothByteOrdersAndStopsAtTheEnd) {
    const uint8_t raw[] = {0x01, 0x02, 0x03, 0x04, 0xAA, 0xBB, 0x7F};
    CByteReader r(raw, sizeof raw);
    EXPECT_EQ(r.u32le(), 0x04030201u);
    EXPECT_EQ(r.u16be(), 0xAABBu);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.u16le(), 0u) << "only one byte left";
    EXPECT_FALSE(r.ok());
    // The last byte is 0x7F, so the 0 comes from the earlier failure and not from the data.
    EXPECT_EQ(r.u8(), 0u) << "a failed reader stays failed";
}

TEST(CByteReader, HugeLengthsNeverWrap) {
    const uint8_t raw[8] = {};
    CByteReader r(raw, sizeof raw);
    EXPECT_FALSE(r.has(0xFFFFFFFFFFFFFFFFull));
    EXPECT_EQ(r.view(0xFFFFFFFFu), nullptr);
    EXPECT_FALSE(r.ok());
    // A fresh reader is needed, as view() has already failed the first. Position 8 is the end of
    // the 8 bytes and allowed; 9 lies past it.
    CByteReader s(raw, sizeof raw);
    EXPECT_TRUE(s.seek(8));
    EXPECT_FALSE(s.seek(9));
}

TEST(CByteWriter, RoundTripsThroughTheReader) {
    CByteWriter w;
    w.u32le(0xDEADBEEF);
    w.u16be(0x1234);
    w.f32le(-2.5f);
    w.u64le(0x0102030405060708ull);
    w.str("ab");
    // Overwrites the first four bytes in place, so the reader meets 7 instead of 0xDEADBEEF and
    // the later fields keep their offsets.
    w.patchU32le(0, 7);
    CByteReader r(w.data());
    EXPECT_EQ(r.u32le(), 7u);
    EXPECT_EQ(r.u16be(), 0x1234u);
    EXPECT_EQ(r.f32le(), -2.5f);
    EXPECT_EQ(r.u64le(), 0x0102030405060708ull);
    EXPECT_EQ(r.str(2), "ab");
    // Nothing remains after 4 + 2 + 4 + 8 + 2 bytes, so str() adds neither a length nor a
    // terminator.
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_TRUE(r.ok());
}

TEST(FileBytes, ScrambleKeepsZeroAndKeyBytes) {
    const uint8_t key = 0x5A;
    std::string in("\x00\x5A\x01\xA5z", 5);
    std::string out = xorScrambled(in, key);
    // A zero byte and a byte equal to the key pass through unchanged. Skipping only zero would
    // turn 0x5A into 0, which a second pass could not turn back; 0x01 becomes 0x5B and returns to
    // 0x01.
    EXPECT_EQ(out[0], '\0');
    EXPECT_EQ(static_cast<uint8_t>(out[1]), key);
    EXPECT_EQ(static_cast<uint8_t>(out[2]), 0x01 ^ key);
    EXPECT_EQ(xorScrambled(out, key), in);
}

TEST(CByteWriter, PatchOutsideTheBytesChangesNothing) {
    CByteWriter w;
    w.u32le(1);
    w.u16le(2);
    const std::string before = w.data();
    // Six bytes are held, so 2 is the last offset where four fit. For the two largest offsets,
    // offset + 4 wraps to 1 and 3, which a plain sum check would accept.
    for (size_t offset : {size_t{3}, size_t{6}, size_t{7}, SIZE_MAX - 2, SIZE_MAX}) {
        w.patchU32le(offset, 0xFFFFFFFFu);
        EXPECT_EQ(w.data(), before) << offset;
    }
    w.patchU32le(2, 0x0A0B0C0Du);
    EXPECT_EQ(w.data().substr(2), std::string("\x0D\x0C\x0B\x0A", 4));
}

TEST(FileBytes, AtomicWriteReplacesWholeOrKeepsTheOldFile) {
    tillora::test::TempDir dir;
    std::string path = dir.file("save.dat");
    ASSERT_TRUE(writeFileAtomic(path, std::string("first")));
    ASSERT_TRUE(writeFileAtomic(path, std::string("second")));
    std::string got;
    ASSERT_TRUE(readWholeFile(path, got));
    EXPECT_EQ(got, "second");

    if (geteuid() != 0) {  // root ignores folder permissions
        chmod(dir.path().c_str(), 0500);
        EXPECT_FALSE(writeFileAtomic(path, std::string("third")));
        // Write permission returns before the next ASSERT, which may leave the test early with a
        // folder that cannot be emptied.
        chmod(dir.path().c_str(), 0700);
        ASSERT_TRUE(readWholeFile(path, got));
        EXPECT_EQ(got, "second");
    }
    EXPECT_FALSE(writeFileAtomic(dir.file("no/such/folder/x"), std::string("x")));
}

TEST(FileBytes, ReadRefusesWhatIsNotARegularFileWithoutWaiting) {
    tillora::test::TempDir dir;
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string got = "old";
    // No writer ever opens the pipe: a blocking open would never return.
    EXPECT_FALSE(readWholeFile(fifo, got));
    // A failed read clears the caller's string, so old contents cannot pass for the file's.
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(readWholeFile(dir.path(), got)) << "a folder";
}

TEST(FileBytes, FailedAtomicWriteLeavesNoTemporaryFile) {
    tillora::test::TempDir dir;
    // A folder in the way: the final rename fails after the data was written.
    dir.write("taken/inner", "x");
    EXPECT_FALSE(writeFileAtomic(dir.file("taken"), std::string("data")));
    size_t entries = 0;
    // The iterator does not descend, so taken/inner is not counted and a leftover temporary file
    // would be a second entry.
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        ++entries;
        EXPECT_EQ(e.path().filename(), "taken");
    }
    EXPECT_EQ(entries, 1u);
}

TEST(FileBytes, AFinishedFileReplacesTheTargetOrLeavesItAlone) {
    tillora::test::TempDir dir;
    const std::string target = dir.write("res.bin", "old");
    const std::string finished = dir.write("res.bin.part", "new bytes");
    std::string got;
    ASSERT_TRUE(replaceFileWith(finished, target));
    ASSERT_TRUE(readWholeFile(target, got));
    EXPECT_EQ(got, "new bytes");
    EXPECT_FALSE(readWholeFile(finished, got)) << "moved, not copied";
    // Nothing to move, or something that is not a file: the target stays.
    EXPECT_FALSE(replaceFileWith(dir.file("missing.part"), target));
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
    // rename() alone would move a pipe over the target, so the refusal has to come from a look at
    // the file type.
    EXPECT_FALSE(replaceFileWith(dir.file("pipe"), target));
    ASSERT_TRUE(readWholeFile(target, got));
    EXPECT_EQ(got, "new bytes");
}

namespace {
struct Counted : CRefBase {
    explicit Counted(int* deaths) : m_deaths(deaths) {}
    ~Counted() override { ++*m_deaths; }
    int* m_deaths;
};
} // namespace

TEST(CRefBase, CountsFromOneAndDeletesAtZero) {
    int deaths = 0;
    auto* a = new Counted(&deaths);
    EXPECT_EQ(a->getRefCount(), 1);
    EXPECT_EQ(a->ref(), 2);
    a->release();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(a->getRefCount(), 1);
    // The second release gives back the creator's own reference, and the pointer is dead from here
    // on.
    a->release();
    EXPECT_EQ(deaths, 1);
}

TEST(CRefBaseDeathTest, OverReleaseIsCaught) {
    // In this style the child process runs the test again from its start, so the set-up before
    // EXPECT_DEATH happens there too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // An object whose last reference was already given back (count 0, as seen
    // from a stale holder) must not be released again silently.
    struct Drained : CRefBase {
        void drain() { nRef = 0; }
    };
    auto* p = new Drained;
    p->drain();
    EXPECT_DEATH(p->release(), "0 == nRef");
    // The failed release ran only in the child, so here the count is still 0. Raising it to 1 lets
    // the normal release free the object.
    p->ref();
    p->release();
}
