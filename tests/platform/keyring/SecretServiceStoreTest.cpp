// The credential store on a real gnome-keyring-daemon, on a session bus of the
// test's own: the process's DBUS_SESSION_BUS_ADDRESS names that bus (or a dead
// socket) for each case, never the user's session.
#include "Platform/services/CSecretServiceCredentialStore.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScriptedPeer.h"
#include "tests/support/SecretServiceSession.h"

#include "tests/support/KeyringCase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <memory>
#include <thread>
#include <vector>

using namespace GEngine;
using namespace keyring_test;
using tillora::test::readFile;
using tillora::test::ScopedEnv;
using tillora::test::SecretServiceSession;
using tillora::test::TempDir;

namespace {


class SecretServiceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.start()) << session.error();
        bus = std::make_unique<ScopedEnv>(kBusVariable, session.address());
        std::string why;
        store = CSecretServiceCredentialStore::open({}, &why);
        ASSERT_TRUE(store) << why << "\n" << session.keyringLog();
    }

    // Items of ours the daemon holds for the key, found by its own search.
    int items(int system, const std::string& user) {
        return session.countItems({{"xdg:schema", CSecretServiceCredentialStore::kSchemaName},
                                   {"kind", std::to_string(system)},
                                   {"account", CSecretServiceCredentialStore::accountAttribute(user)}});
    }

    SecretServiceSession session;
    std::unique_ptr<ScopedEnv> bus;
    std::unique_ptr<CSecretServiceCredentialStore> store;
};

TEST_F(SecretServiceStoreTest, StoresReadsOverwritesAndErasesOneItemPerKey) {
    std::string pw = "left over";
    EXPECT_FALSE(store->loadPassword(kOwn, "alice", pw));
    EXPECT_EQ(pw, "");
    EXPECT_EQ(items(kOwn, "alice"), 0);

    ASSERT_TRUE(store->savePassword(kOwn, "alice", "first"));
    EXPECT_EQ(items(kOwn, "alice"), 1);
    ASSERT_TRUE(store->loadPassword(kOwn, "alice", pw));
    EXPECT_EQ(pw, "first");

    // Saving again replaces the item rather than adding one.
    ASSERT_TRUE(store->savePassword(kOwn, "alice", "second"));
    EXPECT_EQ(items(kOwn, "alice"), 1);
    ASSERT_TRUE(store->loadPassword(kOwn, "alice", pw));
    EXPECT_EQ(pw, "second");

    ASSERT_TRUE(store->erasePassword(kOwn, "alice"));
    EXPECT_EQ(items(kOwn, "alice"), 0);
    EXPECT_FALSE(store->loadPassword(kOwn, "alice", pw));
    EXPECT_EQ(pw, "");
    // Nothing left to erase is no failure.
    EXPECT_TRUE(store->erasePassword(kOwn, "alice"));

    // A store opened again (the next run) finds what the first kept.
    ASSERT_TRUE(store->savePassword(kSina, "bob", "kept"));
    store.reset();
    auto again = CSecretServiceCredentialStore::open({});
    ASSERT_TRUE(again);
    ASSERT_TRUE(again->loadPassword(kSina, "bob", pw));
    EXPECT_EQ(pw, "kept");
}

TEST_F(SecretServiceStoreTest, KeysThatDifferInSystemOrAnyByteOfTheNameStayApart) {
    // Names as the data pool holds them (GBK) and as the shell types them
    // (UTF-8), and texts that would read like escapes of one another.
    const std::vector<std::pair<int, std::string>> keys = {
        {kOwn, "alice"},
        {kSina, "alice"},
        {kOwn, "Alice"},
        {kOwn, "alice "},
        {kOwn, "\xE5\xBC\xA0\xE4\xB8\x89"},      // 张三, UTF-8
        {kOwn, "\xD5\xC5\xC8\xFD"},              // 张三, GBK
        {kOwn, "%D5%C5%C8%FD"},                  // the GBK bytes written out
        {kOwn, "a%"},
        {kOwn, "a%25"},
        {kOwn, std::string("nul\0x", 5)},
        {kOwn, "nul%00x"},
        {kOwn, "\xE5\xBC"},                      // a cut UTF-8 character
        {kOwn, ""},
    };
    for (size_t i = 0; i < keys.size(); ++i)
        ASSERT_TRUE(store->savePassword(keys[i].first, keys[i].second, "pw" + std::to_string(i))) << i;
    for (size_t i = 0; i < keys.size(); ++i) {
        std::string pw;
        ASSERT_TRUE(store->loadPassword(keys[i].first, keys[i].second, pw)) << i;
        EXPECT_EQ(pw, "pw" + std::to_string(i)) << i;
        EXPECT_EQ(items(keys[i].first, keys[i].second), 1) << i;
    }
    // Forgetting one forgets no other.
    ASSERT_TRUE(store->erasePassword(kOwn, "\xD5\xC5\xC8\xFD"));
    for (size_t i = 0; i < keys.size(); ++i) {
        std::string pw;
        EXPECT_EQ(store->loadPassword(keys[i].first, keys[i].second, pw), i != 5) << i;
    }
}

TEST(SecretServiceAccountAttribute, KeepsUtf8AndWritesEverythingElseAsEscapes) {
    const struct {
        std::string name;
        std::string attribute;
    } cases[] = {
        {"alice", "alice"},
        {"\xE5\xBC\xA0\xE4\xB8\x89", "\xE5\xBC\xA0\xE4\xB8\x89"},
        {"\xD5\xC5\xC8\xFD", "%D5%C5%C8%FD"},
        {"50%", "50%25"},
        {std::string("a\0b", 3), "a%00b"},
        {"\xE5\xBC", "%E5%BC"},
        {"\xC0\xAF", "%C0%AF"},  // an overlong '/'
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CSecretServiceCredentialStore::accountAttribute(c.name), c.attribute) << c.attribute;
}

TEST_F(SecretServiceStoreTest, PasswordsComeBackByteForByte) {
    std::string everyByte;
    for (int b = 1; b < 256; ++b) everyByte += static_cast<char>(b);
    const std::vector<std::string> passwords = {
        "plain ascii 123",
        "\xE5\xAF\x86\xE7\xA0\x81",  // 密码, UTF-8
        "\xC3\xDC\xC2\xEB",          // 密码, GBK
        everyByte,
        std::string("with\0nul", 8),
        std::string(4096, 'x'),
        "",
    };
    for (size_t i = 0; i < passwords.size(); ++i) {
        const std::string user = "user" + std::to_string(i);
        ASSERT_TRUE(store->savePassword(kOwn, user, passwords[i])) << i;
        std::string back = "not emptied";
        ASSERT_TRUE(store->loadPassword(kOwn, user, back)) << i;
        EXPECT_EQ(back, passwords[i]) << i;
    }
}

TEST_F(SecretServiceStoreTest, TheKeyringFilesDoNotHoldThePasswordInTheClear) {
    const std::string password = "Tillora-Plaintext-Marker-7731";
    ASSERT_TRUE(store->savePassword(kOwn, "alice", password));
    // The daemon writes the login keyring as it changes; what it wrote must be
    // there, and must not show the password.
    size_t bytes = 0;
    DIR* dir = opendir(session.keyringDir().c_str());
    ASSERT_NE(dir, nullptr) << session.keyringDir();
    while (dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string content = readFile(session.keyringDir() + "/" + name);
        bytes += content.size();
        EXPECT_EQ(content.find(password), std::string::npos) << name;
    }
    closedir(dir);
    EXPECT_GT(bytes, password.size());
    std::string back;
    ASSERT_TRUE(store->loadPassword(kOwn, "alice", back));
    EXPECT_EQ(back, password);
}

TEST_F(SecretServiceStoreTest, ThreadsCallingAtOnceEachGetTheirOwnPasswords) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 5;
    std::vector<std::thread> threads;
    std::vector<int> good(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this, t, &good] {
            for (int r = 0; r < kRounds; ++r) {
                const std::string user = "worker" + std::to_string(t);
                const std::string pw = "pw-" + std::to_string(t) + "-" + std::to_string(r);
                std::string back;
                if (store->savePassword(kOwn, user, pw) && store->loadPassword(kOwn, user, back) && back == pw) ++good[t];
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(good[t], kRounds) << t;
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(items(kOwn, "worker" + std::to_string(t)), 1) << t;
}

TEST_F(SecretServiceStoreTest, CallsToADaemonThatNoLongerAnswersFailWithinTheirTime) {
    store.reset();
    CSecretServiceCredentialStore::Options o;
    o.callTimeoutMs = 300;
    store = CSecretServiceCredentialStore::open(o);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->savePassword(kOwn, "alice", "before"));

    session.pauseKeyring(true);
    const auto start = std::chrono::steady_clock::now();
    std::string pw;
    EXPECT_FALSE(store->savePassword(kOwn, "alice", "during"));
    EXPECT_FALSE(store->loadPassword(kOwn, "alice", pw));
    EXPECT_EQ(pw, "");
    EXPECT_FALSE(store->erasePassword(kOwn, "alice"));
    // Three calls of 300 ms each, with room for a slow machine; unbounded calls
    // would wait for D-Bus's own 25 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));

    // The daemon going on again serves the same store.
    session.pauseKeyring(false);
    ASSERT_TRUE(store->loadPassword(kOwn, "alice", pw));
    EXPECT_TRUE(pw == "before" || pw == "during") << pw;
    ASSERT_TRUE(store->savePassword(kOwn, "alice", "after"));
    ASSERT_TRUE(store->loadPassword(kOwn, "alice", pw));
    EXPECT_EQ(pw, "after");
}

// The session bus is looked up again for a store opened after the last one
// went: a new session's service, not the old one's connection.
TEST(SecretServiceStoreOpen, AStoreOpenedLaterTakesTheBusTheEnvironmentNamesThen) {
    auto first = std::make_unique<SecretServiceSession>();
    ASSERT_TRUE(first->start()) << first->error();
    {
        ScopedEnv bus(kBusVariable, first->address());
        auto store = CSecretServiceCredentialStore::open({});
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->savePassword(kOwn, "alice", "on-the-first"));
    }
    first.reset();
    SecretServiceSession second;
    ASSERT_TRUE(second.start()) << second.error();
    ScopedEnv bus(kBusVariable, second.address());
    auto store = CSecretServiceCredentialStore::open({});
    ASSERT_TRUE(store);
    std::string pw;
    EXPECT_FALSE(store->loadPassword(kOwn, "alice", pw));
    ASSERT_TRUE(store->savePassword(kOwn, "alice", "on-the-second"));
    EXPECT_EQ(second.countItems({{"account", "alice"}}), 1);
}

// No Secret Service answers: open says why, in bounded time, and holds no
// connection afterwards.
TEST(SecretServiceStoreOpen, FailsWithAReasonWhenNoServiceAnswers) {
    SecretServiceSession session;
    ASSERT_TRUE(session.startBus()) << session.error();
    tillora::test::ScriptedPeer silent;
    silent.expect(tillora::test::ScriptedPeer::Script().silence());

    const struct {
        const char* what;
        std::string address;
        const char* reason;
    } cases[] = {
        {"nothing listens", session.deadAddress(), "the session bus: "},
        {"a bus without the service", session.address(), "the Secret Service: "},
        {"a peer that never answers", "tcp:host=127.0.0.1,port=" + std::to_string(silent.port()),
         "the session bus: no answer within 300 ms"},
        {"not an address", "nonsense", "the session bus: "},
    };
    for (const auto& c : cases) {
        ScopedEnv bus(kBusVariable, c.address);
        CSecretServiceCredentialStore::Options o;
        o.connectTimeoutMs = 300;
        std::string why;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(CSecretServiceCredentialStore::open(o, &why)) << c.what;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.what;
        EXPECT_EQ(why.rfind(c.reason, 0), 0u) << c.what << ": " << why;
    }
    // The silent peer's connection was let go.
    EXPECT_TRUE(silent.waitForClientCloses(1, std::chrono::seconds(5)));
}

TEST(SecretServiceStoreOpen, ALockedKeyringThatCannotBeUnlockedIsNoStore) {
    SecretServiceSession session;
    ASSERT_TRUE(session.start()) << session.error();
    session.stopKeyring();
    // The login keyring exists now; a daemon started without its password keeps
    // it locked, and here no prompt can ask for it.
    ASSERT_TRUE(session.startKeyring(false)) << session.error();
    ScopedEnv bus(kBusVariable, session.address());
    CSecretServiceCredentialStore::Options o;
    o.unlockTimeoutMs = 2000;
    std::string why;
    EXPECT_FALSE(CSecretServiceCredentialStore::open(o, &why));
    EXPECT_NE(why.find("locked"), std::string::npos) << why;
}

TEST(SecretServiceStoreOpen, ADaemonWithoutALoginKeyringIsNoStore) {
    SecretServiceSession session;
    ASSERT_TRUE(session.startBus()) << session.error();
    ASSERT_TRUE(session.startKeyring(false)) << session.error();
    ScopedEnv bus(kBusVariable, session.address());
    std::string why;
    EXPECT_FALSE(CSecretServiceCredentialStore::open({}, &why));
    EXPECT_FALSE(why.empty());
}

// Binds a listening unix socket at path; the descriptor, or -1.
int listenAt(const std::string& path) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    path.copy(addr.sun_path, sizeof addr.sun_path - 1);
    if (fd >= 0 && (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 1) != 0)) {
        ::close(fd);
        fd = -1;
    }
    return fd;
}

TEST(SecretServiceStoreOpen, TheSessionBusIsTheEnvironmentsElseTheUserBus) {
    TempDir withSocket, withFile, empty;
    const int fd = listenAt(withSocket.file("bus"));
    ASSERT_GE(fd, 0);
    withFile.write("bus", "");
    {
        ScopedEnv bus(kBusVariable, "unix:path=/somewhere/bus");
        ScopedEnv runtime("XDG_RUNTIME_DIR", withSocket.path().c_str());
        EXPECT_EQ(CSecretServiceCredentialStore::sessionBusAddress(), "unix:path=/somewhere/bus");
    }
    ScopedEnv bus(kBusVariable, nullptr);
    const struct {
        const char* runtime;
        std::string address;
    } cases[] = {
        {withSocket.path().c_str(), "unix:path=" + withSocket.file("bus")},
        {withFile.path().c_str(), ""},  // a plain file named bus is no bus
        {empty.path().c_str(), ""},
        {nullptr, ""},
    };
    for (const auto& c : cases) {
        ScopedEnv runtime("XDG_RUNTIME_DIR", c.runtime);
        EXPECT_EQ(CSecretServiceCredentialStore::sessionBusAddress(), c.address) << (c.runtime ? c.runtime : "unset");
    }
    // Neither: the store does not start one, it says there is none.
    ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    std::string why;
    EXPECT_FALSE(CSecretServiceCredentialStore::open({}, &why));
    EXPECT_EQ(why, "no session bus");
    ::close(fd);
}

} // namespace
