#pragma once
#include <cstdint>

namespace GEngine {

class IRandomSource;

// One prize slot of the wheel: the gift it shows and its arc in degrees (start
// after the construction turn).
struct CDiskItem {
    unsigned prizeId = 0;
    int number = 0;  // 1 to 6, construction order
    float width = 0.0f;
    float start = 0.0f;
};

// The wheel's motion, tick by tick, in single-precision float: accelerate to
// 40 degrees a tick, cruise until the stop angle comes under the pointer's
// catch window, then decelerate over exactly 1580 degrees so the wheel rests
// on the stop angle plus 220. The rotation is never wrapped. Pure: the wheel
// view copies the rotation out and acts on the tick's events.
class LotteryMotion {
public:
    enum State { STATE_IDLE = 0, STATE_ACCEL = 1, STATE_CRUISE = 2, STATE_DECEL = 3 };
    // What a tick did besides turning.
    enum Event : unsigned {
        EV_NONE = 0,
        EV_CRUISING = 1u << 0,  // reached full speed: the spin button becomes the stop button
        EV_TIMED_OUT = 1u << 1, // cruise past the timeout: the stop button is locked
        EV_CAUGHT = 1u << 2,    // the stop angle came under the pointer
        EV_STOPPED = 1u << 3,   // at rest: the result is due
    };
    static constexpr int kSlots = 6;
    static constexpr float kShift = 220.0f;
    static constexpr float kCruiseSpeed = 40.0f;
    static constexpr float kTimeoutMs = 5000.0f;
    static constexpr float kStep = 0.025f;

    LotteryMotion();

    // A slot's start after the construction turn by 220 degrees.
    static float shiftedStart(float written);
    // The offset into a slot of width w for a random value r (0..2^31-1): 1 to w.
    static int slotOffset(uint32_t r, float width);

    // Idle -> accelerating; false (nothing changes) unless idle.
    bool start();
    // One tick of elapsed ms. giftId is the gift to stop on (resolved by the
    // caller: the held prize or the fallback), known false while the spin's
    // prize is not there yet (no stop angle is drawn then).
    unsigned tick(float elapsedMs, unsigned giftId, bool known, IRandomSource& random);
    // The stop button: draws the stop angle once, now when the prize is known,
    // else as soon as it is. Only while cruising.
    void requestStop(unsigned giftId, bool known, IRandomSource& random);
    // Draws the stop angle for a gift: the last slot that shows it, slot 1 when
    // none does.
    void findStopOriginAngle(unsigned giftId, IRandomSource& random);

    // The slot at position k (0 to 5) shows giftId.
    void setSlotPrize(int k, unsigned giftId);
    const CDiskItem& slot(int k) const { return m_slots[k]; }

    int state() const { return m_state; }
    float rotation() const { return m_rotation; }
    void setRotation(float degrees) { m_rotation = degrees; }
    float speed() const { return m_speed; }
    float stopAngle() const { return m_stopAngle; }
    float cruiseMs() const { return m_cruiseMs; }

private:
    // Whether a stop angle sits in the catch window of the current rotation.
    bool caught() const;

    CDiskItem m_slots[kSlots];
    int m_state = STATE_IDLE;
    float m_rotation = 0.0f;
    float m_speed = 0.0f;
    float m_accel = 0.0f;
    float m_stopAngle = 0.0f;
    float m_cruiseMs = 0.0f;
    bool m_stopPending = false;
};

} // namespace GEngine
