/*
 * Guards the login-gift series against days outside 1 to 6 and builds the loose views that show
 * it; today's 0 for a bad server index leads to null in dayGifts.
 */
#include "FzClient/dialog/LoginGiftRules.h"

#include <string>

#include "FzClient/data/CDataPool.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {
namespace logingift {

int today(const CDataPool& pool) {
    const int day = pool.m_nLoginGiftNum;
    return day >= 1 && day <= kDays ? day : 0;
}

// Each round of the loop clears the lowest set bit. Mask 0x0F loses bit 0 to kDayBits, then goes
// 0x0E, 0x0C, 0x08, 0: three days.
int signedDays(int mask) {
    int count = 0;
    for (unsigned bits = static_cast<unsigned>(mask & kDayBits); bits; bits &= bits - 1)
        ++count;
    return count;
}

const tag_login_gift_day* dayGifts(const CDataPool& pool, int day) {
    return day >= 1 && day <= kDays ? &pool.m_loginGiftDays[day - 1] : nullptr;
}

namespace {
constexpr int kAmountStyle = 33;
constexpr int kAmountFont = 10;
} // namespace

CView* picture(int id, int w, int h, int texture) {
    CView* v = new CView();
    v->setId(id);
    v->setSize(w, h);
    if (texture > 0)
        v->setTextureId(texture, std::string());
    return v;
}

CTextView* amount(int id, int w, int h) {
    CTextView* t = new CTextView(1);
    t->setId(id);
    t->setSize(w, h);
    t->setTextViewStyle(kAmountStyle);
    t->setFontSize(kAmountFont);
    return t;
}

} // namespace logingift
} // namespace GEngine
