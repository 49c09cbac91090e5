#include "FzCore/base/CByteWriter.h"
#include "Platform/services/CFileCredentialStore.h"
#include "Platform/services/CMemoryCredentialStore.h"
#include "WriteFailures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace GEngine;
using tillora::test::readFile;
using tillora::test::TempDir;

namespace {

// Compared without printing: test output never shows a password.
bool stored(ICredentialStore& s, int system, const std::string& user, const std::string& expected) {
    std::string got;
    return s.loadPassword(system, user, got) && got == expected;
}

mode_t modeOf(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

} // namespace

TEST(CFileCredentialStore, KeepsPasswordsPerSystemAndUserAcrossInstances) {
    TempDir dir;
    const std::string path = CFileCredentialStore::defaultPath(dir.path());
    {
        CFileCredentialStore s(path);
        EXPECT_FALSE(s.isDamaged());
        ASSERT_TRUE(s.savePassword(10001, "alice", "pw-a"));
        ASSERT_TRUE(s.savePassword(10003, "alice", "pw-sina"));
        ASSERT_TRUE(s.savePassword(10001, "bob", "pw-b"));
        ASSERT_TRUE(s.savePassword(10001, "bob", "pw-b2"));
        ASSERT_TRUE(s.erasePassword(10001, "nobody"));
    }
    EXPECT_EQ(modeOf(path), 0600u);
    CFileCredentialStore s(path);
    EXPECT_TRUE(stored(s, 10001, "alice", "pw-a"));
    EXPECT_TRUE(stored(s, 10003, "alice", "pw-sina"));
    EXPECT_TRUE(stored(s, 10001, "bob", "pw-b2"));
    ASSERT_TRUE(s.erasePassword(10001, "alice"));
    std::string out = "left over";
    EXPECT_FALSE(s.loadPassword(10001, "alice", out));
    EXPECT_TRUE(out.empty());
    CFileCredentialStore again(path);
    EXPECT_FALSE(again.loadPassword(10001, "alice", out));
    EXPECT_TRUE(stored(again, 10003, "alice", "pw-sina"));
}

TEST(CFileCredentialStore, AStoreOthersCanReadIsNarrowedOnOpen) {
    TempDir dir;
    const std::string path = dir.file("credentials.dat");
    { CFileCredentialStore(path).savePassword(10001, "u", "p"); }
    chmod(path.c_str(), 0644);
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
    caches_test::putLe32(hugeCount, 4, 0xFFFFFFFFu);
    std::string oversize = valid;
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
        out[{1, "stale"}] = "x";
        EXPECT_FALSE(CFileCredentialStore::parse(c.bytes, out)) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
    }

    TempDir dir;
    const std::string path = dir.write("credentials.dat", wrongMagic);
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
        EXPECT_FALSE(s.savePassword(10001, "user", "second"));
        EXPECT_FALSE(s.erasePassword(10001, "user"));
    }
    EXPECT_TRUE(stored(s, 10001, "user", "first")) << "memory follows the file";
    EXPECT_TRUE(stored(*std::make_unique<CFileCredentialStore>(dir.file("credentials.dat")), 10001, "user", "first"));
}

TEST(CMemoryCredentialStore, StoresAndCanRefuseWrites) {
    CMemoryCredentialStore s;
    ASSERT_TRUE(s.savePassword(10001, "a", "1"));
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
    setCredentialStore(nullptr);
    EXPECT_EQ(getCredentialStore(), nullptr);
}
