/*
 * Turns the callbacks of a ranch act or an item action into lines of text, so that a test can
 * compare what happened as plain strings. The two delegates format a callback's name and arguments
 * with line and hand the result to the CallLog they share with the test; their destructors then
 * count the end. CallLog guards its state with one mutex, because the callbacks arrive on a worker
 * while the test thread waits or reads. A test should wait for the end before it reads the lines,
 * or more of them may still be to come.
 */
#include "tests/support/ActDelegates.h"

#include "FzClient/NavigateAction.h"

#include <sstream>

using namespace GEngine;

namespace tillora::test {
namespace {

// One line: the name, then each argument after a blank.
template <class... A> std::string line(const char* name, const A&... args) {
    // No boolalpha is set, so a bool goes out as 1 or 0: didDeletePrv with ab, 2 and true gives
    // "didDeletePrv ab 2 1". Strings are neither quoted nor escaped, so an empty one leaves just
    // its blank.
    std::ostringstream out;
    out << name;
    ((out << ' ' << args), ...);
    return out.str();
}

// A null char pointer must not be streamed, so it becomes the text "(null)". A callback that
// really passes that text logs the same line.
std::string textOf(const char* text) { return text ? text : "(null)"; }

} // namespace

void CallLog::add(const std::string& l) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back(l);
}

// Hands out a copy made under the lock, so the caller can walk it while the worker goes on adding.
std::vector<std::string> CallLog::calls() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

std::string CallLog::joined() {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string out;
    // The separator depends on the text gathered so far, not on the position: lines a and b give
    // a|b, a single line stands alone and no lines give an empty string.
    for (const std::string& c : m_calls) out += (out.empty() ? "" : "|") + c;
    return out;
}

// The count changes under the mutex that waitEnded holds while it tests it, so the wake-up can't
// slip in between that test and the sleep.
void CallLog::ended() {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_ended;
    m_cv.notify_all();
}

int CallLog::endCount() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_ended;
}

// Gives false only when the time runs out with no end counted; an end that came before the call
// makes it return at once. The mutex is free during the sleep, so callbacks can still add their
// lines.
bool CallLog::waitEnded(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_cv.wait_for(lock, limit, [&] { return m_ended > 0; });
}

int CallLog::ownMaskAtEnd() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_own;
}

int CallLog::visitedMaskAtEnd() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_visited;
}

// Sets both under one lock, and a second call overwrites the first. The two getters lock
// separately, so a pair read during such a call could mix old and new.
void CallLog::masks(int own, int visited) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_own = own;
    m_visited = visited;
}

// The body runs before the members are destroyed, so m_log still holds the log here, even if the
// test has dropped its own pointer.
LoggingActDelegate::~LoggingActDelegate() { m_log->ended(); }

// The cast makes the enum go out as its number, so the lines a test expects depend on the enum's
// values.
void LoggingActDelegate::didEvolveAnimal(GEngine::e_whose_ranch a0, unsigned int a1, unsigned int a2, unsigned int a3) {
    m_log->add(line("didEvolveAnimal", static_cast<int>(a0), a1, a2, a3));
}

void LoggingActDelegate::didCureAnimal(GEngine::e_whose_ranch a0, unsigned int a1, unsigned int a2) {
    m_log->add(line("didCureAnimal", static_cast<int>(a0), a1, a2));
}

void LoggingActDelegate::didClearTrack(GEngine::e_whose_ranch a0, unsigned int a1) {
    m_log->add(line("didClearTrack", static_cast<int>(a0), a1));
}

void LoggingActDelegate::didDropMyAnimal(unsigned int a0, unsigned int a1, unsigned int a2, unsigned int a3) {
    m_log->add(line("didDropMyAnimal", a0, a1, a2, a3));
}

// The text may hold blanks itself, so a logged line can't always be split back into its arguments.
void LoggingActDelegate::didHarvestMyAniml(unsigned int a0, std::string& a1) {
    m_log->add(line("didHarvestMyAniml", a0, a1));
}

void LoggingActDelegate::didBearAnimal(unsigned int a0) { m_log->add(line("didBearAnimal", a0)); }

void LoggingActDelegate::didStealFriend(unsigned int a0, unsigned int a1, std::string& a2, unsigned int a3,
                                        unsigned int a4, unsigned int a5, unsigned int a6) {
    m_log->add(line("didStealFriend", a0, a1, a2, a3, a4, a5, a6));
}

void LoggingActDelegate::didFridAnimalIll(unsigned int a0) { m_log->add(line("didFridAnimalIll", a0)); }

void LoggingActDelegate::didOestrus(unsigned int a0) { m_log->add(line("didOestrus", a0)); }

void LoggingActDelegate::didExpend(unsigned int a0, unsigned int a1, unsigned int a2, std::string& a3) {
    m_log->add(line("didExpend", a0, a1, a2, a3));
}

void LoggingActDelegate::didCompound(const char* a0) { m_log->add(line("didCompound", textOf(a0))); }

void LoggingActDelegate::didGetTask(unsigned int a0, unsigned int a1) { m_log->add(line("didGetTask", a0, a1)); }

void LoggingActDelegate::didResignTask(unsigned int a0) { m_log->add(line("didResignTask", a0)); }

void LoggingActDelegate::didDeletePrv(const char* a0, int a1, bool a2) {
    m_log->add(line("didDeletePrv", textOf(a0), a1, a2));
}

// The bool a4 lands between the numbers and the text: 1, 2, 3, 4, true and ok log "didBreedObj 1 2
// 3 4 1 ok".
void LoggingActDelegate::didBreedObj(unsigned int a0, unsigned int a1, unsigned int a2, unsigned int a3, bool a4,
                                     std::string& a5) {
    m_log->add(line("didBreedObj", a0, a1, a2, a3, a4, a5));
}

void LoggingActDelegate::didSysBreedObj(unsigned int a0, unsigned int a1, bool a2, std::string& a3) {
    m_log->add(line("didSysBreedObj", a0, a1, a2, a3));
}

void LoggingActDelegate::didAddConfirmFriend(unsigned int a0, unsigned int a1) {
    m_log->add(line("didAddConfirmFriend", a0, a1));
}

void LoggingActDelegate::didAddFriend(unsigned int a0, unsigned int a1, unsigned int a2) {
    m_log->add(line("didAddFriend", a0, a1, a2));
}

void LoggingActDelegate::didDeleteFriend(unsigned int a0) { m_log->add(line("didDeleteFriend", a0)); }

// With no arguments the fold in line does nothing, so the entry is the bare name without a
// trailing blank.
void LoggingActDelegate::didGetRank() { m_log->add(line("didGetRank")); }

void LoggingActDelegate::didUpdata() {
    // The masks are static and shared, so they are copied during the callback and not when the
    // test asks. They go in before the line, so a test that sees didUpdata in the log finds them
    // already set.
    m_log->masks(NavigateAction::s_nMyRetFlag, NavigateAction::s_nFridRetFlag);
    m_log->add("didUpdata");
}

void LoggingActDelegate::didGetConfirmFriend() { m_log->add(line("didGetConfirmFriend")); }

void LoggingActDelegate::didDeleteConfirmFriend() { m_log->add(line("didDeleteConfirmFriend")); }

void LoggingActDelegate::didGetGeniusList(std::string& a0) { m_log->add(line("didGetGeniusList", a0)); }

void LoggingActDelegate::didBailSelf() { m_log->add(line("didBailSelf")); }

void LoggingActDelegate::didBailFriend() { m_log->add(line("didBailFriend")); }

void LoggingActDelegate::didGetRandomFriendInfo() { m_log->add(line("didGetRandomFriendInfo")); }

void LoggingActDelegate::didGetMatchInfo() { m_log->add(line("didGetMatchInfo")); }

void LoggingActDelegate::didGetMedalInfo() { m_log->add(line("didGetMedalInfo")); }

void LoggingActDelegate::didApplyMatch() { m_log->add(line("didApplyMatch")); }

void LoggingActDelegate::didGetGraphGraphTask() { m_log->add(line("didGetGraphGraphTask")); }

void LoggingActDelegate::didGetGraphTaskGift(unsigned int a0, unsigned int a1, std::string& a2) {
    m_log->add(line("didGetGraphTaskGift", a0, a1, a2));
}

void LoggingActDelegate::didLotteryBeginObj(unsigned int a0, std::string a1, unsigned int a2) {
    m_log->add(line("didLotteryBeginObj", a0, a1, a2));
}

void LoggingActDelegate::didGetLotteryInfo() { m_log->add(line("didGetLotteryInfo")); }

void LoggingActDelegate::didInitMyFarm() { m_log->add(line("didInitMyFarm")); }

void LoggingActDelegate::didFinishGuide() { m_log->add(line("didFinishGuide")); }

// Counts the end just as the ranch delegate does, so waitEnded works the same for both families.
LoggingGoodsDelegate::~LoggingGoodsDelegate() { m_log->ended(); }

void LoggingGoodsDelegate::didPurchaseObj(unsigned int a0, unsigned int a1, unsigned int a2) {
    m_log->add(line("didPurchaseObj", a0, a1, a2));
}

void LoggingGoodsDelegate::didSaleAllObj(unsigned int a0, unsigned int a1) {
    m_log->add(line("didSaleAllObj", a0, a1));
}

void LoggingGoodsDelegate::didSaleObj(unsigned int a0, unsigned int a1, unsigned int a2, GEngine::e_package_act a3) {
    m_log->add(line("didSaleObj", a0, a1, a2, static_cast<int>(a3)));
}

void LoggingGoodsDelegate::didGiftObj(GEngine::e_package_act a0, unsigned int a1, unsigned int a2) {
    m_log->add(line("didGiftObj", static_cast<int>(a0), a1, a2));
}

void LoggingGoodsDelegate::didUseDrawBox(unsigned int a0, unsigned int a1, const char* a2) {
    m_log->add(line("didUseDrawBox", a0, a1, textOf(a2)));
}

// a1 and a2 are signed, so a negative value shows with its minus sign.
void LoggingGoodsDelegate::didHatchAnimal(const char* a0, int a1, int a2) {
    m_log->add(line("didHatchAnimal", textOf(a0), a1, a2));
}

void LoggingGoodsDelegate::didAddBaseFeed(GEngine::e_whose_ranch a0, unsigned int a1, unsigned int a2) {
    m_log->add(line("didAddBaseFeed", static_cast<int>(a0), a1, a2));
}

// The enum is the third argument here, not the first; the line keeps the order of the callback.
void LoggingGoodsDelegate::didAddSpecialFeed(int a0, int a1, GEngine::e_whose_ranch a2, unsigned int a3) {
    m_log->add(line("didAddSpecialFeed", a0, a1, static_cast<int>(a2), a3));
}

void LoggingGoodsDelegate::didAddPetSpecialFeed(unsigned int a0, unsigned int a1, std::string& a2) {
    m_log->add(line("didAddPetSpecialFeed", a0, a1, a2));
}

void LoggingGoodsDelegate::didSetWeatherObj() { m_log->add(line("didSetWeatherObj")); }

void LoggingGoodsDelegate::didCubeWeather() { m_log->add(line("didCubeWeather")); }

void LoggingGoodsDelegate::didThrowTrack() { m_log->add(line("didThrowTrack")); }

void LoggingGoodsDelegate::didDayGift(unsigned int a0, unsigned int a1, unsigned int a2, std::string& a3) {
    m_log->add(line("didDayGift", a0, a1, a2, a3));
}

void LoggingGoodsDelegate::didGreenerGift(unsigned int a0, unsigned int a1, std::string& a2) {
    m_log->add(line("didGreenerGift", a0, a1, a2));
}

void LoggingGoodsDelegate::didGetTaskGift(unsigned int a0, unsigned int a1, unsigned int a2, unsigned int a3,
                                          unsigned int a4, std::string& a5) {
    m_log->add(line("didGetTaskGift", a0, a1, a2, a3, a4, a5));
}

void LoggingGoodsDelegate::didUserProperty(unsigned int a0, int a1, GEngine::e_package_act a2) {
    m_log->add(line("didUserProperty", a0, a1, static_cast<int>(a2)));
}

void LoggingGoodsDelegate::didChangeSex(unsigned int a0, unsigned int a1) { m_log->add(line("didChangeSex", a0, a1)); }

void LoggingGoodsDelegate::didLigation(unsigned int a0, unsigned int a1) { m_log->add(line("didLigation", a0, a1)); }

void LoggingGoodsDelegate::didReBear(unsigned int a0, unsigned int a1) { m_log->add(line("didReBear", a0, a1)); }

void LoggingGoodsDelegate::didGoldExchange(const char* a0) { m_log->add(line("didGoldExchange", textOf(a0))); }

} // namespace tillora::test
