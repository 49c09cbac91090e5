// The tour of the shell's own screens through the run command, headless and
// scripted: one login at the real login screen, then every native screen a
// code of the game opens, opened from the running game, every button and row of
// it pressed, and back to the game by the screen's way back, the ranch drawn
// again. A button or row no row of tests/run/shelltour names fails the tour,
// as do a missing picture or text in the log, Latin letters in an alert and an
// alert or waiting box left up.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "tests/run/ShippedPlatform.h"
#include "tests/run/shelltour/ShellTourRows.h"
#include "tests/support/DemoRun.h"
#include "tests/support/ShellTour.h"

namespace tillora::test {
namespace {

std::vector<ShellTourScreen> ownAccountTour() {
    std::vector<ShellTourScreen> screens;
    for (auto family : {loginTourScreens, settingsTourScreens, messageTourScreens, payTourScreens, webTourScreens,
                        leavingTourScreens}) {
        const std::vector<ShellTourScreen> rows = family();
        screens.insert(screens.end(), rows.begin(), rows.end());
    }
    return screens;
}

// Distinct colours of a picture, a few thousand pixels apart at most: a drawn
// ranch has many, a blank or cleared frame one or two.
size_t colours(const Picture& p) {
    std::set<uint32_t> seen;
    for (size_t i = 0; i + 3 < p.rgba.size(); i += 4 * 7)
        seen.insert(static_cast<uint32_t>(p.rgba[i] << 16 | p.rgba[i + 1] << 8 | p.rgba[i + 2]));
    return seen.size();
}

std::vector<std::string> linesWith(const std::string& log, const std::string& text) {
    std::vector<std::string> found;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find(text) != std::string::npos) found.push_back(line);
    return found;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
}

// A failed tour's script, dumps, shots and logs, kept where the test artifacts go.
std::string kept(const DemoRun& run, const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path to = fs::path(artifactDir()) / name;
    std::error_code ec;
    fs::remove_all(to, ec);
    fs::create_directories(to, ec);
    fs::copy(run.shots(), to / "shots", fs::copy_options::recursive, ec);
    for (const char* file : {"tour.txt", "run.log", "devserver.log"}) fs::copy_file(fs::path(run.save()) / file, to / file, ec);
    return to.string();
}

// Plays the tour of the screens on the run (started with the options) and
// checks what it met; the run's kept files go under the name when it fails.
void tour(DemoRun& run, const std::vector<ShellTourScreen>& screens, const std::string& name,
          const std::vector<std::string>& options = {}, const std::vector<DemoRun::Edit>& edits = {}) {
    const ShellTourPlan plan = ShellTour::plan(screens, "await \"登录\"\n", "frames 30\n");
    const std::string script = run.writeFile("tour.txt", plan.script);
    std::vector<std::string> argv = {"--shell-script", script, "--shot", run.shots()};
    argv.insert(argv.end(), options.begin(), options.end());
    int status = -1;
    ASSERT_TRUE(run.start(argv, {}, edits));
    ASSERT_TRUE(run.wait(std::chrono::minutes(6), status)) << run.output() << "\nkept in " << kept(run, name);
    ASSERT_EQ(status, 0) << run.output() << "\nkept in " << kept(run, name);

    // Every control each screen showed has a row.
    for (const ShellTourScreen& s : screens) {
        const std::string dump = readFile(run.shots() + "/" + s.name + ".txt");
        ASSERT_FALSE(dump.empty()) << s.name << " was not dumped";
        EXPECT_FALSE(ShellTour::controls(dump, s.root).empty()) << s.name << " shows no control:\n" << dump;
        EXPECT_TRUE(ShellTour::untoured(s, dump).empty())
            << s.name << ": no row for" << joined(ShellTour::untoured(s, dump));
    }

    // No alert the tour met spoke Latin letters; the ranch drew after each way back.
    int shots = 0;
    std::map<std::string, std::string> dumps;
    for (const auto& entry : std::filesystem::directory_iterator(run.shots())) {
        const std::string path = entry.path().string();
        if (entry.path().extension() == ".txt") {
            dumps[entry.path().filename().string()] = readFile(path);
            EXPECT_TRUE(ShellTour::latinInAlerts(readFile(path)).empty())
                << path << joined(ShellTour::latinInAlerts(readFile(path)));
        } else if (entry.path().extension() == ".png") {
            Picture ranch;
            ASSERT_TRUE(ranch.load(path)) << path;
            EXPECT_GT(colours(ranch), 200u) << path << " does not show the ranch";
            ++shots;
        }
    }
    EXPECT_GE(shots, 2);
    // Every button of every alert it met was pressed somewhere on the tour.
    const std::vector<std::string> unanswered = ShellTour::unansweredAlerts(screens, plan.answers, dumps);
    EXPECT_TRUE(unanswered.empty()) << joined(unanswered);

    // Nothing was missing, in the client or the shell.
    EXPECT_TRUE(linesWith(run.output(), "no picture").empty()) << joined(linesWith(run.output(), "no picture"));
    EXPECT_TRUE(linesWith(run.output(), "no text").empty()) << joined(linesWith(run.output(), "no text"));

    // The requests the rows name reached the server.
    const std::vector<int> acts = answeredActs(run.serverLog());
    for (const ShellTourScreen& s : screens)
        for (const ShellTourTap& t : s.taps)
            if (t.act) {
                EXPECT_NE(std::find(acts.begin(), acts.end(), t.act), acts.end())
                    << s.name << ": " << t.control << " sends " << t.act;
            }
    if (::testing::Test::HasFailure()) std::cout << "kept in " << kept(run, name) << "\n";
}

TEST(ShellTourRun, EveryNativeScreenOfTheOwnAccountBuildAndEachOfItsButtons) {
    DemoRun run;
    tour(run, ownAccountTour(), "shell-tour-own-account", {}, {updateFileFailsTwice()});
    // The update's file failed on the two tries the rows answer, then came whole on the retry.
    const std::vector<std::string> fetched = linesWith(run.serverLog(), "path=/update/season/spring.txt ");
    ASSERT_EQ(fetched.size(), 3u) << joined(fetched);
    EXPECT_NE(fetched[0].find("status=500"), std::string::npos) << fetched[0];
    EXPECT_NE(fetched[1].find("status=500"), std::string::npos) << fetched[1];
    EXPECT_NE(fetched[2].find("status=20"), std::string::npos) << fetched[2];  // whole, or the rest of it
}

// The App Store build with the tier list: its login screen, the tiers and the
// bean form; the other screens are those of the own-account build.
TEST(ShellTourRun, TheTopUpScreensOfTheAppStoreBuild) {
    DemoRun run;
    shipPlatType(run, 10005);
    std::vector<ShellTourScreen> screens = shippedLoginTourScreens();
    const std::vector<ShellTourScreen> pay = appStorePayTourScreens();
    screens.insert(screens.end(), pay.begin(), pay.end());
    tour(run, screens, "shell-tour-app-store", {"--appstore-tiers"});
}

// The store platform's build: its login through the kit, the settings menu
// with the account centre, the bean form on both codes.
TEST(ShellTourRun, TheScreensOfTheStorePlatformsBuild) {
    DemoRun run;
    shipPlatType(run, 10002);
    std::vector<ShellTourScreen> screens;
    for (auto family : {storePlatformLoginTourScreens, storePlatformSettingsTourScreens, storePlatformPayTourScreens}) {
        const std::vector<ShellTourScreen> rows = family();
        screens.insert(screens.end(), rows.begin(), rows.end());
    }
    tour(run, screens, "shell-tour-store-platform");
}

// The binding screen, on the two builds whose platform logins it ties to a
// game account: each road logs in with the scenario's account no game account
// is tied to, and ends with a new account whose ranch the next login enters.
TEST(ShellTourRun, TheBindingScreenOfTheMicroblogsBuild) {
    DemoRun run;
    shipPlatType(run, 10003);
    tour(run, microblogBindTourScreens(), "shell-tour-bind-microblog");
}

TEST(ShellTourRun, TheBindingScreenOfTheStorePlatformsBuild) {
    DemoRun run;
    shipPlatType(run, 10002);
    tour(run, storePlatformBindTourScreens(), "shell-tour-bind-store-platform");
}

} // namespace
} // namespace tillora::test
