/*
 * Checks the folder, file and path helpers on real files, and the tap-interval and scaling helpers
 * against a clock that is moved by hand. The tests that touch the disk work in a temporary folder
 * of their own, so none depends on what another left there. The tap test replaces the process-wide
 * time source and has to take it out again before its clock goes away.
 */
#include "FzClient/data/FileUtil.h"
#include "FzClient/data/UiHelpers.h"
#include "FzCore/base/ITimeSource.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace GEngine;
using tillora::test::TempDir;

TEST(FileUtil, FoldersAreMadeOneLevelAtATime) {
    TempDir dir;
    const std::string a = dir.file("a"), ab = dir.file("a/b"), deep = dir.file("x/y");
    EXPECT_FALSE(isDirExists(a.c_str()));
    EXPECT_TRUE(createDir(a.c_str()));
    EXPECT_TRUE(isDirExists(a.c_str()));
    EXPECT_FALSE(createDir(a.c_str())) << "already there";
    EXPECT_TRUE(createDir(ab.c_str()));
    EXPECT_FALSE(createDir(deep.c_str())) << "parents are not created";
    EXPECT_FALSE(createDir(nullptr));
    const std::string file = dir.write("f.txt", "x");
    EXPECT_FALSE(isDirExists(file.c_str())) << "a file is not a folder";
    EXPECT_FALSE(isDirExists(nullptr));
}

TEST(FileUtil, DeleteFileReturnsUnlinksResult) {
    TempDir dir;
    const std::string file = dir.write("f.txt", "x");
    EXPECT_EQ(deleteFile(file.c_str()), 0);
    EXPECT_EQ(deleteFile(file.c_str()), -1);
    EXPECT_EQ(deleteFile(nullptr), -1);
}

TEST(FileUtil, ReadIntIsBigEndian) {
    TempDir dir;
    // Two whole values and a tail: 12 34 56 78 reads highest byte first as 0x12345678, FF FF FF FE
    // is -2 in two's complement, and the last two bytes are too few for a third value.
    const std::string path = dir.write("n.bin", std::string("\x12\x34\x56\x78\xFF\xFF\xFF\xFE\x01\x02", 10));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(f);
    int v = 0;
    EXPECT_EQ(readInt(v, f), 4);
    EXPECT_EQ(v, 0x12345678);
    EXPECT_EQ(readInt(v, f), 4);
    EXPECT_EQ(v, -2);
    EXPECT_EQ(readInt(v, f), 2) << "a short read";
    EXPECT_EQ(v, -2) << "keeps the value";
    EXPECT_EQ(readInt(v, f), 0);
    std::fclose(f);
    EXPECT_EQ(readInt(v, nullptr), 0);
}

TEST(FileUtil, FileNameFromPath) {
    struct Case {
        const char* path;
        const char* want;
    } cases[] = {
        {"a/b\\c.png", "c.png"}, {"a\\b/c.png", "c.png"}, {"/res/cfg.dat", "cfg.dat"},
        {"c.png", ""},           {"dir/", ""},            {"", ""},
    };
    for (const Case& c : cases) {
        // Starting from ">" shows that the name is appended to out, not assigned. "a\\b/c.png"
        // gives ">c.png" because the last separator of either sort counts, and a path without one
        // adds nothing.
        std::string out = ">";
        getFileNameFromPath(c.path, out);
        EXPECT_EQ(out, std::string(">") + c.want) << c.path;
    }
    std::string out = "keep";
    getFileNameFromPath(nullptr, out);
    EXPECT_EQ(out, "keep");
}

TEST(FileUtil, OpenFileWithDirsMakesTheMissingFolder) {
    TempDir dir;
    const std::string path = dir.file("dl/file.tmp");
    FILE* f = openFileWithDirs(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fputs("data", f);
    std::fclose(f);
    EXPECT_EQ(tillora::test::readFile(path), "data");
    // Opening again finds the file directly.
    f = openFileWithDirs(path.c_str(), "rb");
    ASSERT_TRUE(f);
    std::fclose(f);
    EXPECT_EQ(openFileWithDirs(dir.file("p/q/file").c_str(), "wb"), nullptr) << "only one level is made";
    EXPECT_EQ(openFileWithDirs(dir.file("missing.txt").c_str(), "rb"), nullptr);
    EXPECT_EQ(openFileWithDirs("no-folder-part-and-missing", "rb"), nullptr);
}

TEST(UiHelpers, IsLessClickTimeComparesWithThePreviousCall) {
    CManualTimeSource clock(100000);
    setTimeSource(&clock);
    // The result goes unchecked, as the time kept by an earlier call in the same process is
    // unknown here.
    isLessClickTime(500);  // records the time
    clock.advance(200);
    EXPECT_TRUE(isLessClickTime(500));
    clock.advance(2000);
    EXPECT_FALSE(isLessClickTime(500));
    // The calls fall at 100200, 102200, 102699 and 103199 ms, so the gaps tested against 500 are
    // 200, 2000, 499 and 500.
    clock.advance(499);
    EXPECT_TRUE(isLessClickTime(500));
    clock.advance(500);
    EXPECT_FALSE(isLessClickTime(500)) << "exactly the interval is not less";
    // The low word of the clock wraps between two taps.
    clock.setMonotonic(0xFFFFFF00ull);
    isLessClickTime(500);
    // The gap is 0x110, or 272 ms, although the low 32 bits fall from 0xFFFFFF00 to 0x10.
    clock.setMonotonic(0x100000010ull);
    EXPECT_TRUE(isLessClickTime(500));
    // The clock is a local variable, so it must be unhooked before the test returns, or later time
    // calls would reach a dead object.
    setTimeSource(nullptr);
    EXPECT_EQ(ScaleX(17), 17);
    EXPECT_EQ(ScaleY(-3), -3);
}
