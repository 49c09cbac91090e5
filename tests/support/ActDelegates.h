/*
 * Lets a test follow callbacks that are made on another thread. A test makes a CallLog, gives it
 * to a delegate by shared pointer and hands the delegate to a request; the callbacks then write
 * into the log and the delegate's destructor marks the end. Because the test and the delegate both
 * hold the log, either may go first. One log can serve several delegates, but their lines and ends
 * are then mixed.
 */
#pragma once
#include "FzClient/protocol/GoodsActionDelegate.h"
#include "FzClient/protocol/RanchActDelegate.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tillora::test {

// What an act's delegate heard, one line per callback ("didCureAnimal 0 3 7"),
// shared between the worker that calls it and the test thread. The delegate's
// end (the request deleting it) is recorded too, so a test can wait for it.
class CallLog {
public:
    // Lines stand in the order in which the calls got the mutex, which for a single worker is the
    // order of its callbacks.
    void add(const std::string& line);
    std::vector<std::string> calls();
    // The lines joined by "|".
    std::string joined();
    // Called by the delegates' destructors, not by tests; it wakes waitEnded.
    void ended();
    // With one delegate to a log this is 0 while the act runs and 1 once the delegate is gone.
    int endCount();
    // Until a delegate of this log has been deleted.
    bool waitEnded(std::chrono::milliseconds limit = std::chrono::seconds(30));
    // The change masks of the frame stack when didUpdata came (-1 before).
    int ownMaskAtEnd();
    int visitedMaskAtEnd();
    // didUpdata calls this before it logs its line; the other callbacks leave the masks alone.
    void masks(int own, int visited);

private:
    // Guards the lines, the end count and the masks. It is not recursive, so a method that holds
    // it must not call another one that locks it.
    std::mutex m_mutex;
    // Signalled only by ended; a new line does not wake a waiting test.
    std::condition_variable m_cv;
    std::vector<std::string> m_calls;
    // Never reset, so a log used for a second act would look ended from the start. Use a fresh log
    // for each act.
    int m_ended = 0;
    // The -1 keeps "no didUpdata came" apart from a mask of 0.
    int m_own = -1;
    int m_visited = -1;
};

// Logs every callback of a ranch act, with its arguments in order.
class LoggingActDelegate : public GEngine::RanchActDelegate {
public:
    // The pointer must not be null: the callbacks and the destructor use it unchecked.
    explicit LoggingActDelegate(std::shared_ptr<CallLog> log) : m_log(std::move(log)) {}
    ~LoggingActDelegate() override;

    // With override the build fails if the base changes a signature; without it the method would
    // silently stop hearing the callback.
    void didEvolveAnimal(GEngine::e_whose_ranch, unsigned int, unsigned int, unsigned int) override;
    void didCureAnimal(GEngine::e_whose_ranch, unsigned int, unsigned int) override;
    void didClearTrack(GEngine::e_whose_ranch, unsigned int) override;
    void didDropMyAnimal(unsigned int, unsigned int, unsigned int, unsigned int) override;
    void didHarvestMyAniml(unsigned int, std::string&) override;
    void didBearAnimal(unsigned int) override;
    void didStealFriend(unsigned int, unsigned int, std::string&, unsigned int, unsigned int, unsigned int,
                        unsigned int) override;
    void didFridAnimalIll(unsigned int) override;
    void didOestrus(unsigned int) override;
    void didExpend(unsigned int, unsigned int, unsigned int, std::string&) override;
    void didCompound(const char*) override;
    void didGetTask(unsigned int, unsigned int) override;
    void didResignTask(unsigned int) override;
    void didDeletePrv(const char*, int, bool) override;
    void didBreedObj(unsigned int, unsigned int, unsigned int, unsigned int, bool, std::string&) override;
    void didSysBreedObj(unsigned int, unsigned int, bool, std::string&) override;
    void didAddConfirmFriend(unsigned int, unsigned int) override;
    void didAddFriend(unsigned int, unsigned int, unsigned int) override;
    void didDeleteFriend(unsigned int) override;
    void didGetRank() override;
    void didUpdata() override;
    void didGetConfirmFriend() override;
    void didDeleteConfirmFriend() override;
    void didGetGeniusList(std::string&) override;
    void didBailSelf() override;
    void didBailFriend() override;
    void didGetRandomFriendInfo() override;
    void didGetMatchInfo() override;
    void didGetMedalInfo() override;
    void didApplyMatch() override;
    void didGetGraphGraphTask() override;
    void didGetGraphTaskGift(unsigned int, unsigned int, std::string&) override;
    void didLotteryBeginObj(unsigned int, std::string, unsigned int) override;
    void didGetLotteryInfo() override;
    void didInitMyFarm() override;
    void didFinishGuide() override;

private:
    // Shared, so that the test can still read the log after the request has deleted this delegate.
    std::shared_ptr<CallLog> m_log;
};

// Logs every callback of an item action.
class LoggingGoodsDelegate : public GEngine::GoodsActionDelegate {
public:
    // None of the callbacks below sets the masks, so in the log of an item action both stay -1.
    explicit LoggingGoodsDelegate(std::shared_ptr<CallLog> log) : m_log(std::move(log)) {}
    ~LoggingGoodsDelegate() override;

    void didPurchaseObj(unsigned int, unsigned int, unsigned int) override;
    void didSaleAllObj(unsigned int, unsigned int) override;
    void didSaleObj(unsigned int, unsigned int, unsigned int, GEngine::e_package_act) override;
    void didGiftObj(GEngine::e_package_act, unsigned int, unsigned int) override;
    void didUseDrawBox(unsigned int, unsigned int, const char*) override;
    void didHatchAnimal(const char*, int, int) override;
    void didAddBaseFeed(GEngine::e_whose_ranch, unsigned int, unsigned int) override;
    void didAddSpecialFeed(int, int, GEngine::e_whose_ranch, unsigned int) override;
    void didAddPetSpecialFeed(unsigned int, unsigned int, std::string&) override;
    void didSetWeatherObj() override;
    void didCubeWeather() override;
    void didThrowTrack() override;
    void didDayGift(unsigned int, unsigned int, unsigned int, std::string&) override;
    void didGreenerGift(unsigned int, unsigned int, std::string&) override;
    void didGetTaskGift(unsigned int, unsigned int, unsigned int, unsigned int, unsigned int, std::string&) override;
    void didUserProperty(unsigned int, int, GEngine::e_package_act) override;
    void didChangeSex(unsigned int, unsigned int) override;
    void didLigation(unsigned int, unsigned int) override;
    void didReBear(unsigned int, unsigned int) override;
    void didGoldExchange(const char*) override;

private:
    std::shared_ptr<CallLog> m_log;
};

} // namespace tillora::test
