/*
 * Runs a spin of the wheel: the clock's listener calls onTick, which steps the motion, copies its
 * angle to the wheel view and reports the events to the owner. The server's reply may come at any
 * time during the spin; m_bKnown tells the motion that a gift to stop on is settled, either the
 * prize or, after a failure, the fallback. The clock is made for a spin and taken away when the
 * wheel rests or is destroyed.
 */
#include "FzClient/lottery/CTurnPlate.h"

#include "FzClient/data/CDataPool.h"
#include "FzCore/base/IRandomSource.h"
#include "FzCore/ui/CCtrlView.h"

namespace GEngine {

namespace {

CFrame* container() {
    CFrame* box = new CFrame();
    box->setSize(CTurnPlate::kSize, CTurnPlate::kSize);
    return box;
}

} // namespace

CTurnPlate::CTurnPlate() { setSize(kSize, kSize); }

CTurnPlate::~CTurnPlate() { clearState(); }

void CTurnPlate::onCreate() {
    CFrame* wheelBox = container();
    m_pWheel = new CCtrlView();
    m_pWheel->setSize(kSize, kSize);
    m_pWheel->setAnchorPoint(0.5f, 0.5f);
    m_pWheel->setPosition(kSize / 2, kSize / 2);
    m_pWheel->setTexById(kWheelTexture);
    wheelBox->addCtrl(m_pWheel);
    addChild(wheelBox, 0, 0, true);

    // The pointer has a frame of its own and stays still, because setRotation turns only m_pWheel.
    CFrame* pointerBox = container();
    CView* pointer = new CView();
    pointer->setSize(kSize, kSize);
    pointer->setTextureId(kPointerTexture, std::string());
    pointer->setAlpha(1.0f);
    if (CUIRelativeLayoutParams* lp = pointer->getLayoutParams())
        lp->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, pointerBox);
    pointerBox->addChild(pointer, 0, 0, true);
    addChild(pointerBox, 0, 0, true);
}

float CTurnPlate::getRotation() const { return m_motion.rotation(); }

void CTurnPlate::setRotation(float degrees) {
    m_motion.setRotation(degrees);
    if (m_pWheel) m_pWheel->setRotation(degrees);
}

void CTurnPlate::didRotate(float degrees) { setRotation(getRotation() - degrees); }

void CTurnPlate::startLottery() {
    GENGINE_ASSERT_GAME_LOCK();
    // A wheel that already turns refuses the start, so a second call cannot wipe the running
    // spin's result.
    if (!m_motion.start()) return;
    m_resultText.clear();
    // m_prizeId keeps its old value; it is this flag that stops the motion from drawing a stop
    // angle before the new reply.
    m_bKnown = false;
    m_bFailed = false;
    if (m_pOwner) m_pOwner->turnPlateStarted();
    createTimer();
}

void CTurnPlate::createTimer() {
    if (!m_clock.clock()) {
        m_pListener = new CLotteryTime(this);
        m_clock.make(m_pListener);
    }
    m_clock.attach();
}

void CTurnPlate::clearState() {
    // The link is cut before the clock stops, so a late tick finds no plate. The listener belongs
    // to the clock, hence the pointer is only cleared here and not deleted.
    if (m_pListener) m_pListener->detach();
    m_pListener = nullptr;
    m_clock.stop();
}

void CTurnPlate::requestStop() {
    if (m_motion.state() != LotteryMotion::STATE_CRUISE) return;
    m_motion.requestStop(stopGift(), m_bKnown, *getRandomSource());
    if (m_pOwner) m_pOwner->turnPlateLocked();
}

void CTurnPlate::setLotteryResult(unsigned giftId, const std::string& text) {
    m_prizeId = giftId;
    m_resultText = text;
    m_bKnown = true;
}

void CTurnPlate::setLotteryFailed() {
    if (m_bKnown || !isRotate()) return;
    m_bFailed = true;
    // A failure counts as known too: otherwise the wheel would cruise on, waiting for a prize.
    m_bKnown = true;
}

void CTurnPlate::setPrizeIds(unsigned prizeId, unsigned fallbackId) {
    m_prizeId = prizeId;
    m_fallbackId = fallbackId;
}

unsigned CTurnPlate::stopGift() const {
    if (m_bFailed) return m_fallbackId;
    const CDataPool* pool = CDataPool::getInsance();
    return pool->m_lottPrizeData.valueLottPrizeInfoById(m_prizeId) ? m_prizeId : m_fallbackId;
}

void CTurnPlate::updateTurnPlate() {
    const CLottPrizeData& prizes = CDataPool::getInsance()->m_lottPrizeData;
    // The order is reversed: the widest slot, k = 0, takes index 5 and the narrowest, k = 5, takes
    // index 0. A slot whose index has no prize keeps its former gift.
    for (int k = 0; k < LotteryMotion::kSlots; ++k)
        if (const tag_lott_prize_info* prize = prizes.valueLottPrizeInfoByIndex(LotteryMotion::kSlots - 1 - k))
            m_motion.setSlotPrize(k, prize->GiftId);
}

void CTurnPlate::onTick(float elapsedMs) {
    GENGINE_ASSERT_GAME_LOCK();
    // The gift is looked up anew on each tick, so a prize list that changes during the spin is
    // taken into account.
    const unsigned events = m_motion.tick(elapsedMs, stopGift(), m_bKnown, *getRandomSource());
    if (m_pWheel) m_pWheel->setRotation(m_motion.rotation());
    if (!m_pOwner) return;
    if (events & LotteryMotion::EV_CRUISING) m_pOwner->turnPlateCruising();
    if (events & LotteryMotion::EV_TIMED_OUT) m_pOwner->turnPlateLocked();
    if (events & LotteryMotion::EV_STOPPED) {
        // The clock goes before the owner is told; the other way round, a spin started from
        // turnPlateStopped would lose its clock.
        clearState();
        m_pOwner->turnPlateStopped(m_bFailed);
    }
}

void CLotteryTime::OnTimeElpase(float ms) {
    if (m_pPlate) m_pPlate->onTick(ms);
}

} // namespace GEngine
