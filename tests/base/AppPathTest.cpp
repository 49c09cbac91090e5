/*
 * Checks how the run and save paths are chosen between the bundle and a writable folder, by the
 * PackType value in the bundle's packType.plist. Environment variables point both folders at
 * temporary directories. The choice is cached, so a test that changes the plist or the environment
 * resets the caches before it asks again. The AppPathDefaults tests unset the variables to reach
 * the fallbacks, or call the choosing function directly.
 */
#include "FzCore/base/AppPath.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

using namespace GEngine;
using tillora::test::ScopedEnv;

namespace {

std::string packTypePlist(const std::string& dictBody) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + dictBody +
           "\n</dict>\n</plist>\n";
}

// A temporary bundle and save folder, with the path caches reset around each test.
class AppPathTest : public ::testing::Test {
protected:
    AppPathTest() : m_bundleEnv("TILLORA_BUNDLE", m_bundle.path().c_str()), m_saveEnv("TILLORA_SAVE", m_save.path().c_str()) {
        resetAppPathsForTest();
    }
    // This body runs before the members are destroyed, so no cached path to a deleted temporary
    // folder is left for the next test.
    ~AppPathTest() override { resetAppPathsForTest(); }

    // The folders are declared before the variables because members are built in this order and
    // the variables' initialisers read the folders' paths.
    tillora::test::TempDir m_bundle, m_save;
    ScopedEnv m_bundleEnv, m_saveEnv;
};

} // namespace

TEST_F(AppPathTest, NoPlistMeansTheWritableFolder) {
    EXPECT_EQ(getRunPath(), m_save.path());
    EXPECT_EQ(getSavePath(), m_save.path());
}

TEST_F(AppPathTest, PackTypeChoosesTheFolder) {
    // 102 chooses the writable folder as an integer or as a string, and 102.5 goes the same way;
    // 0, 101 and a missing key choose the bundle.
    struct Case {
        const char* body;
        bool bundle;
    } cases[] = {
        {"<key>PackType</key><integer>101</integer>", true},
        {"<key>Other</key><integer>102</integer>", true}, // no key counts as 0
        {"", true},
        {"<key>PackType</key><integer>102</integer>", false},
        {"<key>PackType</key><string>102</string>", false},
        {"<key>PackType</key><real>102.5</real>", false},
        {"<key>PackType</key><integer>0</integer>", true},
    };
    for (const Case& c : cases) {
        m_bundle.write("packType.plist", packTypePlist(c.body));
        resetAppPathsForTest();
        const std::string& expected = c.bundle ? m_bundle.path() : m_save.path();
        EXPECT_EQ(getRunPath(), expected) << c.body;
        EXPECT_EQ(getSavePath(), expected) << c.body;
    }
}

TEST_F(AppPathTest, DamagedPlistOrNonDictionaryMeansTheWritableFolder) {
    // The third text starts with a zero byte, so its length of 9 is given; built from the bare
    // literal it would be empty.
    for (const std::string& text : {std::string("<plist><dict><key>PackType</key>"),
                                    std::string("<plist><array><integer>101</integer></array></plist>"),
                                    std::string("\x00\x01garbage", 9)}) {
        m_bundle.write("packType.plist", text);
        resetAppPathsForTest();
        EXPECT_EQ(getRunPath(), m_save.path());
    }
}

TEST_F(AppPathTest, SecondCallReturnsTheCachedFolder) {
    m_bundle.write("packType.plist", packTypePlist("<key>PackType</key><integer>101</integer>"));
    const std::string& first = getRunPath();
    EXPECT_EQ(first, m_bundle.path());
    EXPECT_EQ(getSavePath(), m_bundle.path());
    m_bundle.write("packType.plist", packTypePlist("<key>PackType</key><integer>102</integer>"));
    EXPECT_EQ(&getRunPath(), &first) << "the same cached string";
    EXPECT_EQ(getRunPath(), m_bundle.path());
    EXPECT_EQ(getSavePath(), m_bundle.path());
    resetAppPathsForTest();
    EXPECT_EQ(getRunPath(), m_save.path()) << "a reset computes again";
    // A reset therefore may not overwrite the old string in place: callers may still hold
    // references to it.
    EXPECT_EQ(first, m_bundle.path()) << "earlier references stay valid";
}

TEST_F(AppPathTest, TrailingSlashesAreDropped) {
    ScopedEnv save("TILLORA_SAVE", (m_save.path() + "//").c_str());
    resetAppPathsForTest();
    EXPECT_EQ(getSavePath(), m_save.path());
}

TEST(AppPathDefaults, BundleIsResBesideTheExecutable) {
    ScopedEnv bundle("TILLORA_BUNDLE", nullptr);
    char buf[4096];
    // readlink adds no terminating zero, so the string below is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    ASSERT_GT(n, 0);
    std::string exe(buf, static_cast<size_t>(n));
    EXPECT_EQ(getBundlePath(), exe.substr(0, exe.rfind('/')) + "/res");
}

TEST(AppPathDefaults, WritableFolderFollowsXdg) {
    ScopedEnv save("TILLORA_SAVE", nullptr);
    {
        // The caches path is read in each block without a reset, so it has to follow the
        // environment at every call.
        ScopedEnv xdg("XDG_DATA_HOME", "/data/home/");
        EXPECT_EQ(getCachesPath(), "/data/home/tillora");
    }
    {
        // The XDG rules accept absolute paths only, so a relative one falls back to the home
        // folder.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(getCachesPath(), "/home/player/.local/share/tillora");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        // A home of "/" must not lead to a doubled slash in the result.
        ScopedEnv home("HOME", "/");
        EXPECT_EQ(getCachesPath(), "/.local/share/tillora");
    }
}

TEST(AppPathDefaults, ChooseBetweenGivenFolders) {
    tillora::test::TempDir bundle;
    EXPECT_EQ(chooseAppFolder(bundle.path(), "/caches"), "/caches");
    bundle.write("packType.plist", packTypePlist("<key>PackType</key><integer>3</integer>"));
    EXPECT_EQ(chooseAppFolder(bundle.path(), "/caches"), bundle.path());
    EXPECT_EQ(chooseAppFolder("", "/caches"), "/caches");
}
