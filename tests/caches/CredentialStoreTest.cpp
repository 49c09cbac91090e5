/*
 * Exercises the file-backed and the in-memory password store, both keyed by system number and user
 * name, and the pointer to the store the whole program uses. The file tests work in a temporary
 * folder and open the same path again with a second store object, because a fresh instance shows
 * what reached the disk and not what the first one remembers. Some cut a save short, by a file
 * size limit or by killing the writer, and then look both at the store and at what lies beside it.
 */
#include "FzCore/base/CByteWriter.h"
#include "Platform/services/CFileCredentialStore.h"
#include "Platform/services/CMemoryCredentialStore.h"
#include "tests/support/WriteFailures.h"
#include "tests/support/KilledWriter.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>

#include <sys/stat.h>

using namespace GEngine;
using tillora::test::folderHolds;
using tillora::test::killWriterAt;
using tillora::test::readFile;
using tillora::test::tempSiblings;
using tillora::test::TempDir;
using tillora::test::WriterEnd;

namespace {

// Compared without printing: test output never shows a password.
bool stored(ICredentialStore& s, int system, const std::string& user, const std::string& expected) {
    // The load must succeed as well as match, so a missing entry cannot pass for an empty
    // password.
    std::string got;
    return s.loadPassword(system, user, got) && got == expected;
}

mode_t modeOf(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    // Masks off the file type bits, so a regular file with mode 0100600 compares equal to 0600.
    return st.st_mode & 07777;
}

} // namespace

TEST(CFileCredentialStore, KeepsPasswordsPerSystemAndUserAcrossInstances) {
    TempDir dir;
    const std::string path = CFileCredentialStore::defaultPath(dir.path());
    {
        // This scope ends the first instance before the file is looked at, so the checks below
        // rest on a new load.
        CFileCredentialStore s(path);
        EXPECT_FALSE(s.isDamaged());
        ASSERT_TRUE(s.savePassword(10001, "alice", "pw-a"));
        ASSERT_TRUE(s.savePassword(10003, "alice", "pw-sina"));
        ASSERT_TRUE(s.savePassword(10001, "bob", "pw-b"));
        // A second save under the same system and user replaces the first; "pw-b2" is what must
        // come back.
        ASSERT_TRUE(s.savePassword(10001, "bob", "pw-b2"));
        // Erasing an entry that was never stored counts as success.
        ASSERT_TRUE(s.erasePassword(10001, "nobody"));
    }
    EXPECT_EQ(modeOf(path), 0600u);
    CFileCredentialStore s(path);
    EXPECT_TRUE(stored(s, 10001, "alice", "pw-a"));
    EXPECT_TRUE(stored(s, 10003, "alice", "pw-sina"));
    EXPECT_TRUE(stored(s, 10001, "bob", "pw-b2"));
    ASSERT_TRUE(s.erasePassword(10001, "alice"));
    // Filled beforehand to show that a failed load empties the output instead of leaving old text
    // in it.
    std::string out = "left over";
    EXPECT_FALSE(s.loadPassword(10001, "alice", out));
    EXPECT_TRUE(out.empty());
    // A third instance proves the erase was written to the file and not just to the memory of s.
    CFileCredentialStore again(path);
    EXPECT_FALSE(again.loadPassword(10001, "alice", out));
    EXPECT_TRUE(stored(again, 10003, "alice", "pw-sina"));
}

TEST(CFileCredentialStore, AStoreOthersCanReadIsNarrowedOnOpen) {
    TempDir dir;
    const std::string path = dir.file("credentials.dat");
    { CFileCredentialStore(path).savePassword(10001, "u", "p"); }
    chmod(path.c_str(), 0644);
    // No save happens between the chmod and the check, so opening the store has to narrow the mode
    // by itself.
    CFileCredentialStore s(path);
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_TRUE(stored(s, 10001, "u", "p"));
}

TEST(CFileCredentialStore, DamagedFilesReadAsEmpty) {
    CFileCredentialStore::Map good;
    good[{10001, "user"}] = "secret";
    const std::string valid = CFileCredentialStore::serialize(good);
    CFileCredentialStore::Map out;
    ASSERT_TRUE(CFileCredentialStore::parse(valid, out));
    EXPECT_EQ(out.size(), 1u);

    std::string wrongMagic = valid;
    wrongMagic[0] ^= 1;
    std::string hugeCount = valid;
    // Offset 4 is the record count, right after the four magic bytes.
    caches_test::putLe32(hugeCount, 4, 0xFFFFFFFFu);
    std::string oversize = valid;
    // Offset 12 is the length of the first name, set here one above the limit.
    caches_test::putLe32(oversize, 12, CFileCredentialStore::kMaxText + 1);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"wrong magic", wrongMagic},
        {"count past the data", hugeCount},
        {"overlong name", oversize},
        {"truncated record", valid.substr(0, valid.size() - 1)},
        {"bytes after the last record", valid + "x"},
    };
    for (const Case& c : cases) {
        // A stale entry goes in before each case, so parse has to clear the map even when it
        // refuses the bytes.
        out[{1, "stale"}] = "x";
        EXPECT_FALSE(CFileCredentialStore::parse(c.bytes, out)) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
    }

    TempDir dir;
    const std::string path = dir.write("credentials.dat", wrongMagic);
    // Opening a damaged file flags it and offers no passwords. The next successful save writes a
    // good file and clears the flag.
    CFileCredentialStore s(path);
    EXPECT_TRUE(s.isDamaged());
    std::string pw;
    EXPECT_FALSE(s.loadPassword(10001, "user", pw));
    ASSERT_TRUE(s.savePassword(10001, "user", "new"));
    EXPECT_FALSE(s.isDamaged());
    EXPECT_TRUE(stored(*std::make_unique<CFileCredentialStore>(path), 10001, "user", "new"));
}

TEST(CFileCredentialStore, AFailedWriteKeepsTheFileAndTheOldPassword) {
    std::unique_ptr<CFileCredentialStore> store;
    // Picks the password the writer saves. Once the last callback sets it to 1, the bytes to be
    // written differ from those already in the file, so old and new contents can be told apart.
    int round = 0;
    caches_test::expectFailedWritesKeepOldFile(
        "credentials.dat",
        [&](const std::string& dir) {
            store = std::make_unique<CFileCredentialStore>(CFileCredentialStore::defaultPath(dir));
            return store->savePassword(10001, "user", round == 0 ? "first" : "second");
        },
        [&] { round = 1; });

    TempDir dir;
    CFileCredentialStore s(dir.file("credentials.dat"));
    ASSERT_TRUE(s.savePassword(10001, "user", "first"));
    {
        // Even the empty store (magic and count) is larger than this.
        caches_test::ScopedFileSizeLimit limit(4);
        // An erase rewrites the file just as a save does, so both fail under the limit. Neither
        // may change the map in memory, or this instance would answer differently from one opened
        // later.
        EXPECT_FALSE(s.savePassword(10001, "user", "second"));
        EXPECT_FALSE(s.erasePassword(10001, "user"));
    }
    EXPECT_TRUE(stored(s, 10001, "user", "first")) << "memory follows the file";
    EXPECT_TRUE(stored(*std::make_unique<CFileCredentialStore>(dir.file("credentials.dat")), 10001, "user", "first"));
}

// Saves killed at random moments: opening the store afterwards finds a whole
// store and no copy beside it (such copies hold every password in the clear).
TEST(CFileCredentialStore, SavesKilledAtRandomLeaveNoCopyOnceTheStoreIsOpened) {
    TempDir dir;
    const std::string path = CFileCredentialStore::defaultPath(dir.path());
    {
        // Large enough that a save takes a while.
        CFileCredentialStore s(path);
        // 150 passwords of 4000 bytes make a store of about 600 KB.
        for (int i = 0; i < 150; ++i)
            ASSERT_TRUE(s.savePassword(10001, "user" + std::to_string(i), std::string(4000, static_cast<char>('a' + i % 26))));
    }
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        // Spreads the kills between 300 and 20299 microseconds with the same delays in every run:
        // rounds 0, 1, 2 and 3 wait 300, 8219, 16138 and 4057.
        const auto delay = std::chrono::microseconds(300 + (round * 7919) % 20000);
        tillora::test::killLoopingWriterAfter(delay, [&](unsigned n) {
            CFileCredentialStore s(path);
            s.savePassword(10001, "user7", "saved-" + std::to_string(n) + std::string(4000, 'z'));
        });
        CFileCredentialStore s(path);
        EXPECT_FALSE(s.isDamaged());
        EXPECT_EQ(tempSiblings(path), std::vector<std::string>{});
        std::string pw;
        // What user7 holds depends on when the kill came, so it is not compared. No writer touches
        // user149, whose password must still be 4000 times 't' (149 % 26 is 19).
        ASSERT_TRUE(s.loadPassword(10001, "user149", pw));
        EXPECT_TRUE(pw == std::string(4000, static_cast<char>('a' + 149 % 26)));
    }
}

// A copy a killed writer left after this store was opened does not outlive the
// erase of a password it names, also when the store itself never held it.
TEST(CFileCredentialStore, ErasingAPasswordRemovesEveryCopyOfIt) {
    TempDir dir;
    const std::string path = CFileCredentialStore::defaultPath(dir.path());
    // Stays open for the whole test, so its map knows nothing of what the killed writers save
    // later.
    CFileCredentialStore store(path);
    ASSERT_TRUE(store.savePassword(10001, "alice", "alice-old-secret"));

    // Builds a writer that opens its own store on the same path. User and password are copied into
    // it, so it does not depend on the arguments of this call.
    auto saveInChild = [&](const std::string& user, const std::string& password) {
        return [&path, user, password] { return CFileCredentialStore(path).savePassword(10001, user, password); };
    };
    ASSERT_EQ(killWriterAt(GEngine::eAtomicWriteStep::TEMP_NAMED, saveInChild("bob", "bob-new-secret")),
              WriterEnd::KILLED);
    ASSERT_TRUE(folderHolds(dir.path(), "bob-new-secret")) << "the killed save left its copy";
    // This store never held bob, yet the erase must succeed and clear away the copy that names
    // him.
    EXPECT_TRUE(store.erasePassword(10001, "bob"));
    EXPECT_FALSE(folderHolds(dir.path(), "bob-new-secret"));

    ASSERT_EQ(killWriterAt(GEngine::eAtomicWriteStep::TEMP_OPENED, saveInChild("alice", "alice-new-secret"), false),
              WriterEnd::KILLED);
    // Already at this earlier step a copy lies beside the store.
    ASSERT_EQ(tempSiblings(path).size(), 1u);
    ASSERT_EQ(killWriterAt(GEngine::eAtomicWriteStep::TEMP_NAMED, saveInChild("alice", "alice-newer-secret")),
              WriterEnd::KILLED);
    // The old password sits in the store file and the newer one in a leftover copy; one erase has
    // to remove both.
    EXPECT_TRUE(store.erasePassword(10001, "alice"));
    EXPECT_FALSE(folderHolds(dir.path(), "alice-old-secret"));
    EXPECT_FALSE(folderHolds(dir.path(), "alice-newer-secret"));
    EXPECT_EQ(tempSiblings(path), std::vector<std::string>{});
    std::string pw;
    EXPECT_FALSE(CFileCredentialStore(path).loadPassword(10001, "alice", pw));
}

TEST(CMemoryCredentialStore, StoresAndCanRefuseWrites) {
    CMemoryCredentialStore s;
    ASSERT_TRUE(s.savePassword(10001, "a", "1"));
    // While writes are refused, a save adds nothing and an erase removes nothing, which the checks
    // after switching back confirm.
    s.setFailWrites(true);
    EXPECT_FALSE(s.savePassword(10001, "b", "2"));
    EXPECT_FALSE(s.erasePassword(10001, "a"));
    s.setFailWrites(false);
    EXPECT_TRUE(stored(s, 10001, "a", "1"));
    EXPECT_FALSE(s.contains(10001, "b"));
    EXPECT_TRUE(s.erasePassword(10001, "a"));
    EXPECT_EQ(s.size(), 0u);
}

TEST(CredentialStore, TheProgramStoreIsInstalledAndRemoved) {
    CMemoryCredentialStore s;
    EXPECT_EQ(getCredentialStore(), nullptr);
    setCredentialStore(&s);
    EXPECT_EQ(getCredentialStore(), &s);
    // The store is a local object, so the pointer is taken back before it goes out of scope.
    setCredentialStore(nullptr);
    EXPECT_EQ(getCredentialStore(), nullptr);
}
