// Saves interrupted for real: a child process writing a file is killed at each
// step of the atomic replacement, or stopped there while another writer runs.
#include "FzCore/base/FileBytes.h"
#include "tests/support/KilledWriter.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace GEngine;
using tillora::test::killWriterAt;
using tillora::test::readFile;
using tillora::test::StoppedWriter;
using tillora::test::tempSiblings;
using tillora::test::TempDir;
using tillora::test::WriterEnd;
using Names = std::vector<std::string>;

namespace {

// Larger than one write piece, so a writer can be caught half-way.
std::string bigFile(char fill) { return std::string(3u << 20, fill); }

const char* stepName(eAtomicWriteStep step) {
    switch (step) {
    case eAtomicWriteStep::TEMP_OPENED: return "temporary file opened";
    case eAtomicWriteStep::DATA_PARTLY_WRITTEN: return "data partly written";
    case eAtomicWriteStep::TEMP_NAMED: return "temporary file named";
    }
    return "?";
}

const eAtomicWriteStep kSteps[] = {eAtomicWriteStep::TEMP_OPENED, eAtomicWriteStep::DATA_PARTLY_WRITTEN,
                                   eAtomicWriteStep::TEMP_NAMED};

} // namespace

// Whatever the step, the file stays the old one, whole; the next write (or a
// load that sweeps) leaves no temporary sibling. With unnamed temporary files
// nothing at all is left before the file is whole.
TEST(AtomicSave, AWriterKilledAtAnyStepLeavesTheOldFileAndNoCopyAfterTheNextWrite) {
    for (bool unnamed : {true, false}) {
        for (eAtomicWriteStep step : kSteps) {
            SCOPED_TRACE(std::string(unnamed ? "unnamed" : "named") + " temporary files, killed at " + stepName(step));
            TempDir dir;
            const std::string path = dir.file("save.dat");
            ASSERT_TRUE(writeFileAtomic(path, std::string("old file")));
            const std::string next = bigFile('n');
            ASSERT_EQ(killWriterAt(step, [&] { return writeFileAtomic(path, next); }, unnamed), WriterEnd::KILLED);
            EXPECT_EQ(readFile(path), "old file");
            const Names left = tempSiblings(path);
            if (unnamed && step != eAtomicWriteStep::TEMP_NAMED) {
                EXPECT_TRUE(left.empty()) << "a partial copy has a name";
            } else {
                // Named from the start, or named once whole: the copy stays until
                // the next write or load.
                ASSERT_EQ(left.size(), 1u);
                if (step == eAtomicWriteStep::TEMP_NAMED) {
                    EXPECT_TRUE(readFile(dir.file(left[0])) == next);
                }
            }
            ASSERT_TRUE(writeFileAtomic(path, std::string("newer")));
            EXPECT_EQ(tempSiblings(path), Names{});
            EXPECT_EQ(readFile(path), "newer");
        }
    }
}

TEST(AtomicSave, ALoadThatSweepsRemovesWhatAKilledWriterLeft) {
    TempDir dir;
    const std::string path = dir.file("save.dat");
    ASSERT_TRUE(writeFileAtomic(path, std::string("old")));
    ASSERT_EQ(killWriterAt(eAtomicWriteStep::TEMP_NAMED, [&] { return writeFileAtomic(path, std::string("new")); }),
              WriterEnd::KILLED);
    ASSERT_EQ(tempSiblings(path).size(), 1u);
    EXPECT_EQ(removeStaleTempFiles(path), 1);
    EXPECT_EQ(tempSiblings(path), Names{});
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(removeStaleTempFiles(path), 0);
    EXPECT_EQ(removeStaleTempFiles(dir.file("missing")), 0);
    EXPECT_EQ(removeStaleTempFiles(dir.file("no/such/folder/x")), 0);
}

// A writer that is still running keeps its temporary file (it holds a lock on it):
// another writer's sweep passes it by, and both writes land, the later one last.
TEST(AtomicSave, ASweepLeavesTheFileOfAWriterThatIsStillRunning) {
    struct Case {
        bool unnamed;
        eAtomicWriteStep step;
    };
    // Named from the start, the file is visible from its opening; unnamed, only
    // once it is whole.
    const Case cases[] = {{false, eAtomicWriteStep::TEMP_OPENED},
                          {false, eAtomicWriteStep::DATA_PARTLY_WRITTEN},
                          {false, eAtomicWriteStep::TEMP_NAMED},
                          {true, eAtomicWriteStep::TEMP_NAMED}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unnamed ? "unnamed" : "named") + ", stopped at " + stepName(c.step));
        TempDir dir;
        const std::string path = dir.file("save.dat");
        ASSERT_TRUE(writeFileAtomic(path, std::string("old")));
        const std::string slow = bigFile('s');
        StoppedWriter writer(c.step, [&] { return writeFileAtomic(path, slow); }, c.unnamed);
        ASSERT_TRUE(writer.stopped());
        const Names held = tempSiblings(path);
        ASSERT_EQ(held.size(), 1u);

        EXPECT_EQ(removeStaleTempFiles(path), 0);
        ASSERT_TRUE(writeFileAtomic(path, std::string("quick")));
        EXPECT_EQ(tempSiblings(path), held);
        EXPECT_EQ(readFile(path), "quick");

        EXPECT_EQ(writer.resume(), WriterEnd::FINISHED);
        EXPECT_EQ(tempSiblings(path), Names{});
        EXPECT_TRUE(readFile(path) == slow);
    }
}

// Only names a writer makes count: the download side file, other files' copies,
// folders and links of a temporary name stay.
TEST(AtomicSave, OnlyTheFilesOwnTemporaryNamesAreSwept) {
    TempDir dir;
    const std::string path = dir.file("acc.dat");
    ASSERT_TRUE(writeFileAtomic(path, std::string("file")));
    const Names keep = {"acc.dat.tmp", "acc.dat.tmpABCDEFG", "acc.dat.tmpAB-DEF", "acc.dat.tmpABCDE",
                        "sina.dat.tmpAbCdEf", "xacc.dat.tmpAbCdEf", "acc.dat.TMPAbCdEf"};
    for (const std::string& name : keep) dir.write(name, "kept");
    dir.write("acc.dat.tmpZZ9zz9", "left by a writer that was killed");
    ASSERT_EQ(mkdir(dir.file("acc.dat.tmpFolder").c_str(), 0755), 0);
    ASSERT_EQ(symlink(path.c_str(), dir.file("acc.dat.tmpLinked").c_str()), 0);

    EXPECT_EQ(removeStaleTempFiles(path), 1);
    for (const std::string& name : keep) EXPECT_EQ(readFile(dir.file(name)), "kept") << name;
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("acc.dat.tmpFolder")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("acc.dat.tmpLinked")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("acc.dat.tmpZZ9zz9")));
    EXPECT_EQ(readFile(path), "file");
}

// Files that hold secrets keep their private mode on both paths, and the mode
// of ordinary files is the one asked for.
TEST(AtomicSave, BothTemporaryFilePathsGiveTheModeAskedFor) {
    for (bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed" : "named");
        setUnnamedTempFiles(unnamed);
        TempDir dir;
        struct stat st {};
        ASSERT_TRUE(writeFileAtomic(dir.file("secret"), std::string("s"), 0600));
        ASSERT_EQ(stat(dir.file("secret").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        ASSERT_TRUE(writeFileAtomic(dir.file("plain"), bigFile('p'), 0644));
        ASSERT_EQ(stat(dir.file("plain").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0644u);
        EXPECT_EQ(static_cast<size_t>(st.st_size), bigFile('p').size());
        EXPECT_EQ(tempSiblings(dir.file("plain")), Names{});
    }
    setUnnamedTempFiles(true);
}
