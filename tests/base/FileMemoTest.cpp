// What a file memo vouches for, and how writeFileIfChanged uses one: only an
// unchanged status taken well after the file's last change saves the read.
#include "FzCore/base/FileBytes.h"
#include "FzCore/base/FileMemo.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

using namespace GEngine;
using tillora::test::readFile;
using tillora::test::TempDir;

namespace {

// With equal lengths, writing one over the other leaves the file size as it was, so a check of
// size alone would miss the change.
const std::string kBytes = "names and flags";
const std::string kOther = "NAMES AND FLAGS"; // the same size

// Opens without truncating or creating and writes from offset 0, so the file keeps its inode and
// mode while its times move. The bytes must be as long as the file, or its old tail would stay.
void overwriteInPlace(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

// The file with its data time an hour back, its status as a read would see it,
// and a read time past both of its times by more than the margin.
struct OldFile {
    std::string path;
    // Taken with lstat, so a link would be seen as a link and not as its target.
    struct stat seen {};
    timespec readAt {};
};

// Builds the starting point the memo cases share. utimensat can set the data time back but not the
// status change time, which the call itself moves to now. The read time is therefore counted from
// st_ctim, the later of the two. The function returns a value, so it uses EXPECT, as ASSERT works
// only in void functions.
OldFile oldFile(const TempDir& dir, const std::string& name) {
    OldFile f;
    f.path = dir.write(name, kBytes);
    // The mode is set before the status is taken, since chmod would otherwise alter the status the
    // memo is given.
    EXPECT_EQ(::chmod(f.path.c_str(), 0600), 0);
    timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    EXPECT_EQ(::utimensat(AT_FDCWD, f.path.c_str(), times, 0), 0);
    EXPECT_EQ(::lstat(f.path.c_str(), &f.seen), 0);
    f.readAt = f.seen.st_ctim;
    // Three seconds ahead passes the default two-second margin without the test having to sleep.
    f.readAt.tv_sec += 3;
    return f;
}

// Global because the probe is a plain function that receives nothing but the step.
int g_writes = 0;
void countWrite(eAtomicWriteStep step) {
    // One write passes through several steps; counting only the opening makes each write count
    // once.
    if (step == eAtomicWriteStep::TEMP_OPENED) ++g_writes;
}

} // namespace

TEST(FileMemo, VouchesOnlyForTheBytesPathAndModeItSawWhileTheStatusStaysTheSame) {
    TempDir dir;
    struct Case {
        const char* what;
        // Runs after the memo has remembered the file and before it is asked to vouch.
        std::function<void(const OldFile&)> change;
        std::string asked;
        unsigned mode;
        bool vouched;
    };
    // The memo compares status and does not read the file again, so even the same bytes written
    // over in place must be refused: the times have moved.
    const Case cases[] = {
        {"nothing changed", [](const OldFile&) {}, kBytes, 0600, true},
        {"other bytes asked", [](const OldFile&) {}, kOther, 0600, false},
        {"fewer bytes asked", [](const OldFile&) {}, kBytes.substr(1), 0600, false},
        {"another mode asked", [](const OldFile&) {}, kBytes, 0644, false},
        {"the same size written over in place", [](const OldFile& f) { overwriteInPlace(f.path, kOther); }, kBytes,
         0600, false},
        {"the same bytes written over in place", [](const OldFile& f) { overwriteInPlace(f.path, kBytes); }, kBytes,
         0600, false},
        {"the mode changed on disk", [](const OldFile& f) { ASSERT_EQ(::chmod(f.path.c_str(), 0644), 0); }, kBytes,
         0600, false},
        {"the file replaced by another with the same bytes",
         [&](const OldFile& f) {
             // Bytes, size and mode all match the old file here, so only its identity and times
             // can tell the two apart.
             const std::string other = dir.write("other", kBytes);
             ASSERT_EQ(::chmod(other.c_str(), 0600), 0);
             ASSERT_EQ(std::rename(other.c_str(), f.path.c_str()), 0);
         },
         kBytes, 0600, false},
        {"the file gone", [](const OldFile& f) { ASSERT_EQ(::unlink(f.path.c_str()), 0); }, kBytes, 0600, false},
        {"a link in its place",
         [&](const OldFile& f) {
             // A check that followed the link would find a regular file with the right bytes; the
             // link itself must be noticed.
             const std::string target = dir.write("target", kBytes);
             ASSERT_EQ(::unlink(f.path.c_str()), 0);
             ASSERT_EQ(::symlink(target.c_str(), f.path.c_str()), 0);
         },
         kBytes, 0600, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new file for each case, because the changes would spoil it for the next.
        const OldFile f = oldFile(dir, "file" + std::to_string(n++));
        FileMemo memo;
        memo.remember(f.path, f.seen, kBytes.data(), kBytes.size(), f.readAt);
        // Trust is checked first, so a later refusal is due to the change and not to a read that
        // came too early.
        ASSERT_TRUE(memo.trusted()) << c.what;
        c.change(f);
        EXPECT_EQ(memo.vouches(f.path, c.asked.data(), c.asked.size(), c.mode), c.vouched) << c.what;
        if (c.vouched) {
            EXPECT_FALSE(memo.vouches(f.path + "x", c.asked.data(), c.asked.size(), c.mode));
        }
    }
}

TEST(FileMemo, AReadWithinTheMarginOfTheFilesLastChangeVouchesForNothing) {
    TempDir dir;
    const OldFile f = oldFile(dir, "file");
    struct Case {
        const char* what;
        long long afterChange; // read time after the later of the file's times, in ms
        bool trusted;
    };
    const Case cases[] = {
        {"at the change", 0, false},
        {"a second after it", 1000, false},
        {"a millisecond before the margin ends", 1999, false},
        {"at the end of the margin", 2000, true},
        {"long after", 60000, true},
    };
    for (const Case& c : cases) {
        // The data time lies an hour back, so st_ctim is the later of the file's two times and the
        // one the margin counts from.
        timespec readAt = f.seen.st_ctim;
        // Carries whole seconds over to keep tv_nsec below a second: 1999 ms on top of 500000000
        // ns makes 2499000000 ns, so 2 s are added and 499000000 ns stay.
        const long long ns = readAt.tv_nsec + c.afterChange * 1000000LL;
        readAt.tv_sec += ns / 1000000000LL;
        readAt.tv_nsec = ns % 1000000000LL;
        FileMemo memo;
        memo.remember(f.path, f.seen, kBytes.data(), kBytes.size(), readAt);
        EXPECT_EQ(memo.trusted(), c.trusted) << c.what;
        EXPECT_EQ(memo.vouches(f.path, kBytes.data(), kBytes.size(), 0600), c.trusted) << c.what;
    }
    // Not a regular file: nothing to vouch for.
    struct stat folder {};
    ASSERT_EQ(::lstat(dir.path().c_str(), &folder), 0);
    FileMemo memo;
    timespec late = folder.st_ctim;
    // A minute is well past the margin, so the refusal can only come from the folder not being a
    // regular file.
    late.tv_sec += 60;
    memo.remember(dir.path(), folder, kBytes.data(), kBytes.size(), late);
    EXPECT_FALSE(memo.trusted());
}

// writeFileIfChanged with a memo: a file just written is read again until its
// last change lies the margin back; then it is taken on its status, and any
// change to it on disk is still seen and mended.
TEST(FileMemo, WriteIfChangedTrustsTheMemoOnlyOnceTheFileHasAgedAndStillSeesChanges) {
    TempDir dir;
    const std::string path = dir.file("acc.dat");
    // A short margin of its own lets the test wait it out with a real sleep of 100 ms.
    const auto margin = std::chrono::milliseconds(50);
    FileMemo memo(margin);
    setAtomicWriteProbe(countWrite);
    struct Step {
        const char* what;
        std::function<void()> before;
        const std::string* bytes;
        // How many atomic writes the step should start; 0 means the file on disk was left as it
        // was.
        int writes;
        bool trustedAfter;
    };
    // The steps share one file and one memo and build on each other, so their order matters. The
    // third earns the trust that the fourth relies on, and each write after that makes the file
    // fresh and the memo untrusted again.
    const Step steps[] = {
        {"first save", [] {}, &kBytes, 1, false},
        {"right after: read, too fresh to trust", [] {}, &kBytes, 0, false},
        {"once the margin has passed: read and trusted", [&] { std::this_thread::sleep_for(margin * 2); }, &kBytes,
         0, true},
        {"the same bytes again: taken on the status", [] {}, &kBytes, 0, true},
        {"changed in place on disk", [&] { overwriteInPlace(path, kOther); }, &kBytes, 1, false},
        {"other bytes asked", [] {}, &kOther, 1, false},
        {"gone from disk", [&] { ASSERT_EQ(::unlink(path.c_str()), 0); }, &kOther, 1, false},
    };
    for (const Step& step : steps) {
        step.before();
        g_writes = 0;
        // The result is true whether the file was written or already right, so the write count is
        // what tells the two apart.
        EXPECT_TRUE(writeFileIfChanged(path, *step.bytes, 0600, &memo)) << step.what;
        EXPECT_EQ(g_writes, step.writes) << step.what;
        EXPECT_EQ(memo.trusted(), step.trustedAfter) << step.what;
        EXPECT_EQ(readFile(path), *step.bytes) << step.what;
    }
    // The probe is shared by the whole process and would go on counting in later tests.
    setAtomicWriteProbe(nullptr);
}
