/*
 * Answers yes-or-no questions about the ranch on screen and the player from the data pool, and
 * adds two helpers, a toast and a click pacer. Prison tests compare the wall clock with the end
 * second in uPM, so a term runs out without a flag to clear. shownUser follows getCurRanch and
 * changes as soon as the pool switches ranch, while playerInPrison reads m_myUserInfo whichever
 * ranch is shown.
 */
#include "FzClient/mainFrame/MainScreenRules.h"

#include <memory>
#include <string>
#include <utility>

#include "FzClient/Animate/CAnimatePool.h"
#include "FzClient/Animate/IAnmInvoker.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/IErrorPresenter.h"
#include "FzClient/data/UiHelpers.h"
#include "FzCore/base/ITimeSource.h"

namespace GEngine {

namespace mainrules {

namespace {

// Carries a std::function through the animation pool's callback interface. It owns its copy of the
// act, so the act outlives the click that made it.
class ActInvoker : public IAnmInvoker {
public:
    explicit ActInvoker(std::function<void()> act) : m_act(std::move(act)) {}
    void inVoker() override {
        if (m_act)
            m_act();
    }

private:
    std::function<void()> m_act;
};

} // namespace

int64_t nowSeconds() {
    return static_cast<int64_t>(getTimeSource()->wallMs() / 1000);
}

bool isOwnRanch(const CDataPool& pool) {
    GENGINE_ASSERT_GAME_LOCK();
    return pool.getCurRanch() == WHOSE_OWN_RANCH;
}

const tag_user_info& shownUser(const CDataPool& pool) {
    GENGINE_ASSERT_GAME_LOCK();
    return pool.getCurUserInfo(pool.getCurRanch());
}

bool playerInPrison(const CDataPool& pool) {
    GENGINE_ASSERT_GAME_LOCK();
    // The end second itself is free: with uPM at 1000 the player is in prison at 999 and out at
    // 1000.
    return nowSeconds() < pool.m_myUserInfo.uPM;
}

bool shownUserInPrison(const CDataPool& pool) {
    GENGINE_ASSERT_GAME_LOCK();
    return nowSeconds() < shownUser(pool).uPM;
}

bool jailedVisitShown(const CDataPool& pool) {
    GENGINE_ASSERT_GAME_LOCK();
    return !isOwnRanch(pool) && shownUserInPrison(pool);
}

bool isNotRealFriend(uint32_t isFri) {
    return isFri == FRI_STRANGER || isFri == FRI_ASKED || isFri == FRI_INACTIVE || isFri == FRI_REMOVED ||
           isFri == FRI_SYSTEM;
}

bool microblogShown(const CDataPool& pool) {
    GENGINE_ASSERT_GAME_LOCK();
    return !isOwnRanch(pool) && pool.getActType() == ACT_SYS_SINA &&
           pool.m_sinaUser.isMyFocusFrid(static_cast<long long>(shownUser(pool).SinaID));
}

bool lotteryShownInOwnRanch(const CDataPool& pool) {
    GENGINE_ASSERT_GAME_LOCK();
    // On this platform only the level counts, 19 hiding the button and 20 showing it; elsewhere
    // the level is not read.
    if (pool.getActType() == ACT_SYS_APP_STORE)
        return pool.m_myUserInfo.uLevel >= static_cast<uint32_t>(LOTTERY_LEVEL);
    return paymentOpen(pool);
}

bool paymentOpen(const CDataPool& pool) {
    // Channel 11900 passes only while m_nPayChannelOpen is 2; channel 11902 passes whatever that
    // value is.
    return (pool.m_nChannel != CHANNEL_NO_PAY_1 && pool.m_nChannel != CHANNEL_NO_PAY_2) ||
           pool.m_nPayChannelOpen == PAY_CHANNEL_OPEN;
}

void toast(const std::string& text) {
    if (text.empty())
        return;
    if (IErrorPresenter* presenter = getErrorPresenter())
        presenter->showToast(text, -1, false);
}

void runAtClickRate(std::function<void()> act) {
    GENGINE_ASSERT_GAME_LOCK();
    CDataPool* pool = CDataPool::getInsance();
    const bool tooSoon = isLessClickTime(pool->getParam(PARAM_CLICK_INTERVAL));
    CAnimatePool* animations = tooSoon ? CAnimatePool::getInstance() : nullptr;
    // Without the transition in the table the act would never run: it runs now.
    if (animations && animations->findAnimation(kSwitchAnimation)) {
        // act is moved from here, so the return below must stay: falling through would test a
        // moved-from function.
        animations->showAnimation(kSwitchAnimation, -1, -1, -1, std::string(), kSwitchMs,
                                  new ActInvoker(std::move(act)));
        return;
    }
    if (act)
        act();
}

} // namespace mainrules

} // namespace GEngine
