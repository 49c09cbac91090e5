// Pictures are asked for on the frame thread and on the HTTP workers that build
// views: notes from many threads at once each log an id once.
#include "FzCore/base/CMissingAssets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace GEngine;

TEST(MissingAssetsThreads, NotesFromManyThreadsKeepEveryIdOnce) {
    CMissingAssets::clear();
    constexpr int kThreads = 8;
    constexpr int kIds = 200;
    testing::internal::CaptureStderr();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int id = 0; id < kIds; ++id) {
                CMissingAssets::notePicture(id);
                CMissingAssets::noteText(id + t);
                if (id % 50 == 0) (void)CMissingAssets::pictures();
            }
        });
    for (std::thread& t : threads) t.join();
    const std::string log = testing::internal::GetCapturedStderr();
    std::set<int> pictures, texts;
    for (int id = 0; id < kIds; ++id) pictures.insert(id);
    for (int id = 0; id < kIds + kThreads - 1; ++id) texts.insert(id);
    EXPECT_EQ(CMissingAssets::pictures(), pictures);
    EXPECT_EQ(CMissingAssets::texts(), texts);
    size_t lines = 0;
    for (char c : log) lines += c == '\n';
    EXPECT_EQ(lines, pictures.size() + texts.size()) << "one line an id";
    CMissingAssets::clear();
}
