#include "FzClient/data/CDataPool.h"
#include "FzCore/base/CAutoLock.h"
#include "tests/support/DataPoolEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

using namespace GEngine;
using tillora::test::DataPoolEnv;

namespace {

// What a ranch-information reply does to the own animals: drop the list and
// build it again, every record written in the same locked batch.
void rebuildAnimals(CDataPool* pool, int round, const std::vector<uint32_t>& ids) {
    CAutoLock lock(&CDataPool::s_critSec);
    AnimalData& data = pool->getAnimalData(WHOSE_OWN_RANCH);
    data.clearActiveAniml();
    for (uint32_t id : ids) {
        auto a = std::make_unique<Animal>(nullptr);
        a->uID = id;
        a->nSize = round;
        a->uSick = round % 2;
        a->setAnimalFlag();
        data.addActiveAnimal(std::move(a));
    }
    pool->m_myUserInfo.uGold = static_cast<uint32_t>(round);
    pool->setParam(CDataPool::PARAM_PET_SIZE, round);
}

} // namespace

// A reply thread and the main thread both ask first: one pool, every time.
TEST(DataPoolThreads, FirstUseFromManyThreadsMakesOnePool) {
    DataPoolEnv env(false);
    for (int round = 0; round < 20; ++round) {
        std::atomic<bool> go{false};
        std::vector<CDataPool*> seen(6, nullptr);
        std::vector<std::thread> threads;
        for (size_t t = 0; t < seen.size(); ++t)
            threads.emplace_back([&, t] {
                while (!go.load()) std::this_thread::yield();
                seen[t] = CDataPool::getInsance();
            });
        go = true;
        for (std::thread& th : threads) th.join();
        for (CDataPool* p : seen) ASSERT_EQ(p, seen[0]) << "round " << round;
        ASSERT_EQ(CDataPool::peekInstance(), seen[0]);
        CDataPool::destroy();
        ASSERT_EQ(CDataPool::peekInstance(), nullptr);
    }
}

// The reply thread writes the animals, the user record and a parameter while the
// main thread reads them, both through the lock: every read sees one whole batch.
TEST(DataPoolThreads, ReplyThreadWritesWhileTheMainThreadReads) {
    DataPoolEnv env(false);
    CDataPool* pool = CDataPool::getInsance();
    std::atomic<bool> done{false};
    std::thread reply([&] {
        for (int round = 1; round <= 2000; ++round) rebuildAnimals(pool, round, {1, 2, 3, 4, 5});
        done = true;
    });
    int reads = 0, torn = 0;
    while (!done.load() || reads == 0) {
        CAutoLock lock(&CDataPool::s_critSec);
        AnimalData& data = pool->getCurRanchAnimalData();
        const int round = static_cast<int>(pool->getCurUserInfo().uGold);
        if (round == 0) continue;  // nothing written yet
        ++reads;
        if (data.getActiveAniamlSize() != 5) ++torn;
        if (pool->getParam(CDataPool::PARAM_PET_SIZE) != round) ++torn;
        if (data.getAnimalPopulation() != 5 * round) ++torn;
        const bool sick = round % 2;
        if ((data.hasThisAnimal(Animal::FLAG_SICK) != nullptr) != sick) ++torn;
        for (int i = 0; i < data.getActiveAniamlSize(); ++i)
            if (data.valueActiveAnimalByIndex(i)->nSize != round) ++torn;
    }
    reply.join();
    EXPECT_GT(reads, 0);
    EXPECT_EQ(torn, 0);
}

// A screen keeps an animal's id, not its record: after the lock is released a
// reply may rebuild the list, and the id is looked up again.
TEST(DataPoolThreads, HolderOfAnIdSurvivesARebuildOnTheReplyThread) {
    DataPoolEnv env(false);
    CDataPool* pool = CDataPool::getInsance();
    rebuildAnimals(pool, 1, {1, 2, 3});

    uint32_t held = 0;
    const Animal* before = nullptr;
    {
        CAutoLock lock(&CDataPool::s_critSec);
        before = pool->getAnimalData(WHOSE_OWN_RANCH).valueActiveAnimalById(3);
        ASSERT_NE(before, nullptr);
        held = before->uID;
    }
    std::mutex m;
    std::condition_variable cv;
    int asked = 0, doneRounds = 0;
    std::thread reply([&] {
        for (int round = 2; round <= 3; ++round) {
            {
                std::unique_lock<std::mutex> l(m);
                cv.wait(l, [&] { return asked >= round - 1; });
            }
            // Round 2 leaves the animal out (released), round 3 lists it again.
            rebuildAnimals(pool, round, round == 2 ? std::vector<uint32_t>{1, 2} : std::vector<uint32_t>{3, 1});
            std::lock_guard<std::mutex> l(m);
            doneRounds = round - 1;
            cv.notify_all();
        }
    });
    auto waitRound = [&](int n) {
        std::unique_lock<std::mutex> l(m);
        asked = n;
        cv.notify_all();
        cv.wait(l, [&] { return doneRounds >= n; });
    };

    waitRound(1);
    EXPECT_FALSE(pool->visitAnimal(WHOSE_OWN_RANCH, held, [](Animal&) { ADD_FAILURE() << "released"; }));
    waitRound(2);
    int size = -1;
    EXPECT_TRUE(pool->visitAnimal(WHOSE_OWN_RANCH, held, [&](Animal& a) { size = a.nSize; }));
    EXPECT_EQ(size, 3) << "the record of the latest reply";
    reply.join();

    // Reading through the old pointer now would touch a deleted record; the
    // rebuilt one is another object.
    CAutoLock lock(&CDataPool::s_critSec);
    Animal* now = pool->getAnimalData(WHOSE_OWN_RANCH).valueActiveAnimalById(held);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(pool->getAnimalData(WHOSE_OWN_RANCH).getActiveAniaml(), now) << "listed first this time";
    (void)before;
}
