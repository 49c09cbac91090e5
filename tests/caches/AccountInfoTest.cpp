/*
 * Exercises the saved-account lists through real files in a temporary directory, with passwords
 * held in an in-memory credential store. The usual path is to push accounts into one list, save
 * it, then read the directory into a second AccountInfo that shares the store and compare the two.
 * Other cases start from hand-built bytes, so that the reader is checked against the layout and
 * not against the writer. The save path is also run with failing stores, failing writes, writers
 * killed partway and changes made to the file between saves. Two short tests at the end cover
 * clearing an account and a Sina user.
 */
#include "FzClient/data/AccountInfo.h"
#include "FzClient/data/SinaUser.h"
#include "FzCore/base/CByteWriter.h"
#include "Platform/services/CMemoryCredentialStore.h"
#include "tests/support/WriteFailures.h"
#include "tests/support/KilledWriter.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace GEngine;
using caches_test::le32;
using tillora::test::readFile;
using tillora::test::TempDir;

namespace {

// Checked without printing: test output never shows a password.
bool hasPassword(const Account* a, const std::string& pw) { return a && a->strPwd == pw; }
bool fileHolds(const std::string& bytes, const std::string& secret) { return bytes.find(secret) != std::string::npos; }
// False both when the store has no entry and when the entry differs, so a negative check uses
// contains() instead, which tells absence from a wrong password.
bool stored(ICredentialStore& s, int system, const std::string& user, const std::string& expected) {
    std::string got;
    return s.loadPassword(system, user, got) && got == expected;
}

// An account file written here from the layout, independent of the writer.
struct RawRecord {
    // The fields stand in file order, which the brace lists in the tests rely on: name, password,
    // then the two flag bytes.
    std::string name, password;
    uint8_t autoLogin = 0, passRem = 0;
};

// The count is passed apart from the records so that a test can write one that disagrees with
// them. Without magic and without scrambling the result is the legacy form, which carries readable
// names and real passwords.
std::string rawAccountFile(const std::vector<RawRecord>& recs, bool withMagic, uint32_t count, bool scramble) {
    CByteWriter w;
    if (withMagic) w.u32le(0xAE438199u);
    w.u32le(count);
    for (const RawRecord& r : recs) {
        w.u32le(static_cast<uint32_t>(r.name.size()));
        for (char c : r.name) {
            auto b = static_cast<uint8_t>(c);
            // Zero and the key byte both stay as they are, which makes the scrambling its own
            // inverse. If zero alone were skipped, a key byte would turn into 0 (key ^ key) and
            // would be read back as 0.
            w.u8(scramble && b != 0 && b != AccountInfo::kNameKey ? b ^ AccountInfo::kNameKey : b);
        }
        w.u32le(static_cast<uint32_t>(r.password.size()));
        w.str(r.password);
        w.u8(r.autoLogin);
        w.u8(r.passRem);
    }
    return w.take();
}

// Members are destroyed in reverse order, so info goes before the store whose address it was
// given. Keep store declared above info.
class AccountInfoTest : public ::testing::Test {
protected:
    void SetUp() override { info.setCredentialStore(&store); }
    // Lists the names from front to back, so comparisons check the order as well as the content.
    // The index stays below size(), where getAccount() is expected to give an entry.
    std::vector<std::string> names(e_act_sysyem_type sys) {
        std::vector<std::string> out;
        for (int i = 0; i < info.size(sys); ++i) out.push_back(info.getAccount(i, sys)->strName);
        return out;
    }
    TempDir dir;
    CMemoryCredentialStore store;
    AccountInfo info;
};

} // namespace

// Pins the byte layout for one account, since files already on disk depend on it.
TEST_F(AccountInfoTest, FileLayoutHasNoPasswordAndScrambledNames) {
    ASSERT_TRUE(info.pushNewAccount(Account("ann", "pw-ann", 1, 1), ACT_SYS_OWN));
    ASSERT_TRUE(info.writeAccount(dir.path().c_str(), ACT_SYS_OWN));
    const std::string b = readFile(dir.file("acc.dat"));
    // Magic, count, name length, the 3 name bytes, password length and two flags make 21 bytes.
    // The password length field is still present although its value is 0, so the flags sit at
    // offsets 19 and 20.
    ASSERT_EQ(b.size(), 4u + 4 + 4 + 3 + 4 + 2);
    EXPECT_EQ(le32(b, 0), 0xAE438199u);
    EXPECT_EQ(le32(b, 4), 1u);
    EXPECT_EQ(le32(b, 8), 3u) << "name length";
    EXPECT_NE(b.substr(12, 3), "ann") << "names are scrambled";
    EXPECT_EQ(le32(b, 15), 0u) << "password length is always 0";
    EXPECT_EQ(b[19], 1);
    EXPECT_EQ(b[20], 1);
    EXPECT_FALSE(fileHolds(b, "pw-ann"));
    EXPECT_TRUE(stored(store, ACT_SYS_OWN, "ann", "pw-ann"));
}

TEST_F(AccountInfoTest, BothListsRoundTripWithRememberedPasswordsOnly) {
    info.pushNewAccount(Account("old", "pw-old", 0, 1), ACT_SYS_OWN);
    info.pushNewAccount(Account("forget", "pw-forget", 1, 0), ACT_SYS_OWN);
    info.pushNewAccount(Account("new", "pw-new", 1, 1), ACT_SYS_OWN);
    info.pushNewAccount(Account("weibo", "pw-weibo", 1, 1), ACT_SYS_SINA);
    // The password is dropped from the list in memory at the push, before any save takes place.
    EXPECT_FALSE(hasPassword(info.findAccount("forget", ACT_SYS_OWN), "pw-forget"))
        << "a password not to be remembered is not kept";
    ASSERT_TRUE(info.writeAccount(dir.path().c_str(), ACT_SYS_OWN));
    ASSERT_TRUE(info.writeAccount(dir.path().c_str(), ACT_SYS_SINA));
    for (const char* f : {"acc.dat", "sina.dat"})
        for (const char* pw : {"pw-old", "pw-forget", "pw-new", "pw-weibo"})
            EXPECT_FALSE(fileHolds(readFile(dir.file(f)), pw)) << f;

    // The files hold no passwords, so whatever this second object knows of them must have come
    // through the shared store, looked up by system and name.
    AccountInfo back;
    back.setCredentialStore(&store);
    back.readAccount(dir.path().c_str());
    ASSERT_EQ(back.size(ACT_SYS_OWN), 3);
    // A push puts the account in front, so old, forget, new is saved and read back as new, forget,
    // old.
    EXPECT_EQ(back.getAccount(0, ACT_SYS_OWN)->strName, "new");
    EXPECT_EQ(back.getAccount(1, ACT_SYS_OWN)->strName, "forget");
    EXPECT_EQ(back.getAccount(2, ACT_SYS_OWN)->strName, "old");
    EXPECT_EQ(back.getAccount(1, ACT_SYS_OWN)->bAutoLogin, 1);
    EXPECT_EQ(back.getAccount(1, ACT_SYS_OWN)->bPassRem, 0);
    EXPECT_TRUE(hasPassword(back.getAccount(0, ACT_SYS_OWN), "pw-new"));
    EXPECT_TRUE(back.getAccount(1, ACT_SYS_OWN)->strPwd.empty());
    EXPECT_TRUE(hasPassword(back.getAccount(2, ACT_SYS_OWN), "pw-old"));
    ASSERT_EQ(back.size(ACT_SYS_SINA), 1);
    EXPECT_TRUE(hasPassword(back.getAccount(0, ACT_SYS_SINA), "pw-weibo"));
    EXPECT_FALSE(store.contains(ACT_SYS_SINA, "new")) << "the two systems are stored apart";
    // Rebuilding from the accounts read back gives the same bytes, so reading loses nothing that
    // the file holds. These accounts carry passwords again by now, and the builder must still
    // leave them out.
    EXPECT_EQ(AccountInfo::buildAccountFile({*back.getAccount(0, ACT_SYS_OWN), *back.getAccount(1, ACT_SYS_OWN),
                                             *back.getAccount(2, ACT_SYS_OWN)}),
              readFile(dir.file("acc.dat")));
}

// The list goes a, then b a, then c b a. Pushing a again must move it and not add a second entry,
// which gives a c b.
TEST_F(AccountInfoTest, PushingAKnownNameMovesItToTheFront) {
    info.pushNewAccount(Account("a", "", 0, 0), ACT_SYS_OWN);
    info.pushNewAccount(Account("b", "", 0, 0), ACT_SYS_OWN);
    info.pushNewAccount(Account("c", "", 0, 0), ACT_SYS_OWN);
    info.pushNewAccount(Account("a", "", 1, 0), ACT_SYS_OWN);
    EXPECT_EQ(names(ACT_SYS_OWN), (std::vector<std::string>{"a", "c", "b"}));
    // Saving an entry of the list itself again (as a password change does).
    Account* c = info.findAccount("c", ACT_SYS_OWN);
    ASSERT_NE(c, nullptr);
    c->strPwd = "changed";
    c->bPassRem = 1;
    // The argument is a reference into the very list being reordered, so the push must not lose
    // its source while moving the entry. The pointer is not used again afterwards, as the entry
    // may have changed place.
    info.pushNewAccount(*c, ACT_SYS_OWN);
    EXPECT_EQ(names(ACT_SYS_OWN), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_TRUE(stored(store, ACT_SYS_OWN, "c", "changed"));
    ASSERT_TRUE(info.writeAccount(dir.path().c_str(), ACT_SYS_OWN));
    AccountInfo back;
    back.setCredentialStore(&store);
    back.readAccount(dir.path().c_str());
    EXPECT_EQ(back.getAccount(0, ACT_SYS_OWN)->strName, "c");
    EXPECT_EQ(back.size(ACT_SYS_OWN), 3);
}

TEST_F(AccountInfoTest, ForgettingAndErasingRemoveTheStoredPassword) {
    info.pushNewAccount(Account("u", "pw", 0, 1), ACT_SYS_OWN);
    ASSERT_TRUE(store.contains(ACT_SYS_OWN, "u"));
    // The same password is passed again, but with the remember flag at 0. The push must therefore
    // remove the stored copy, not merely skip storing a new one.
    info.pushNewAccount(Account("u", "pw", 0, 0), ACT_SYS_OWN);
    EXPECT_FALSE(store.contains(ACT_SYS_OWN, "u")) << "unticking remember forgets the password";
    info.pushNewAccount(Account("u", "pw", 0, 1), ACT_SYS_OWN);
    info.pushNewAccount(Account("v", "pw2", 0, 1), ACT_SYS_OWN);
    // v was pushed last and is at index 0, so index 1 is u. Erasing must take out the password of
    // that entry and leave the one of v.
    info.eraseAccount(1, ACT_SYS_OWN);
    EXPECT_FALSE(store.contains(ACT_SYS_OWN, "u"));
    EXPECT_TRUE(store.contains(ACT_SYS_OWN, "v"));
    // Indexes outside the list are ignored on both sides. With one entry left, index 1 is already
    // past the end.
    info.eraseAccount(5, ACT_SYS_OWN);
    info.eraseAccount(-1, ACT_SYS_OWN);
    EXPECT_EQ(info.size(ACT_SYS_OWN), 1);
    EXPECT_EQ(info.getAccount(1, ACT_SYS_OWN), nullptr);
    EXPECT_EQ(info.getAccount(-1, ACT_SYS_OWN), nullptr);
}

TEST_F(AccountInfoTest, AFailedStoreIsReported) {
    store.setFailWrites(true);
    // The result tells whether the password was stored, not whether the account was listed. Both u
    // and w are in the list afterwards, hence the size of 2.
    EXPECT_FALSE(info.pushNewAccount(Account("u", "pw", 0, 1), ACT_SYS_OWN));
    EXPECT_TRUE(info.pushNewAccount(Account("w", "", 0, 1), ACT_SYS_OWN)) << "nothing to store";
    EXPECT_EQ(info.size(ACT_SYS_OWN), 2);
    AccountInfo noStore;
    // Establishes that there is no store to be had from getCredentialStore() either, so the
    // failure below comes from having none at all.
    EXPECT_EQ(getCredentialStore(), nullptr);
    EXPECT_FALSE(noStore.pushNewAccount(Account("u", "pw", 0, 1), ACT_SYS_OWN));
}

// Reading alone does the conversion: no writeAccount() call is made here. Passwords go to the
// store, the file takes the current form, and the list keeps the order of the file.
TEST_F(AccountInfoTest, ALegacyFileMovesItsPasswordsToTheStoreAndIsRewritten) {
    const std::string legacy = rawAccountFile({{"first", "pw-1", 1, 1}, {"second", "pw-2", 0, 1}}, false, 2, false);
    dir.write("acc.dat", legacy);
    info.readAccount(dir.path().c_str());
    EXPECT_EQ(names(ACT_SYS_OWN), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(stored(store, ACT_SYS_OWN, "first", "pw-1"));
    EXPECT_TRUE(stored(store, ACT_SYS_OWN, "second", "pw-2"));
    EXPECT_TRUE(hasPassword(info.getAccount(0, ACT_SYS_OWN), "pw-1"));
    const std::string now = readFile(dir.file("acc.dat"));
    EXPECT_EQ(le32(now, 0), 0xAE438199u) << "rewritten in the current form";
    EXPECT_FALSE(fileHolds(now, "pw-1"));
    EXPECT_FALSE(fileHolds(now, "pw-2"));
    // A second read starts from the converted file, where the passwords can no longer be found,
    // and so proves that the store has taken over.
    AccountInfo back;
    back.setCredentialStore(&store);
    back.readAccount(dir.path().c_str());
    EXPECT_EQ(back.size(ACT_SYS_OWN), 2);
    EXPECT_TRUE(hasPassword(back.getAccount(1, ACT_SYS_OWN), "pw-2"));
}

// Conversion respects the remember flag: "drop" keeps its place in the list, but its password ends
// up in neither the store, the list nor the file.
TEST_F(AccountInfoTest, ALegacyPasswordNotToBeRememberedIsDropped) {
    dir.write("sina.dat", rawAccountFile({{"keep", "pw-k", 0, 1}, {"drop", "pw-d", 0, 0}}, false, 2, false));
    info.readAccount(dir.path().c_str());
    ASSERT_EQ(info.size(ACT_SYS_SINA), 2);
    EXPECT_TRUE(stored(store, ACT_SYS_SINA, "keep", "pw-k"));
    EXPECT_FALSE(store.contains(ACT_SYS_SINA, "drop"));
    EXPECT_TRUE(info.getAccount(1, ACT_SYS_SINA)->strPwd.empty());
    EXPECT_FALSE(fileHolds(readFile(dir.file("sina.dat")), "pw-d"));
}

// The old file may give up its passwords only after the store has accepted them. When storing
// fails, the file must stay byte for byte, because it is then the one lasting copy.
TEST_F(AccountInfoTest, ALegacyFileStaysWhenThePasswordsCannotBeStored) {
    const std::string legacy = rawAccountFile({{"first", "pw-1", 1, 1}}, false, 1, false);
    dir.write("acc.dat", legacy);
    store.setFailWrites(true);
    info.readAccount(dir.path().c_str());
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both files, passwords included, on
    // a failure.
    EXPECT_TRUE(readFile(dir.file("acc.dat")) == legacy) << "nothing may be lost";
    EXPECT_TRUE(hasPassword(info.getAccount(0, ACT_SYS_OWN), "pw-1")) << "the session still has it";
}

// Reading stops at the first record that is cut off or has a length of 128, and the records before
// it are kept. Nothing after the damage is looked for, so "beta" is lost in the overlong cases
// although its own bytes are intact.
TEST_F(AccountInfoTest, DamagedFilesKeepTheRecordsBeforeTheDamage) {
    const RawRecord a{"alpha", "", 1, 0}, b{"beta", "", 0, 1};
    std::string longName = rawAccountFile({a, {std::string(128, 'n'), "", 0, 0}, b}, true, 3, true);
    std::string longPass = rawAccountFile({a, {"x", std::string(128, 'p'), 0, 1}, b}, true, 3, true);
    // This file has 37 bytes: 8 of header, 15 for alpha and 14 for beta. Cutting 1 byte removes
    // beta's last flag. Cutting 8 leaves 29 bytes, which end after "be", since beta's name starts
    // at offset 27.
    std::string two = rawAccountFile({a, b}, true, 2, true);
    // The count is an upper bound and not a promise: reading must also end where the bytes do. A
    // count that is too low does cut the list short, as the case with count 1 shows.
    std::string hugeCount = rawAccountFile({a, b}, true, 0xFFFFFFFFu, true);
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> expect;
    } cases[] = {
        {"complete", two, {"alpha", "beta"}},
        {"name length 128 stops the reading", longName, {"alpha"}},
        {"password length 128 stops the reading", longPass, {"alpha"}},
        {"truncated last record", two.substr(0, two.size() - 1), {"alpha"}},
        {"truncated inside the name", two.substr(0, two.size() - 8), {"alpha"}},
        {"count far above the file", hugeCount, {"alpha", "beta"}},
        {"count below the records", rawAccountFile({a, b}, true, 1, true), {"alpha"}},
        {"only the magic", two.substr(0, 4), {}},
        {"three bytes", two.substr(0, 3), {}},
        {"empty", "", {}},
        {"legacy with a huge count", rawAccountFile({a}, false, 0x7FFFFFFF, false), {"alpha"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> got;
        for (const Account& acc : AccountInfo::parseAccountFile(c.bytes)) got.push_back(acc.strName);
        EXPECT_EQ(got, c.expect);
        // A new directory for each case keeps the files of earlier cases out of the read.
        TempDir d;
        d.write("acc.dat", c.bytes);
        AccountInfo i;
        i.setCredentialStore(&store);
        i.readAccount(d.path().c_str());
        EXPECT_EQ(i.size(ACT_SYS_OWN), static_cast<int>(c.expect.size()));
        // The legacy case without a password is left alone too, so a missing magic is not by
        // itself a reason to rewrite.
        EXPECT_TRUE(readFile(d.file("acc.dat")) == c.bytes) << "a file without passwords is not rewritten";
    }
}

// Reading replaces the list and does not merge into it, so a missing file empties it and "stale"
// is gone. A null directory must be survived by the read and reported as false by the write.
TEST_F(AccountInfoTest, MissingFilesGiveEmptyListsAndReadingReplaces) {
    info.pushNewAccount(Account("stale", "", 0, 0), ACT_SYS_OWN);
    info.readAccount(dir.path().c_str());
    EXPECT_EQ(info.size(ACT_SYS_OWN), 0);
    EXPECT_EQ(info.size(ACT_SYS_SINA), 0);
    info.readAccount(nullptr);
    EXPECT_FALSE(info.writeAccount(nullptr, ACT_SYS_OWN));
}

// The list in order is front, the 200-byte name, later. Since the reader stops at a length of 128
// or more such as this one, writing that name would cost "later" as well, so the writer leaves it
// out.
TEST_F(AccountInfoTest, OverlongNamesStayOutOfTheFileSoLaterAccountsSurvive) {
    info.pushNewAccount(Account("later", "", 0, 0), ACT_SYS_OWN);
    info.pushNewAccount(Account(std::string(200, 'x'), "", 0, 0), ACT_SYS_OWN);
    info.pushNewAccount(Account("front", "", 0, 0), ACT_SYS_OWN);
    ASSERT_TRUE(info.writeAccount(dir.path().c_str(), ACT_SYS_OWN));
    // No store is set here, as none of these accounts has a password to look up.
    AccountInfo back;
    back.readAccount(dir.path().c_str());
    EXPECT_EQ(back.size(ACT_SYS_OWN), 2);
    EXPECT_EQ(back.getAccount(1, ACT_SYS_OWN)->strName, "later");
}

TEST_F(AccountInfoTest, NamesWithTheKeyByteAndZeroRoundTrip) {
    // The explicit length of 3 keeps the zero byte, at which a plain C string would end. The name
    // then has 6 bytes: a, 0, b, the key byte and two bytes above 0x7F.
    const std::string odd = std::string("a\0b", 3) + static_cast<char>(AccountInfo::kNameKey) + "\xB0\xA1";
    info.pushNewAccount(Account(odd, "", 0, 0), ACT_SYS_OWN);
    ASSERT_TRUE(info.writeAccount(dir.path().c_str(), ACT_SYS_OWN));
    AccountInfo back;
    back.readAccount(dir.path().c_str());
    ASSERT_EQ(back.size(ACT_SYS_OWN), 1);
    EXPECT_EQ(back.getAccount(0, ACT_SYS_OWN)->strName, odd);
}

TEST_F(AccountInfoTest, FailedWritesKeepTheOldFile) {
    info.pushNewAccount(Account("one", "", 0, 0), ACT_SYS_SINA);
    // The first callback saves into the directory it is given. The second changes the list,
    // because a save of an unchanged list would write nothing and so could not fail.
    caches_test::expectFailedWritesKeepOldFile(
        "sina.dat", [&](const std::string& d) { return info.writeAccount(d.c_str(), ACT_SYS_SINA); },
        [&] { info.pushNewAccount(Account("two", "", 0, 0), ACT_SYS_SINA); });
}

// Saves killed at random moments: reading the lists afterwards finds a whole file
// and no copy beside it.
TEST_F(AccountInfoTest, SavesKilledAtRandomLeaveNoCopyOnceTheListIsRead) {
    const std::string path = dir.file("acc.dat");
    // Pushing to the front leaves kept0 as the last entry, which the check at the end of each
    // round relies on.
    for (int i = 0; i < 40; ++i) info.pushNewAccount(Account("kept" + std::to_string(i), "", 0, 0), ACT_SYS_OWN);
    ASSERT_TRUE(info.writeAccount(dir.path().c_str(), ACT_SYS_OWN));
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        // Spreads the delays between 200 and 15199 microseconds in a fixed sequence, so a run can
        // be repeated: round 0 waits 200, round 1 waits 8119, round 2 waits 1038.
        const auto delay = std::chrono::microseconds(200 + (round * 7919) % 15000);
        tillora::test::killLoopingWriterAfter(delay, [&](unsigned n) {
            // Using n % 50 reuses 50 names, so the list cannot grow past 90 entries however long
            // the writer runs. It also changes the front entry from one save to the next, so the
            // saves have something to write.
            info.pushNewAccount(Account("player" + std::to_string(n % 50), "", 1, 0), ACT_SYS_OWN);
            info.writeAccount(dir.path().c_str(), ACT_SYS_OWN);
        });
        AccountInfo back;
        back.setCredentialStore(&store);
        back.readAccount(dir.path().c_str());
        EXPECT_EQ(tillora::test::tempSiblings(path), std::vector<std::string>{});
        const int n = back.size(ACT_SYS_OWN);
        ASSERT_GE(n, 40);
        // The last record is the first to go when a file is cut short, so finding kept0 there
        // shows that the tail was written. New players go in front and never displace it.
        EXPECT_EQ(back.getAccount(n - 1, ACT_SYS_OWN)->strName, "kept0") << "the list is whole";
    }
}

TEST_F(AccountInfoTest, ASaveKilledBeforeItsRenameLeavesNoCopyOnceTheListIsRead) {
    info.pushNewAccount(Account("first", "", 0, 0), ACT_SYS_SINA);
    ASSERT_TRUE(info.writeAccount(dir.path().c_str(), ACT_SYS_SINA));
    const std::string before = readFile(dir.file("sina.dat"));
    // Both steps come before the rename, so the real file must still hold the first save whichever
    // step the writer dies at.
    for (GEngine::eAtomicWriteStep step : {GEngine::eAtomicWriteStep::TEMP_OPENED, GEngine::eAtomicWriteStep::TEMP_NAMED}) {
        // Checking for KILLED proves that the writer reached the step. A save that ended normally
        // would make the checks below meaningless.
        ASSERT_EQ(tillora::test::killWriterAt(
                      step,
                      [&] {
                          info.pushNewAccount(Account("second", "", 0, 0), ACT_SYS_SINA);
                          return info.writeAccount(dir.path().c_str(), ACT_SYS_SINA);
                      },
                      false),
                  tillora::test::WriterEnd::KILLED);
    }
    // The second save swept the first one's copy; its own stays until a read.
    EXPECT_EQ(tillora::test::tempSiblings(dir.file("sina.dat")).size(), 1u);
    // This read has two jobs: it removes the leftover copy, and it reloads the list from the
    // untouched file, so "second" does not appear.
    info.readAccount(dir.path().c_str());
    EXPECT_EQ(tillora::test::tempSiblings(dir.file("sina.dat")), std::vector<std::string>{});
    EXPECT_TRUE(readFile(dir.file("sina.dat")) == before);
    EXPECT_EQ(names(ACT_SYS_SINA), std::vector<std::string>{"first"});
}

// Global because the probe is a plain function that receives nothing but the step.
int g_writes = 0;
void countWrite(GEngine::eAtomicWriteStep step) {
    // One save can report several steps, so a single one of them is counted to make one save count
    // once.
    if (step == GEngine::eAtomicWriteStep::TEMP_OPENED) ++g_writes;
}

// A save writes (and flushes) only when the file would change: a login that keeps
// the list as it was costs no write.
TEST_F(AccountInfoTest, ASaveThatChangesNothingWritesNothing) {
    const std::string path = dir.file("acc.dat");
    info.pushNewAccount(Account("one", "", 1, 0), ACT_SYS_OWN);
    info.pushNewAccount(Account("two", "", 0, 0), ACT_SYS_OWN);
    // The probe stays installed until it is replaced, so it is taken off again before the test
    // ends.
    GEngine::setAtomicWriteProbe(countWrite);
    struct Step {
        const char* what;
        std::function<void()> change;
        int writes;
    };
    // The steps run in order and build on one another. The list starts as two, one; pushing "two"
    // again changes nothing, while pushing "one" reorders it and needs a write. The later steps
    // leave the list alone and alter the file, including its mode by itself.
    const Step steps[] = {
        {"first save", [] {}, 1},
        {"the same list again", [] {}, 0},
        {"the front name logs in again", [&] { info.pushNewAccount(Account("two", "", 0, 0), ACT_SYS_OWN); }, 0},
        {"another name to the front", [&] { info.pushNewAccount(Account("one", "", 1, 0), ACT_SYS_OWN); }, 1},
        {"a flag changes", [&] { info.pushNewAccount(Account("one", "", 0, 0), ACT_SYS_OWN); }, 1},
        {"the file was widened on disk", [&] { ASSERT_EQ(chmod(path.c_str(), 0644), 0); }, 1},
        {"a byte of the file changed on disk", [&] {
             std::string bytes = readFile(path);
             // Flips a bit in the last flag byte and leaves the size as it was, so a comparison by
             // size would miss it. The mode is set back to 0600 so that the content is the one
             // reason left for a write.
             bytes.back() ^= 1;
             dir.write("acc.dat", bytes);
             ASSERT_EQ(chmod(path.c_str(), 0600), 0);
         }, 1},
        {"the file grew on disk", [&] {
             // The old bytes are all still there in front of the extra one, so comparing just the
             // length of the new content would wrongly find the file unchanged.
             dir.write("acc.dat", readFile(path) + "x");
             ASSERT_EQ(chmod(path.c_str(), 0600), 0);
         }, 1},
        {"the file is gone", [&] { ASSERT_EQ(unlink(path.c_str()), 0); }, 1},
        {"the same list once more", [] {}, 0},
    };
    for (const Step& step : steps) {
        step.change();
        // Reset after the change, so that neither the change itself nor the read at the end of the
        // step before is counted as a save.
        g_writes = 0;
        EXPECT_TRUE(info.writeAccount(dir.path().c_str(), ACT_SYS_OWN)) << step.what;
        EXPECT_EQ(g_writes, step.writes) << step.what;
        AccountInfo back;
        back.setCredentialStore(&store);
        back.readAccount(dir.path().c_str());
        EXPECT_EQ(back.size(ACT_SYS_OWN), 2) << step.what;
    }
    GEngine::setAtomicWriteProbe(nullptr);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The file was unlinked two steps before the end and the last step wrote nothing, so this is
    // the mode of a newly created file: owner access alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(AccountInfo, SaveFileNames) {
    char buf[16];
    AccountInfo::getAccountSaveFileName(static_cast<e_act_sysyem_type>(10002), buf, sizeof buf);
    EXPECT_STREQ(buf, "acc.dat");
    AccountInfo::getAccountSaveFileName(ACT_SYS_SINA, buf, sizeof buf);
    EXPECT_STREQ(buf, "sina.dat");
    // Four bytes hold "sin" and the terminator, so a name that does not fit is cut but still ends
    // properly.
    char small[4];
    AccountInfo::getAccountSaveFileName(ACT_SYS_SINA, small, sizeof small);
    EXPECT_STREQ(small, "sin");
    EXPECT_EQ(AccountInfo::getAccountSaveFileName(ACT_SYS_NONE), "acc.dat");
}

TEST(Account, ClearEmptiesEverything) {
    Account a("n", "p", 1, 1);
    a.clear();
    EXPECT_TRUE(a.strName.empty());
    EXPECT_TRUE(a.strPwd.empty());
    EXPECT_EQ(a.bAutoLogin, 0);
    EXPECT_EQ(a.bPassRem, 0);
}

TEST(SinaUser, FollowedIdsAreLookedUp) {
    SinaUser u;
    EXPECT_FALSE(u.isMyFocusFrid(5));
    u.addFocusId(5);
    // This id does not fit in 32 bits, where it would shrink to 410065408, so the lookup below
    // fails if ids are narrowed on the way in or out.
    u.addFocusId(9000000000LL);
    EXPECT_TRUE(u.isMyFocusFrid(5));
    EXPECT_TRUE(u.isMyFocusFrid(9000000000LL));
    EXPECT_FALSE(u.isMyFocusFrid(6));
    u.strPassword = "session";
    u.followers_count = 3;
    // Clearing must take the session password and the followed ids along with the counters, so
    // that nothing of one user is left for the next.
    u.clear();
    EXPECT_TRUE(u.strPassword.empty());
    EXPECT_EQ(u.followers_count, 0);
    EXPECT_FALSE(u.isMyFocusFrid(5));
}
