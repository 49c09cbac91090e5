/*
 * Steps the wheel through acceleration, cruise and deceleration, one tick at a time, and returns
 * what happened as event bits. The stop angle links the phases: it is drawn from the chosen gift's
 * slot during the cruise, and once the rotation is in the right place before it, the deceleration
 * begins. An angle of 0 means none is drawn; real ones are at least 6, since the lowest slot
 * starts at 5 and the offset is at least 1.
 */
#include "FzClient/lottery/LotteryMotion.h"

#include "FzCore/base/IRandomSource.h"

namespace GEngine {

namespace {

struct SlotShape {
    float width;
    float start;
};
// Widest first; the 5-degree gaps between them close the circle.
constexpr SlotShape kShapes[LotteryMotion::kSlots] = {{90, 260}, {85, 10}, {65, 155}, {50, 100}, {30, 225}, {10, 355}};

} // namespace

LotteryMotion::LotteryMotion() {
    for (int i = 0; i < kSlots; ++i) {
        m_slots[i].number = i + 1;
        m_slots[i].width = kShapes[i].width;
        m_slots[i].start = shiftedStart(kShapes[i].start);
    }
}

// Turns the written angle back by 220 and keeps it from going negative: 260 becomes 40, and 10
// becomes 370 - 220 = 150.
float LotteryMotion::shiftedStart(float written) {
    float start = written;
    if (kShift > start) start += 360.0f;
    return start - kShift;
}

// Scales r to the width and counts from 1: for width 10, r = 0 gives 1 and r = 2^30 gives 5 + 1 =
// 6.
int LotteryMotion::slotOffset(uint32_t r, float width) {
    const float product = static_cast<float>(r) * width;
    int k = static_cast<int>(static_cast<double>(product) * (1.0 / 2147483648.0)) + 1;
    // The float product rounds up to 2^31 * width for the largest values: that
    // would be the gap after the slot.
    const int w = static_cast<int>(width);
    if (k > w) k = w;
    return k;
}

bool LotteryMotion::start() {
    if (m_state != STATE_IDLE) return false;
    m_state = STATE_ACCEL;
    m_speed = 0.0f;
    m_accel = 0.0f;
    m_stopAngle = 0.0f;
    m_cruiseMs = 0.0f;
    m_stopPending = false;
    return true;
}

void LotteryMotion::setSlotPrize(int k, unsigned giftId) {
    if (k >= 0 && k < kSlots) m_slots[k].prizeId = giftId;
}

void LotteryMotion::findStopOriginAngle(unsigned giftId, IRandomSource& random) {
    const CDiskItem* chosen = nullptr;
    for (const CDiskItem& s : m_slots)
        if (s.prizeId == giftId) chosen = &s;
    // A gift on no slot (a list longer than six, slots not filled yet) would
    // leave the wheel cruising for ever.
    if (!chosen) chosen = &m_slots[0];
    const uint32_t r = random.next() >> 1;
    m_stopAngle = chosen->start + static_cast<float>(slotOffset(r, chosen->width));
}

void LotteryMotion::requestStop(unsigned giftId, bool known, IRandomSource& random) {
    if (m_state != STATE_CRUISE) return;
    if (known)
        findStopOriginAngle(giftId, random);
    else
        m_stopPending = true;
}

// The rotation runs downwards and is normally negative, and % keeps the sign: -760.5 gives c =
// -40. With a stop angle of 280 the distance is 320, inside 300 to 340, so it is caught. The
// window spans 40 degrees, one cruise tick.
bool LotteryMotion::caught() const {
    const float c = static_cast<float>(static_cast<int>(m_rotation) % 360);
    if (m_stopAngle < c) {
        const float d = c - m_stopAngle;
        return d >= 20.0f && d <= 60.0f;
    }
    if (m_stopAngle > c) {
        const float d = m_stopAngle - c;
        return d >= 300.0f && d <= 340.0f;
    }
    return false;
}

unsigned LotteryMotion::tick(float elapsedMs, unsigned giftId, bool known, IRandomSource& random) {
    unsigned events = EV_NONE;
    switch (m_state) {
    case STATE_ACCEL: {
        // The acceleration grows to about 1 by tick 40, at a speed of about 20.5, then shrinks
        // again, bringing the speed to about 40 near tick 79. If it runs out first through
        // rounding, the speed is set to 40.
        if (m_speed <= 20.0f)
            m_accel += kStep;
        else if (m_accel > 0.0f)
            m_accel -= kStep;
        else
            m_speed = kCruiseSpeed;
        const float old = m_speed;
        m_speed = old + m_accel;
        // The wheel moves by the mean of the old and the new speed.
        m_rotation -= old + m_accel * 0.5f;
        if (m_speed >= kCruiseSpeed) {
            m_speed = kCruiseSpeed;
            m_accel = 0.0f;
            m_state = STATE_CRUISE;
            events |= EV_CRUISING;
        }
        break;
    }
    case STATE_CRUISE:
        m_cruiseMs += elapsedMs;
        if (m_cruiseMs > kTimeoutMs) {
            events |= EV_TIMED_OUT;
            // Past the timeout a new angle is drawn on each tick until one is caught; with no
            // known prize the wheel keeps cruising.
            if (known) findStopOriginAngle(giftId, random);
        }
        if (m_stopPending && known) {
            m_stopPending = false;
            // After the timeout the branch above has already drawn an angle in this tick.
            if (m_cruiseMs <= kTimeoutMs) findStopOriginAngle(giftId, random);
        }
        if (m_stopAngle > 0.0f && caught()) {
            // The rest is reckoned from the stop angle: take it before clearing.
            m_rotation = m_stopAngle;
            m_stopAngle = 0.0f;
            m_state = STATE_DECEL;
            events |= EV_CAUGHT;
            break;
        }
        m_rotation -= m_speed;
        break;
    case STATE_DECEL: {
        if (m_speed >= 20.0f)
            m_accel += kStep;
        else if (m_accel > 0.0f)
            m_accel -= kStep;
        const float old = m_speed;
        m_speed = old - m_accel;
        m_rotation -= old - m_accel * 0.5f;
        // Either value running out ends the spin, so a trace of speed left by float rounding
        // cannot keep the wheel turning.
        if (m_speed <= 0.0f || m_accel <= 0.0f) {
            m_accel = 0.0f;
            m_cruiseMs = 0.0f;
            m_speed = 0.0f;
            m_stopAngle = 0.0f;
            m_stopPending = false;
            m_state = STATE_IDLE;
            events |= EV_STOPPED;
        }
        break;
    }
    default:
        break;
    }
    return events;
}

} // namespace GEngine
