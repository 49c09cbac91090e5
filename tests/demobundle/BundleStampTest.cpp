// The bundle's version the build stamps: it follows every resource byte, file
// name and size, and is written as the shipped plat.plist the platform centre
// and the first-run copy read.
#include "tools/demobundle/lib/BundleStamp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "FzCore/base/CPlistReader.h"
#include "FzCore/base/CPlistValue.h"
#include "tests/support/PlistUtil.h"
#include "tests/support/TempDir.h"

using tillora::test::TempDir;

namespace {

// Three files chosen for the changes made later: one with text, one in a subfolder and one that is
// empty.
void baseTree(const TempDir& dir) {
    dir.write("b/res/cfg.dat", "abc");
    dir.write("b/res/pic/1.png", "png");
    dir.write("b/res/empty.dat", "");
}

// Builds the base tree in a fresh folder, applies one change and returns the version of the
// result. Calls share nothing, so changes don't add up. It uses an expectation because a fatal
// assertion needs a function that returns void.
std::string versionAfter(const std::function<void(const TempDir&)>& change) {
    TempDir dir;
    baseTree(dir);
    change(dir);
    std::string error;
    const std::string v = demobundle::resourceVersion(dir.file("b/res"), &error);
    EXPECT_FALSE(v.empty()) << error;
    return v;
}

// The stamped plat.plist, a property list for plistutil too, with the version.
void readStamped(const TempDir& dir, const std::string& version, GEngine::CPlistValue& dict) {
    // Two independent readers have to accept the file: plistutil here, and the game's own reader
    // below.
    EXPECT_NE(tillora::test::plistutilCanonical(dir.file("b/plat.plist")), "") << "a property list";
    GEngine::CPlistReader reader;
    ASSERT_TRUE(reader.dictionaryWithContentsOfFile(dir.file("b/plat.plist"), dict));
    // A fatal failure leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // before they use the dictionary.
    ASSERT_NE(dict.objectForKey("version"), nullptr);
    EXPECT_EQ(dict.objectForKey("version")->text(), version);
    ASSERT_NE(dict.objectForKey("DefBoot"), nullptr);
}

} // namespace

TEST(BundleStamp, AnyChangedResourceGivesANewVersionAndNoChangeKeepsIt) {
    const std::string base = versionAfter([](const TempDir&) {});
    // rfind with start 0 can match at the front alone, which makes it a test for the prefix.
    ASSERT_EQ(base.rfind("demo-", 0), 0u) << base;
    // The prefix "demo-" has 5 characters and 16 follow, 21 in all.
    EXPECT_EQ(base.size(), 5u + 16u);
    EXPECT_EQ(versionAfter([](const TempDir&) {}), base) << "the same files in another folder";
    const struct {
        const char* name;
        std::function<void(const TempDir&)> change;
    } changes[] = {
        {"one byte", [](const TempDir& d) { d.write("b/res/cfg.dat", "abd"); }},
        {"a byte more", [](const TempDir& d) { d.write("b/res/cfg.dat", "abcd"); }},
        {"bytes moved between files", [](const TempDir& d) {
             // Joined together, the contents are the same before and after: "abc" + "" and "ab" +
             // "c". A version made from the bytes alone would miss this change.
             d.write("b/res/cfg.dat", "ab");
             d.write("b/res/empty.dat", "c");
         }},
        {"a file renamed", [](const TempDir& d) {
             // Contents and sizes stay the same, so the name has to count.
             std::filesystem::rename(d.file("b/res/pic/1.png"), d.file("b/res/pic/2.png"));
         }},
        {"a file moved to another folder", [](const TempDir& d) {
             // Here even the file's own name stays, so its path below the resource folder has to
             // count.
             std::filesystem::rename(d.file("b/res/pic/1.png"), d.file("b/res/1.png"));
         }},
        {"an empty file added", [](const TempDir& d) { d.write("b/res/new.dat", ""); }},
        {"a file removed", [](const TempDir& d) { std::filesystem::remove(d.file("b/res/empty.dat")); }},
    };
    // Starts with the base version, so the insert below fails both for a change that left the
    // version alone and for two changes that gave the same one.
    std::set<std::string> seen{base};
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        const std::string v = versionAfter(c.change);
        EXPECT_NE(v, base);
        EXPECT_TRUE(seen.insert(v).second) << "each change its own version";
    }
}

TEST(BundleStamp, ABundleWithoutAPlatformListGetsTheLeastWithTheVersion) {
    TempDir dir;
    baseTree(dir);
    // Not a property list, so there are no platforms to keep from it and the stamp has to write a
    // whole new file.
    dir.write("b/plat.plist", "an older stamp");
    std::string version, error;
    ASSERT_TRUE(demobundle::stampBundle(dir.file("b"), &version, &error)) << error;
    // The version is made from the res folder alone. The plat.plist lies beside that folder, so
    // writing it does not alter the version it carries.
    EXPECT_EQ(version, demobundle::resourceVersion(dir.file("b/res"), nullptr));
    // No temporary file may be left beside the list after a successful stamp.
    EXPECT_FALSE(std::filesystem::exists(dir.file("b/plat.plist.tmp")));

    GEngine::CPlistValue dict;
    ASSERT_NO_FATAL_FAILURE(readStamped(dir, version, dict));
    EXPECT_EQ(dict.objectForKey("DefBoot")->intValue(), 10001);
    ASSERT_NE(dict.objectForKey("BootItem"), nullptr);
    EXPECT_TRUE(dict.objectForKey("BootItem")->isArray());
    // An empty array, not a missing key: a reader finds a list with no platforms in it.
    EXPECT_EQ(dict.objectForKey("BootItem")->count(), 0u);
}

TEST(BundleStamp, ABundleWithoutResourcesIsNotStamped) {
    TempDir dir;
    // The bundle's folder exists but has no res folder, so reading the resources is the step that
    // fails.
    dir.write("b/packType.plist", "x");
    std::string version, error;
    EXPECT_FALSE(demobundle::stampBundle(dir.file("b"), &version, &error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    // A failed stamp must not leave a list behind that carries no valid version.
    EXPECT_FALSE(std::filesystem::exists(dir.file("b/plat.plist")));
}

TEST(BundleStamp, TheBundlesOwnPlatformListKeepsItsPlatformsAndGetsTheVersion) {
    TempDir dir;
    baseTree(dir);
    // The default here is 10002, unlike the 10001 written when there is no list, so the check
    // below can tell a kept value from a fresh one. The old version, 1, has to be replaced.
    dir.write("b/plat.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
              "  <key>version</key>\n  <string>1</string>\n  <key>DefBoot</key>\n  <integer>10002</integer>\n"
              "  <key>BootItem</key>\n  <array>\n"
              "    <dict><key>PlatName</key><string>游戏账号</string><key>PlatType</key><integer>10001</integer></dict>\n"
              "    <dict><key>PlatName</key><string>91平台</string><key>PlatType</key><integer>10002</integer></dict>\n"
              "  </array>\n</dict>\n</plist>\n");
    std::string version, error;
    ASSERT_TRUE(demobundle::stampBundle(dir.file("b"), &version, &error)) << error;
    // Stamped twice (a build that reran only the stamp): still one version.
    const std::string first = version;
    // This run reads the list the first one wrote, so it also shows that the stamp's own output
    // can be stamped again.
    ASSERT_TRUE(demobundle::stampBundle(dir.file("b"), &version, &error)) << error;
    EXPECT_EQ(version, first);

    GEngine::CPlistValue dict;
    ASSERT_NO_FATAL_FAILURE(readStamped(dir, version, dict));
    EXPECT_EQ(dict.objectForKey("DefBoot")->intValue(), 10002);
    ASSERT_NE(dict.objectForKey("BootItem"), nullptr);
    // Both platforms are still there after two stamps: neither dropped nor listed twice.
    ASSERT_EQ(dict.objectForKey("BootItem")->count(), 2u);
}
