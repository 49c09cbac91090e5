#include "FzClient/http/CAddrMgr.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <string>
#include <thread>
#include <vector>

using namespace GEngine;

namespace {

std::string dotted(const in_addr& a) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &a, text, sizeof text);
    return text;
}

// Each case starts from an empty cache.
class CAddrMgrTest : public ::testing::Test {
protected:
    void SetUp() override { CAddrMgr::destroyInstance(); }
    void TearDown() override { CAddrMgr::destroyInstance(); }
};

} // namespace

TEST_F(CAddrMgrTest, ResolvesLocalhostOnceAndCachesIt) {
    CAddrMgr* mgr = CAddrMgr::getInstance();
    in_addr a{};
    EXPECT_FALSE(mgr->searchAddr("localhost", a));
    ASSERT_EQ(mgr->getHostByName("localhost", a), 0);
    EXPECT_EQ(dotted(a), "127.0.0.1");
    in_addr cached{};
    EXPECT_TRUE(mgr->searchAddr("localhost", cached));
    EXPECT_EQ(cached.s_addr, a.s_addr);
    EXPECT_EQ(mgr->cacheSize(), 1u);
    // Answered from the cache: still one entry.
    ASSERT_EQ(mgr->getHostByName("localhost", a), 0);
    EXPECT_EQ(mgr->cacheSize(), 1u);
}

TEST_F(CAddrMgrTest, DottedQuadsAreConvertedWithoutTheCache) {
    CAddrMgr* mgr = CAddrMgr::getInstance();
    for (const char* text : {"10.0.0.5", "127.0.0.1", "0.0.0.0"}) {
        in_addr a{};
        ASSERT_EQ(mgr->getHostByName(text, a), 0) << text;
        EXPECT_EQ(dotted(a), text);
    }
    in_addr a{};
    EXPECT_FALSE(mgr->searchAddr("10.0.0.5", a));
    EXPECT_EQ(mgr->cacheSize(), 0u);
}

TEST_F(CAddrMgrTest, AFailedLookupLeavesTheCacheUnchanged) {
    CAddrMgr* mgr = CAddrMgr::getInstance();
    in_addr a{};
    // ".invalid" never resolves (RFC 6761).
    EXPECT_EQ(mgr->getHostByName("no-such-host.invalid", a), CAddrMgr::ADDR_NOT_RESOLVED);
    EXPECT_FALSE(mgr->searchAddr("no-such-host.invalid", a));
    EXPECT_EQ(mgr->cacheSize(), 0u);
    EXPECT_EQ(mgr->getHostByName("no-such-host.invalid", a), CAddrMgr::ADDR_NOT_RESOLVED);
}

TEST_F(CAddrMgrTest, ConcurrentLookupsAgree) {
    std::vector<std::thread> threads;
    std::vector<uint32_t> results(8, 0);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t, &results] {
            in_addr a{};
            for (int i = 0; i < 50; ++i)
                if (CAddrMgr::getInstance()->getHostByName("localhost", a) == 0) results[t] = a.s_addr;
        });
    for (auto& th : threads) th.join();
    for (uint32_t r : results) EXPECT_EQ(r, htonl(INADDR_LOOPBACK));
    EXPECT_EQ(CAddrMgr::getInstance()->cacheSize(), 1u);
}

TEST_F(CAddrMgrTest, DestroyingTheInstanceEmptiesTheCache) {
    in_addr a{};
    ASSERT_EQ(CAddrMgr::getInstance()->getHostByName("localhost", a), 0);
    CAddrMgr::destroyInstance();
    EXPECT_EQ(CAddrMgr::getInstance()->cacheSize(), 0u);
}
