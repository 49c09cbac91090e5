/*
 * Races eight threads on the first run-path and save-path lookups after a reset, five times over.
 * Each thread stores the addresses it was given in its own slots, and after the joins the main
 * thread compares them, so a second copy with equal text would still fail.
 */
#include "FzCore/base/AppPath.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using namespace GEngine;

// Many threads asking at once all get the one cached string, computed once.
TEST(AppPathThreads, FirstLookupsRaceSafely) {
    tillora::test::TempDir bundle, save;
    bundle.write("packType.plist",
                 "<plist><dict><key>PackType</key><integer>101</integer></dict></plist>");
    setenv("TILLORA_BUNDLE", bundle.path().c_str(), 1);
    setenv("TILLORA_SAVE", save.path().c_str(), 1);
    for (int round = 0; round < 5; ++round) {
        resetAppPathsForTest();
        constexpr int kThreads = 8;
        std::vector<const std::string*> run(kThreads), saved(kThreads);
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i)
            threads.emplace_back([&, i] {
                run[i] = &getRunPath();
                saved[i] = &getSavePath();
            });
        for (std::thread& t : threads) t.join();
        for (int i = 0; i < kThreads; ++i) {
            EXPECT_EQ(run[i], run[0]);
            EXPECT_EQ(saved[i], saved[0]);
            EXPECT_EQ(*run[i], bundle.path());
            // With the plist written above, the save lookup gives the bundle directory although
            // TILLORA_SAVE names another.
            EXPECT_EQ(*saved[i], bundle.path());
        }
    }
    unsetenv("TILLORA_BUNDLE");
    unsetenv("TILLORA_SAVE");
    resetAppPathsForTest();
}
