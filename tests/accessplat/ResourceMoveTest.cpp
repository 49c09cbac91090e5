/*
 * Runs CResourceMove on real temporary folders: a bundle tree goes in, and the tests read back the
 * copied tree, the flag file and the returned Result. They pin down an order: an old flag goes
 * first, no res.partial is left at the end, and the new flag appears only after the whole tree is
 * in place, so a flag vouches for one complete copy of one version. Interrupted copies come from a
 * probe that counts steps in two globals and kills its own process at a chosen one. Two tests
 * reach the same copy through PlatCenter, with the pack type and version written into plist files
 * in the bundle.
 */
#include "AccessPlat/CResourceMove.h"
#include "AccessPlat/PlatCenter.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/KilledWriter.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <random>
#include <string>

using namespace GEngine;
using namespace tillora::test;

namespace {

// A tree several levels deep, with an empty file, a file of several chunks and
// an empty folder.
void makeBundle(const TempDir& dir) {
    dir.write("bundle/res/cfg.dat", std::string(20000, 'c'));
    dir.write("bundle/res/empty.dat", "");
    dir.write("bundle/res/a/b/c/deep.txt", "deep");
    // Exactly kChunkBytes long, so a copy that reads in pieces of that size meets the end of the
    // file right on a boundary. Writing it also creates the folder a, which the mkdir below needs.
    dir.write("bundle/res/a/mesh.mpk", std::string(CResourceMove::kChunkBytes, 'm'));
    ::mkdir(dir.file("bundle/res/a/none").c_str(), 0755);
}

// Checks the tree as makeBundle wrote it, so it fits only tests that have not changed the bundle
// since. A new file in makeBundle needs a line here and a new count where the tests expect 4
// files.
void expectCopied(const TempDir& dir) {
    EXPECT_EQ(readFile(dir.file("caches/res/cfg.dat")), std::string(20000, 'c'));
    struct stat st {};
    // Checked with stat because readFile gives an empty string for a missing file too, so its
    // content could not tell an empty copy from none.
    EXPECT_EQ(::stat(dir.file("caches/res/empty.dat").c_str(), &st), 0);
    EXPECT_EQ(readFile(dir.file("caches/res/a/b/c/deep.txt")), "deep");
    EXPECT_EQ(readFile(dir.file("caches/res/a/mesh.mpk")), std::string(CResourceMove::kChunkBytes, 'm'));
    EXPECT_EQ(::stat(dir.file("caches/res/a/none").c_str(), &st), 0);
    // Reads the st filled by the stat just above, so the two lines stay together: a further stat
    // between them would test another path.
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_NE(::stat(dir.file("caches/res.partial").c_str(), &st), 0) << "no partial copy is left";
}

// Looks at existence alone. Whether the flag's content counts as a finished copy is what
// isResMoved answers; after a kill the tests want no flag file at all, not even an invalid one.
bool flagThere(const TempDir& dir) {
    struct stat st {};
    return ::stat(dir.file("caches/flag.dat").c_str(), &st) == 0;
}

std::atomic<long> g_steps{0};
// At -1 the probe just counts: g_steps is raised before it is compared, so the first value it can
// match is 1.
std::atomic<long> g_killAt{-1};
void countStep(eResMoveStep) {
    // SIGKILL cannot be caught, so no destructor or cleanup of the copy runs after this step and
    // the disk stays as it was at that moment.
    if (++g_steps == g_killAt.load()) ::kill(::getpid(), SIGKILL);
}

} // namespace

TEST(CResourceMove, CopiesTheTreeOnceThenWritesTheFlag) {
    TempDir dir;
    makeBundle(dir);
    const CResourceMove::Result first = CResourceMove::move(dir.file("bundle"), dir.file("caches"));
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_TRUE(first.copied);
    // The empty file counts and the folders do not: cfg.dat, empty.dat, deep.txt and mesh.mpk make
    // 4. The byte sum below has no term for empty.dat, and its 4 is the length of "deep".
    EXPECT_EQ(first.files, 4);
    EXPECT_EQ(first.bytes, 20000u + 4u + CResourceMove::kChunkBytes);
    expectCopied(dir);
    // Compared byte for byte, so the result does not depend on how the test itself would read a
    // float back.
    EXPECT_EQ(readFile(dir.file("caches/flag.dat")), std::string("\x33\x33\x93\x40", 4)) << "4.6 as a little-endian float";
    EXPECT_TRUE(CResourceMove::isResMoved(dir.file("caches")));

    // Done once: the next call copies nothing, even when the bundle changed.
    dir.write("bundle/res/cfg.dat", "new");
    const CResourceMove::Result second = CResourceMove::move(dir.file("bundle"), dir.file("caches"));
    EXPECT_TRUE(second.ok);
    EXPECT_FALSE(second.copied);
    EXPECT_EQ(readFile(dir.file("caches/res/cfg.dat")), std::string(20000, 'c'));

    // An altered or deleted flag: everything again, the old tree replaced whole.
    for (const std::string& flag : {std::string("\x00\x00\x80\x3f", 4), std::string()}) {
        // The empty entry means "delete the flag". The other one is built with an explicit length
        // of 4 because its first byte is zero: built from the bare literal it would end there,
        // come out empty and turn into a second delete case.
        if (flag.empty())
            ::unlink(dir.file("caches/flag.dat").c_str());
        else
            dir.write("caches/flag.dat", flag);
        // A file the bundle does not have. Copying over the old tree would leave it behind, so its
        // absence later shows that res was replaced and not merged.
        dir.write("caches/res/stale.dat", "left by the old tree");
        EXPECT_FALSE(CResourceMove::isResMoved(dir.file("caches")));
        const CResourceMove::Result again = CResourceMove::move(dir.file("bundle"), dir.file("caches"));
        ASSERT_TRUE(again.ok) << again.error;
        EXPECT_TRUE(again.copied);
        // The "new" written before the second move arrives only now, since that move copied
        // nothing.
        EXPECT_EQ(readFile(dir.file("caches/res/cfg.dat")), "new");
        // The stale file had text in it, so an empty read means that it is gone.
        EXPECT_TRUE(readFile(dir.file("caches/res/stale.dat")).empty());
        EXPECT_TRUE(CResourceMove::isResMoved(dir.file("caches")));
    }
}

TEST(CResourceMove, RefusesLinksOutOfTheTreeAndLoopsWithoutAFlag) {
    // One bundle with a single extra link. The link's path starts with bundle/res/, which the
    // check on the error text relies on, and refused decides between a failed move with no flag
    // and a normal copy.
    struct Case {
        const char* name;
        const char* link;
        // The target is stored as plain text and resolved from the link's own folder: from
        // bundle/res, "../../outside.txt" climbs to the temporary folder itself. The ".." in res/a
        // leads back to res, which is inside the tree, so a check for leaving the tree would not
        // stop that loop.
        const char* to;  // relative to the link's folder
        bool refused;
    };
    const Case cases[] = {
        {"a file link out of the tree", "bundle/res/secret", "../../outside.txt", true},
        {"a folder link out of the tree", "bundle/res/up", "../..", true},
        {"a link to nothing", "bundle/res/gone", "missing.dat", true},
        {"a folder link looping back", "bundle/res/a/loop", "..", true},
        {"a link inside the tree", "bundle/res/alias.dat", "a/b/c/deep.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        makeBundle(dir);
        // Written so that the first case points to a file that exists; otherwise it would be
        // refused as a link to nothing and prove no more than the third case.
        dir.write("outside.txt", "not ours");
        ASSERT_EQ(::symlink(c.to, dir.file(c.link).c_str()), 0);
        const CResourceMove::Result r = CResourceMove::move(dir.file("bundle"), dir.file("caches"));
        EXPECT_EQ(r.ok, !c.refused) << r.error;
        EXPECT_EQ(flagThere(dir), !c.refused);
        struct stat st {};
        EXPECT_NE(::stat(dir.file("caches/res.partial").c_str(), &st), 0);
        if (c.refused) {
            // "bundle/res/" has 11 characters, so "bundle/res/a/loop" leaves "a/loop", and the
            // error has to contain that path for a maintainer to find the link.
            EXPECT_NE(r.error.find(std::string(c.link).substr(11)), std::string::npos) << r.error;
            EXPECT_NE(::stat(dir.file("caches/res").c_str(), &st), 0) << "nothing half-copied is put in place";
        } else {
            // The link's target is read through, so the caches hold the text of deep.txt under the
            // alias's name.
            EXPECT_EQ(readFile(dir.file("caches/res/alias.dat")), "deep");
        }
    }
}

TEST(CResourceMove, AFifoIsRefusedNotReadForEver) {
    TempDir dir;
    makeBundle(dir);
    // A plain open for reading waits on a FIFO until some process opens it for writing, and none
    // does here. A move that opened it that way would hang the test instead of failing it, so the
    // file's type has to be looked at first.
    ASSERT_EQ(::mkfifo(dir.file("bundle/res/pipe").c_str(), 0644), 0);
    const CResourceMove::Result r = CResourceMove::move(dir.file("bundle"), dir.file("caches"));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("pipe"), std::string::npos);
    EXPECT_FALSE(flagThere(dir));
}

TEST(CResourceMove, ACopyKilledAtRandomPointsNeverLeavesTheFlagAndTheNextCopiesEverything) {
    TempDir dir;
    makeBundle(dir);
    // How many steps a whole copy takes.
    {
        // Counted in a folder of its own, so that the tree used for the kills starts without a
        // finished copy or a flag.
        TempDir counted;
        makeBundle(counted);
        g_steps = 0;
        g_killAt = -1;
        setResMoveProbe(countStep);
        ASSERT_TRUE(CResourceMove::move(counted.file("bundle"), counted.file("caches")).ok);
        setResMoveProbe(nullptr);
    }
    const long steps = g_steps.load();
    // Keeps the range for the kill points wide enough to mean something; a probe that was hardly
    // called would otherwise go unnoticed.
    ASSERT_GT(steps, 8);
    // A fixed seed gives the same points on each run with the same library, so a failure can be
    // repeated. Both ends of the range can be drawn.
    std::mt19937 random(52);
    std::uniform_int_distribution<long> at(1, steps);
    // The two ends are tried for certain. The last step matters most: all of the copy's steps are
    // done by then, and the flag must still be missing.
    std::vector<long> points = {1, steps - 1, steps};
    for (int i = 0; i < 6; ++i) points.push_back(at(random));
    for (long point : points) {
        SCOPED_TRACE(point);
        // The counters and the probe are set in the process that is to die. Set in the test's own
        // process, they would still be active for the final move below and kill the test.
        const WriterEnd end = killWriterAtCall([point] {
            g_steps = 0;
            g_killAt = point;
            setResMoveProbe(countStep);
        }, [&] { return CResourceMove::move(dir.file("bundle"), dir.file("caches")).ok; });
        // Each round starts on what the previous killed copy left behind. If leftovers made a copy
        // shorter, the late points would not be reached and the writer would not end as KILLED.
        EXPECT_EQ(end, WriterEnd::KILLED);
        EXPECT_FALSE(flagThere(dir));
    }
    // Killed while the flag itself is written.
    EXPECT_EQ(killWriterAt(eAtomicWriteStep::TEMP_NAMED,
                           [&] { return CResourceMove::move(dir.file("bundle"), dir.file("caches")).ok; }),
              WriterEnd::KILLED);
    EXPECT_FALSE(flagThere(dir));

    const CResourceMove::Result next = CResourceMove::move(dir.file("bundle"), dir.file("caches"));
    ASSERT_TRUE(next.ok) << next.error;
    EXPECT_TRUE(next.copied);
    // All 4 files again: nothing from the killed attempts is counted as already done.
    EXPECT_EQ(next.files, 4);
    expectCopied(dir);
    EXPECT_TRUE(flagThere(dir));
}

TEST(CResourceMove, OnlyPackType102Copies) {
    DataPoolEnv pool(false);
    for (const char* packType : {"101", "102"}) {
        SCOPED_TRACE(packType);
        TempDir dir;
        makeBundle(dir);
        dir.write("bundle/packType.plist", std::string("<plist><dict><key>PackType</key><integer>") + packType +
                                               "</integer></dict></plist>");
        PlatCenter center({dir.file("bundle"), dir.file("caches")});
        const CResourceMove::Result r = center.moveFarmResourceFile();
        // Pack type 101 is no error: the call succeeds without work, and copied is what tells the
        // two types apart.
        EXPECT_TRUE(r.ok);
        const bool copies = std::string(packType) == "102";
        EXPECT_EQ(r.copied, copies);
        EXPECT_EQ(center.isResMoved(), copies);
        EXPECT_EQ(readFile(dir.file("caches/res/a/b/c/deep.txt")), copies ? "deep" : "");
    }
}

TEST(CResourceMove, ACopyForAnotherVersionIsMadeAgainAndItsOldFlagGoesFirst) {
    // Each step: the version the bundle carries now, what the bundle's file
    // says, whether this login copies, and what the caches then hold.
    const struct {
        const char* version;
        const char* deep;
        bool copies;
    } steps[] = {
        {"", "deep", true},        // a first copy, no version
        {"", "changed", false},    // the same (empty) version: nothing again
        {"v1", "changed", true},   // a bundle with a version reaches the copy
        {"v1", "later", false},    // its flag holds while the version does
        {"v2", "later", true},     // a new version copies again
        {"", "last", true},        // and a bundle without one replaces a versioned copy
    };
    TempDir dir;
    makeBundle(dir);
    std::string inCaches;
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.version) + " " + s.deep);
        dir.write("bundle/res/a/b/c/deep.txt", s.deep);
        // Asked before the move, with the version the bundle has now: after the copy for v1,
        // asking for v2 gives false although a flag file is there.
        EXPECT_EQ(CResourceMove::isResMoved(dir.file("caches"), s.version), !s.copies && !inCaches.empty());
        const CResourceMove::Result r = CResourceMove::move(dir.file("bundle"), dir.file("caches"), s.version);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.copied, s.copies);
        if (s.copies) inCaches = s.deep;
        // A step that does not copy leaves the older text: step 4 writes "later" into the bundle
        // while the caches keep "changed" from step 3, and step 5 brings "later" over.
        EXPECT_EQ(readFile(dir.file("caches/res/a/b/c/deep.txt")), inCaches);
        EXPECT_TRUE(CResourceMove::isResMoved(dir.file("caches"), s.version));
        EXPECT_EQ(CResourceMove::movedVersion(dir.file("caches")), s.version);
    }

    // A new version's copy killed on the way leaves no flag of the old one.
    dir.write("bundle/res/a/b/c/deep.txt", "v3");
    const WriterEnd end = killWriterAtCall([] {
        g_steps = 0;
        // The second step is early in the copy, so the flag of the last table step has to be
        // removed by then and not when the new tree is finished.
        g_killAt = 2;
        setResMoveProbe(countStep);
    }, [&] { return CResourceMove::move(dir.file("bundle"), dir.file("caches"), "v3").ok; });
    EXPECT_EQ(end, WriterEnd::KILLED);
    EXPECT_FALSE(flagThere(dir));
    // Asks for the version of the old copy. With its flag still there this would be true, and an
    // interrupted tree would pass for a finished one.
    EXPECT_FALSE(CResourceMove::isResMoved(dir.file("caches"), ""));
    const CResourceMove::Result next = CResourceMove::move(dir.file("bundle"), dir.file("caches"), "v3");
    ASSERT_TRUE(next.ok) << next.error;
    EXPECT_TRUE(next.copied);
    EXPECT_EQ(readFile(dir.file("caches/res/a/b/c/deep.txt")), "v3");
}

TEST(CResourceMove, ABundleThatIsTheCachesFolderIsNotCopiedOntoItself) {
    TempDir dir;
    makeBundle(dir);
    const std::string both = dir.file("bundle");
    // The added slash makes the two paths different strings for one folder, so comparing the text
    // alone would not see that they are equal.
    const CResourceMove::Result r = CResourceMove::move(both, both + "/", "v1");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_FALSE(r.copied);
    EXPECT_EQ(r.files, 0);
    EXPECT_EQ(readFile(dir.file("bundle/res/a/b/c/deep.txt")), "deep");
    struct stat st {};
    EXPECT_NE(::stat(dir.file("bundle/res.partial").c_str(), &st), 0);
    // Nothing was copied, yet the folder counts as moved for v1, so callers need no special case
    // for it.
    EXPECT_TRUE(CResourceMove::isResMoved(both, "v1"));
}

TEST(CResourceMove, ThePlatformCentreCopiesAgainWhenTheShippedVersionChanges) {
    DataPoolEnv pool(false);
    TempDir dir;
    makeBundle(dir);
    dir.write("bundle/packType.plist", "<plist><dict><key>PackType</key><integer>102</integer></dict></plist>");
    const auto shipped = [&](const char* version) {
        dir.write("bundle/plat.plist", std::string("<plist><dict><key>version</key><string>") + version +
                                           "</string></dict></plist>");
    };
    shipped("a");
    {
        // Each block builds a new centre, so its answers cannot come from what an earlier object
        // kept in its members.
        PlatCenter center({dir.file("bundle"), dir.file("caches")});
        EXPECT_FALSE(center.isResMoved());
        ASSERT_TRUE(center.moveFarmResourceFile().copied);
        EXPECT_TRUE(center.isResMoved());
    }
    // Changes the bundle without changing its version: the next block must not copy it, and the
    // one for "b" must.
    dir.write("bundle/res/cfg.dat", "rebuilt");
    {
        PlatCenter center({dir.file("bundle"), dir.file("caches")});
        EXPECT_TRUE(center.isResMoved()) << "the same version: the copy stands";
        EXPECT_FALSE(center.moveFarmResourceFile().copied);
    }
    shipped("b");
    {
        PlatCenter center({dir.file("bundle"), dir.file("caches")});
        EXPECT_FALSE(center.isResMoved());
        ASSERT_TRUE(center.moveFarmResourceFile().copied);
        EXPECT_EQ(readFile(dir.file("caches/res/cfg.dat")), "rebuilt");
        EXPECT_EQ(CResourceMove::movedVersion(dir.file("caches")), "b");
    }
}
