// The run command no longer copies the bundle: the client copies it into the
// save folder at its first login, and again once a rebuild has stamped a new
// version on it. A build tree of its own holds the real client and server and
// a copy of this build's bundle, which the test "rebuilds".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/DemoRun.h"

namespace tillora::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCopied = "tillora: resources copied into the save folder";

// One headless run of a few frames; its output.
std::string runOnce(DemoRun& run) {
    if (!run.start({"--headless", "--frames", "30", "--shot", run.shots()})) return "the run did not start";
    int status = -1;
    if (!run.wait(std::chrono::minutes(2), status)) return "the run did not end\n" + run.output();
    if (status != 0) return "the run ended with " + std::to_string(status) + "\n" + run.output();
    return run.output();
}

bool sameFile(const std::string& a, const std::string& b) { return readFile(a) == readFile(b) && fs::exists(a); }

} // namespace

TEST(BundleCopyRun, TheFirstLoginCopiesTheBundleAndARebuiltBundleReachesTheSaveFolder) {
    TempDir build;
    const std::string real = TILLORA_BUILD_DIR;
    fs::create_symlink(real + "/tillora", build.file("tillora"));
    fs::create_symlink(real + "/devserver", build.file("devserver"));
    fs::copy(real + "/bundle", build.file("bundle"), fs::copy_options::recursive);
    const std::string bundle = build.file("bundle");

    DemoRun run;
    run.setBuild(build.path());
    const std::string save = run.save();

    // The first run: nothing in the save folder until the login copies it.
    std::string out = runOnce(run);
    EXPECT_NE(out.find(kCopied), std::string::npos) << out;
    EXPECT_NE(out.find("tillora: 30 frames"), std::string::npos) << out;
    EXPECT_TRUE(sameFile(save + "/res/cfg.dat", bundle + "/res/cfg.dat"));
    EXPECT_TRUE(sameFile(save + "/res/font.dat", bundle + "/res/font.dat"));
    EXPECT_TRUE(fs::exists(save + "/flag.dat"));
    EXPECT_FALSE(fs::exists(save + "/res.partial"));
    EXPECT_FALSE(fs::exists(save + "/packType.plist")) << "the bundle's own files stay in the bundle";
    const std::string firstVersion = readFile(save + "/res.version");
    EXPECT_EQ(firstVersion.rfind("demo-", 0), 0u) << firstVersion;
    EXPECT_NE(readFile(bundle + "/plat.plist").find(firstVersion), std::string::npos);

    // The same bundle again: no copy.
    out = runOnce(run);
    EXPECT_EQ(out.find(kCopied), std::string::npos) << out;

    // A rebuild with one more resource, stamped as the build stamps it.
    build.write("bundle/res/rebuilt.txt", "a resource of the new build");
    const std::string stamp = real + "/demobundle --stamp '" + bundle + "' > /dev/null";
    ASSERT_EQ(std::system(stamp.c_str()), 0);
    out = runOnce(run);
    EXPECT_NE(out.find(kCopied), std::string::npos) << out;
    EXPECT_EQ(readFile(save + "/res/rebuilt.txt"), "a resource of the new build");
    EXPECT_NE(readFile(save + "/res.version"), firstVersion);
    EXPECT_NE(readFile(bundle + "/plat.plist").find(readFile(save + "/res.version")), std::string::npos);
}

} // namespace tillora::test
