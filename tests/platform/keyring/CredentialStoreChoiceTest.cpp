// Which credential store the client takes at start, and the move of passwords an
// earlier run kept in the file into the Secret Service. Each case runs its own
// session bus and gnome-keyring-daemon; the process's DBUS_SESSION_BUS_ADDRESS
// is always one of them or a dead socket, never the user's session.
#include "FzClient/data/AccountInfo.h"
#include "FzCore/base/CByteWriter.h"
#include "FzCore/base/FileBytes.h"
#include "Platform/services/CCredentialStoreChoice.h"
#include "Platform/services/CFileCredentialStore.h"
#include "Platform/services/CMemoryCredentialStore.h"
#include "tests/support/KeyringCase.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SecretServiceSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sys/stat.h>
#include <vector>

using namespace GEngine;
using namespace keyring_test;
using tillora::test::readFile;
using tillora::test::ScopedEnv;
using tillora::test::SecretServiceSession;
using tillora::test::TempDir;

namespace {

const std::string kGbkName = "\xD5\xC5\xC8\xFD";  // 张三

struct Logged {
    std::vector<std::string> lines;
    CCredentialStoreChoice::Options options() {
        CCredentialStoreChoice::Options o;
        o.log = [this](const std::string& line) { lines.push_back(line); };
        o.secretService.connectTimeoutMs = 500;
        o.secretService.unlockTimeoutMs = 2000;
        return o;
    }
};

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

// The log holds one line, which says that and no password (the tests' all
// carry "Secret-").
void expectOneLine(const Logged& log, const std::string& says) {
    ASSERT_EQ(log.lines.size(), 1u) << joined(log.lines);
    EXPECT_NE(log.lines[0].find(says), std::string::npos) << log.lines[0];
    EXPECT_EQ(log.lines[0].find("Secret-"), std::string::npos) << log.lines[0];
}

// A running keyring on a bus of the test's own, named by the environment as a
// desktop session's is, and a save folder.
class CredentialStoreChoiceOnKeyring : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.start()) << session.error();
        bus = std::make_unique<ScopedEnv>(kBusVariable, session.address());
    }

    SecretServiceSession session;
    std::unique_ptr<ScopedEnv> bus;
    TempDir save;
    Logged log;
};

// A file store with these passwords, as a run without a Secret Service left it.
void seedFile(const std::string& folder, const std::vector<std::pair<std::pair<int, std::string>, std::string>>& entries) {
    CFileCredentialStore file(CFileCredentialStore::defaultPath(folder));
    for (const auto& e : entries) ASSERT_TRUE(file.savePassword(e.first.first, e.first.second, e.second));
}

TEST(CredentialStoreChoice, WithoutASecretServiceTheFileIsUsedAndTheLogToldOnce) {
    // Each way of having no Secret Service, set up on a session of its own.
    const struct {
        const char* what;
        std::function<bool(SecretServiceSession&)> prepare;
    } cases[] = {
        {"no session bus at all",
         [](SecretServiceSession&) {
             ::unsetenv(kBusVariable);
             ::unsetenv("XDG_RUNTIME_DIR");
             return true;
         }},
        {"a bus address where nothing listens",
         [](SecretServiceSession& s) { return ::setenv(kBusVariable, s.deadAddress().c_str(), 1) == 0; }},
        {"a bus without the service",
         [](SecretServiceSession& s) { return s.startBus() && ::setenv(kBusVariable, s.address().c_str(), 1) == 0; }},
        {"a keyring that stays locked",
         [](SecretServiceSession& s) {
             if (!s.start()) return false;
             s.stopKeyring();
             return s.startKeyring(false) && ::setenv(kBusVariable, s.address().c_str(), 1) == 0;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnv bus(kBusVariable, nullptr);
        ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
        SecretServiceSession session;
        ASSERT_TRUE(c.prepare(session)) << session.error();
        TempDir save;
        seedFile(save.path(), {{{kOwn, "old"}, "OldSecret-1"}});
        Logged log;
        CCredentialStoreChoice choice(save.path(), log.options());
        EXPECT_FALSE(choice.usesSecretService());

        ICredentialStore& store = choice.store();
        std::string pw;
        ASSERT_TRUE(store.loadPassword(kOwn, "old", pw));
        EXPECT_EQ(pw, "OldSecret-1");
        ASSERT_TRUE(store.savePassword(kOwn, "alice", "NewSecret-2"));
        ASSERT_TRUE(store.erasePassword(kOwn, "nobody"));

        // The file of the save folder, the owner's only.
        const std::string path = CFileCredentialStore::defaultPath(save.path());
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        CFileCredentialStore reread(path);
        ASSERT_TRUE(reread.loadPassword(kOwn, "alice", pw));
        EXPECT_EQ(pw, "NewSecret-2");

        expectOneLine(log, "no Secret Service");
        expectOneLine(log, path);
    }
}

TEST_F(CredentialStoreChoiceOnKeyring, TheSessionsSecretServiceIsTakenWhenItAnswers) {
    CCredentialStoreChoice choice(save.path(), log.options());
    ASSERT_TRUE(choice.usesSecretService()) << joined(log.lines);
    EXPECT_TRUE(log.lines.empty()) << joined(log.lines);

    ASSERT_TRUE(choice.store().savePassword(kOwn, "alice", "KeyringSecret-1"));
    EXPECT_EQ(session.countItems({{"xdg:schema", CSecretServiceCredentialStore::kSchemaName}, {"account", "alice"}}), 1);
    // Nothing of it on disk in the save folder.
    struct stat st {};
    EXPECT_NE(::stat(CFileCredentialStore::defaultPath(save.path()).c_str(), &st), 0);
}

TEST_F(CredentialStoreChoiceOnKeyring, PasswordsLeftInTheFileMoveIntoTheSecretService) {
    const std::vector<std::pair<std::pair<int, std::string>, std::string>> entries = {
        {{kOwn, "alice"}, "FileSecret-1"},
        {{kSina, "alice"}, "FileSecret-2"},
        {{kOwn, kGbkName}, std::string("FileSecret-3\xC3\xDC\0x", 16)},
    };
    seedFile(save.path(), entries);
    {
        // An older password of a run with the keyring, before the file's.
        auto earlier = CSecretServiceCredentialStore::open({});
        ASSERT_TRUE(earlier);
        ASSERT_TRUE(earlier->savePassword(kOwn, "alice", "Outdated-0"));
    }

    CCredentialStoreChoice choice(save.path(), log.options());
    ASSERT_TRUE(choice.usesSecretService()) << joined(log.lines);
    EXPECT_EQ(choice.moved(), 3);
    EXPECT_EQ(choice.left(), 0);
    for (const auto& e : entries) {
        std::string pw;
        ASSERT_TRUE(choice.store().loadPassword(e.first.first, e.first.second, pw)) << e.second;
        EXPECT_EQ(pw, e.second);
    }
    // The file keeps none of them, in no copy.
    const std::string path = CFileCredentialStore::defaultPath(save.path());
    CFileCredentialStore after(path);
    EXPECT_TRUE(after.keys().empty());
    EXPECT_EQ(readFile(path).find("FileSecret-"), std::string::npos);
    EXPECT_EQ(removeStaleTempFiles(path), 0);
    expectOneLine(log, "moved 3");
}

TEST_F(CredentialStoreChoiceOnKeyring, AFileThatIsNotAStoreIsLeftAsItIs) {
    const std::string bytes = "not a credential store";
    const std::string path = save.write("credentials.dat", bytes);
    CCredentialStoreChoice choice(save.path(), log.options());
    EXPECT_TRUE(choice.usesSecretService());
    EXPECT_EQ(choice.moved(), 0);
    EXPECT_EQ(readFile(path), bytes);
}

TEST(CredentialStoreChoice, APasswordTheTargetDoesNotTakeStaysInTheFile) {
    TempDir save;
    seedFile(save.path(), {{{kOwn, "alice"}, "a"}, {{kSina, "bob"}, "b"}});
    CFileCredentialStore file(CFileCredentialStore::defaultPath(save.path()));
    CMemoryCredentialStore refusing;
    refusing.setFailWrites(true);
    int left = -1;
    EXPECT_EQ(CCredentialStoreChoice::movePasswords(file, refusing, &left), 0);
    EXPECT_EQ(left, 2);
    CFileCredentialStore reread(CFileCredentialStore::defaultPath(save.path()));
    std::string pw;
    ASSERT_TRUE(reread.loadPassword(kOwn, "alice", pw));
    EXPECT_EQ(pw, "a");
    ASSERT_TRUE(reread.loadPassword(kSina, "bob", pw));
    EXPECT_EQ(pw, "b");

    // Taken, the same passwords leave the file.
    CMemoryCredentialStore taking;
    EXPECT_EQ(CCredentialStoreChoice::movePasswords(file, taking, &left), 2);
    EXPECT_EQ(left, 0);
    EXPECT_TRUE(taking.contains(kOwn, "alice"));
    EXPECT_TRUE(CFileCredentialStore(CFileCredentialStore::defaultPath(save.path())).keys().empty());
}

// The accounts of the login screen with the keyring behind them: the account
// file names the account, the keyring holds its password, also one that an old
// account file still held in the clear.
TEST_F(CredentialStoreChoiceOnKeyring, RememberedAccountsKeepTheirPasswordsInTheKeyring) {
    CCredentialStoreChoice choice(save.path(), log.options());
    ASSERT_TRUE(choice.usesSecretService());

    // An account file of the old kind: count, then plain name and password.
    CByteWriter old;
    old.u32le(1);
    old.u32le(static_cast<uint32_t>(kGbkName.size()));
    old.str(kGbkName);
    old.u32le(9);
    old.str("OldPlain9");
    old.u8(0);
    old.u8(1);
    save.write("acc.dat", old.take());

    AccountInfo info;
    info.setCredentialStore(&choice.store());
    info.readAccount(save.path().c_str());
    ASSERT_EQ(info.size(ACT_SYS_OWN), 1);
    EXPECT_EQ(info.getAccount(0, ACT_SYS_OWN)->strPwd, "OldPlain9");
    EXPECT_EQ(readFile(save.file("acc.dat")).find("OldPlain9"), std::string::npos);

    Account fresh;
    fresh.strName = "alice";
    fresh.strPwd = "Typed-Secret-5";
    fresh.bPassRem = 1;
    ASSERT_TRUE(info.pushNewAccount(fresh, ACT_SYS_SINA));
    ASSERT_TRUE(info.writeAccount(save.path().c_str(), ACT_SYS_SINA));
    EXPECT_EQ(readFile(save.file("sina.dat")).find("Typed-Secret-5"), std::string::npos);

    AccountInfo back;
    back.setCredentialStore(&choice.store());
    back.readAccount(save.path().c_str());
    ASSERT_EQ(back.size(ACT_SYS_OWN), 1);
    EXPECT_EQ(back.getAccount(0, ACT_SYS_OWN)->strPwd, "OldPlain9");
    ASSERT_EQ(back.size(ACT_SYS_SINA), 1);
    EXPECT_EQ(back.getAccount(0, ACT_SYS_SINA)->strPwd, "Typed-Secret-5");
    EXPECT_EQ(session.countItems({{"kind", std::to_string(kSina)}, {"account", "alice"}}), 1);
}

} // namespace
