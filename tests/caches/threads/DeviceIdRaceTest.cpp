#include "Platform/services/CDeviceInfo.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace GEngine;
using tillora::test::readFile;
using tillora::test::TempDir;

// Callers that ask at the same moment in a fresh save folder all get the one id
// that ends up in the file.
TEST(CDeviceInfoRace, CallersAtOnceAgreeOnOneId) {
    for (int round = 0; round < 20; ++round) {
        TempDir save;
        // Every other round starts from a file that holds no id.
        if (round % 2) save.write(CDeviceInfo::kFileName, "damaged");
        std::vector<std::string> ids(8);
        std::vector<std::thread> threads;
        for (auto& id : ids) threads.emplace_back([&save, &id] { id = CDeviceInfo::deviceId(save.path()); });
        for (auto& t : threads) t.join();
        const std::string stored = readFile(save.file(CDeviceInfo::kFileName));
        ASSERT_TRUE(CDeviceInfo::isDeviceId(ids[0]));
        EXPECT_EQ(stored, ids[0] + "\n");
        for (const auto& id : ids) EXPECT_EQ(id, ids[0]);
    }
}
