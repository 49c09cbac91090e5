/*
 * Draws one day of the login series. onCreate builds the views with the first day's pictures,
 * because the cell learns its day only when updateCell receives a mask bit. updateCell turns the
 * bit into a day, picks the pictures by that day, takes gifts and signed days from the data pool,
 * and sets check and cover. It sets the visibility of gifts, check and cover each time, so a cell
 * can be given another day later.
 */
#include "FzClient/dialog/CFrameDayGift.h"

#include <string>

#include "FzClient/data/CDataPool.h"
#include "FzClient/dialog/LoginGiftRules.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIRelativeLayoutParams.h"

namespace GEngine {

namespace {

constexpr int kLabelBackHeight = 24;
constexpr int kLabelHeight = 20;
constexpr int kBoxSize = 72;
constexpr int kBoxTop = 5;
constexpr int kIconSize = 20;
constexpr int kIconLeft = 13;
constexpr int kIcon1Top = 5;
constexpr int kIcon2Top = 12;
constexpr int kNumWidth = 40;
constexpr int kNum1Height = 24;
constexpr int kNum2Height = 32;
constexpr int kNumTop = 5;
constexpr int kCheckSize = 32;
constexpr int kCheckTop = 83;
constexpr int kCoverHeight = 100;
constexpr float kCoverAlpha = 0.5f;

// Pictures by day (index day - 1): the label, its background and the gift box.
constexpr int kLabels[logingift::kDays] = {2100038, 2100039, 2100040, 2100041, 2100042, 2100043};
// The first and the last day have a background and a box of their own; days 2 to 5 share theirs.
constexpr int kLabelBacks[logingift::kDays] = {2100045, 2100046, 2100046, 2100046, 2100046, 2100047};
constexpr int kBoxes[logingift::kDays] = {2100048, 2100049, 2100049, 2100049, 2100049, 2100050};

using logingift::amount;
using logingift::picture;

// Makes both views visible again, since they stay hidden after the cell has shown the last day.
void showGift(CView* icon, CTextView* num, int texture, int value) {
    icon->setTextureId(texture, std::string());
    icon->setVisible(true);
    num->setText(std::to_string(value));
    num->setVisible(true);
}

} // namespace

CFrameDayGift::CFrameDayGift() { setSize(kWidth, kHeight); }

void CFrameDayGift::onCreate() {
    m_pLabelBack = picture(ID_LABEL_BACK, kWidth, kLabelBackHeight, kLabelBacks[0]);
    m_pLabelBack->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_PARENT_TOP, this);
    addChild(m_pLabelBack);
    m_pLabel = picture(ID_LABEL, kWidth, kLabelHeight, kLabels[0]);
    m_pLabel->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, m_pLabelBack);
    // A child of its background, so that the label is centred on it and not on the whole cell.
    m_pLabelBack->addChild(m_pLabel);

    m_pBox = picture(ID_BOX, kBoxSize, kBoxSize, kBoxes[0]);
    m_pBox->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL, this);
    m_pBox->getLayoutParams()->addRule(RULE_BELOW, m_pLabelBack);
    m_pBox->getLayoutParams()->m_topMargin = kBoxTop;
    addChild(m_pBox);

    m_pIcon1 = picture(ID_ICON1, kIconSize, kIconSize, tag_login_gift_day::kDefaultTex1);
    m_pIcon1->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_PARENT_LEFT, m_pBox);
    m_pIcon1->getLayoutParams()->m_topMargin = kIcon1Top;
    m_pIcon1->getLayoutParams()->m_leftMargin = kIconLeft;
    m_pBox->addChild(m_pIcon1);
    m_pNum1 = amount(ID_NUM1, kNumWidth, kNum1Height);
    m_pNum1->getLayoutParams()->addRule(RULE_PARENT_TOP, m_pBox);
    m_pNum1->getLayoutParams()->addRule(RULE_RIGHT_OF, m_pIcon1);
    m_pNum1->getLayoutParams()->m_topMargin = kNumTop;
    m_pBox->addChild(m_pNum1);

    m_pIcon2 = picture(ID_ICON2, kIconSize, kIconSize, tag_login_gift_day::kDefaultTex2);
    m_pIcon2->getLayoutParams()->addRule(RULE_PARENT_LEFT, m_pBox);
    m_pIcon2->getLayoutParams()->addRule(RULE_BELOW, m_pIcon1);
    m_pIcon2->getLayoutParams()->m_topMargin = kIcon2Top;
    m_pIcon2->getLayoutParams()->m_leftMargin = kIconLeft;
    m_pBox->addChild(m_pIcon2);
    m_pNum2 = amount(ID_NUM2, kNumWidth, kNum2Height);
    // Placed under the first amount, not under the first icon: 5 + 24 + 5 puts its top at 34,
    // beside the second icon, which spans 37 to 57. Changing the first amount's height moves this
    // one as well.
    m_pNum2->getLayoutParams()->addRule(RULE_RIGHT_OF, m_pIcon2);
    m_pNum2->getLayoutParams()->addRule(RULE_BELOW, m_pNum1);
    m_pNum2->getLayoutParams()->m_topMargin = kNumTop;
    m_pBox->addChild(m_pNum2);

    m_pCheck = picture(ID_CHECK, kCheckSize, kCheckSize, TEX_CHECK);
    m_pCheck->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_PARENT_TOP, this);
    // Measured from the top of the cell. The box spans 29 to 101, so the mark at 83 to 115
    // overlaps its lower edge.
    m_pCheck->getLayoutParams()->m_topMargin = kCheckTop;
    m_pCheck->setVisible(false);
    addChild(m_pCheck);

    // A half-transparent black area without a picture. Its height of 100 takes in the label and
    // nearly the whole box, which ends at 101.
    m_pCover = picture(ID_COVER, kWidth, kCoverHeight, 0);
    m_pCover->setColor(0.0f, 0.0f, 0.0f);
    m_pCover->setAlpha(kCoverAlpha);
    m_pCover->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_PARENT_TOP, this);
    m_pCover->setVisible(false);
    addChild(m_pCover);
}

// Day n has the value 1 << n, so bit 0 belongs to no day: 8 gives 3, while 1, or a sum of bits
// such as 6, gives 0.
int CFrameDayGift::dayOfMask(int dayMask) {
    for (int day = 1; day <= logingift::kDays; ++day)
        if (dayMask == (1 << day))
            return day;
    return 0;
}

void CFrameDayGift::updateCell(int dayMask) {
    const int day = dayOfMask(dayMask);
    // A day of 0 would index the tables below at -1. The box stands for all the views, which
    // onCreate makes together.
    if (day == 0 || !m_pBox)
        return;
    const CDataPool& pool = *CDataPool::getInsance();
    const int today = logingift::today(pool);
    m_pLabelBack->setTextureId(kLabelBacks[day - 1], std::string());
    // Today's label replaces the day's own one, so the cell has to be updated again when the day
    // changes.
    m_pLabel->setTextureId(day == today ? TEX_TODAY : kLabels[day - 1], std::string());
    m_pBox->setTextureId(kBoxes[day - 1], std::string());
    if (day < logingift::kDays) {
        // Relies on dayGifts having an entry for each day before the last.
        const tag_login_gift_day& gifts = *logingift::dayGifts(pool, day);
        showGift(m_pIcon1, m_pNum1, gifts.nTex1, gifts.nNum1);
        showGift(m_pIcon2, m_pNum2, gifts.nTex2, gifts.nNum2);
    } else {
        // The last day's box is a surprise.
        for (CView* v : {m_pIcon1, static_cast<CView*>(m_pNum1), m_pIcon2, static_cast<CView*>(m_pNum2)})
            v->setVisible(false);
    }
    // m_nLoginGiftDay holds one bit for each signed day, in the same places as dayMask. A value of
    // 10 is 2 + 8: days 1 and 3 are signed.
    const bool signedIn = (pool.m_nLoginGiftDay & dayMask) != 0;
    m_pCheck->setVisible(signedIn);
    // Check and cover never show together. With days 1 and 3 signed and today being day 4, days 2
    // and 4 are covered, and days 5 and 6 have neither mark.
    m_pCover->setVisible(!signedIn && day <= today);
}

} // namespace GEngine
