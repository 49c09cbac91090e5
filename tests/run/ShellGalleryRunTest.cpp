// tillora --shell-gallery and --script, the executable as a developer runs it:
// headless with a PNG of the last frame, a script that types, taps, scrolls and
// writes its files, and a failing script that names its line. No settings file
// is needed (the save folder is an empty temporary one).
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "Platform/shellkit/SKImage.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TempDir.h"

namespace tillora::test {
namespace {

struct Outcome {
    int status = -1;
    std::string output;
};

Outcome runTillora(const std::vector<std::string>& args, TempDir& dir) {
    std::vector<std::string> argv{std::string(TILLORA_BUILD_DIR) + "/tillora"};
    argv.insert(argv.end(), args.begin(), args.end());
    ServerProcess process;
    Outcome run;
    const std::string log = dir.file("tillora.log");
    // An empty save folder: the gallery must not need the game's settings.
    const std::vector<std::string> env{"XDG_DATA_HOME=" + dir.file("data"), "TILLORA_SETTINGS=" + dir.file("none.ini"),
                                       "DISPLAY="};
    if (!process.start(argv, log, env) || !process.wait(std::chrono::seconds(60), run.status)) return run;
    run.output = readFile(log);
    return run;
}

TEST(ShellGalleryRun, HeadlessWritesThePictureOfItsLastFrame) {
    TempDir dir;
    const Outcome run = runTillora({"--shell-gallery", "--headless", "--frames", "20", "--shot", dir.file("shots")}, dir);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("shell gallery, 20 frames"), std::string::npos) << run.output;
    const auto picture = GEngine::SKImage::fromPng(dir.file("shots/frame-00020.png"));
    ASSERT_NE(picture, nullptr) << run.output;
    EXPECT_EQ(picture->width(), 480);
    EXPECT_EQ(picture->height(), 320);
}

TEST(ShellGalleryRun, AScriptPlaysTheGalleryAndWritesItsFiles) {
    TempDir dir;
    const std::string script = dir.write("play.txt", R"(frames 2
tap-tag 101
type 牧场主
tap 登录
expect 欢迎，牧场主
tap 确定
tap 表格
frames 30
wheel 第2行 -3
expect offset=120
dump out/views.txt
shot out/table.png
)");
    const Outcome run = runTillora({"--script", script, "--shot", dir.file("files")}, dir);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string views = readFile(dir.file("files/out/views.txt"));
    EXPECT_NE(views.find("SKTableView"), std::string::npos) << views;
    EXPECT_NE(views.find("offset=120"), std::string::npos) << views;
    EXPECT_NE(GEngine::SKImage::fromPng(dir.file("files/out/table.png")), nullptr);
}

TEST(ShellGalleryRun, AFailingScriptEndsWithItsLineAndStatusOne) {
    TempDir dir;
    const std::string script = dir.write("bad.txt", "frames 1\n\ntap 不存在的按钮\n");
    const Outcome run = runTillora({"--script", script}, dir);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("bad.txt:3: no shown view with the text \"不存在的按钮\""), std::string::npos) << run.output;
}

} // namespace
} // namespace tillora::test
