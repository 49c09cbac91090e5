#include "FzClient/dialog/LoginGiftRules.h"

#include "FzClient/data/CDataPool.h"

namespace GEngine {
namespace logingift {

int today(const CDataPool& pool) {
    const int day = pool.m_nLoginGiftNum;
    return day >= 1 && day <= kDays ? day : 0;
}

int signedDays(int mask) {
    int count = 0;
    for (unsigned bits = static_cast<unsigned>(mask & kDayBits); bits; bits &= bits - 1)
        ++count;
    return count;
}

const tag_login_gift_day* dayGifts(const CDataPool& pool, int day) {
    return day >= 1 && day <= kDays ? &pool.m_loginGiftDays[day - 1] : nullptr;
}

} // namespace logingift
} // namespace GEngine
