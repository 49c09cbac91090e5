/*
 * Shows today's login gift: a bar with the number of days signed in and, below it, a label
 * followed by two pairs of picture and amount. onCreate builds the views with default gift
 * pictures, and updateState fills them from the data pool through the logingift helpers.
 * updateState does nothing before onCreate and can be repeated whenever the pool's login data
 * changes.
 */
#include "FzClient/dialog/CFrameCurGift.h"

#include <string>

#include "FzClient/data/CDataPool.h"
#include "FzClient/dialog/LoginGiftRules.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIRelativeLayoutParams.h"

namespace GEngine {

namespace {

constexpr int kBarHeight = 32;
constexpr int kBarTop = 15;
constexpr int kCountLeft = 163;
constexpr int kCountTop = 9;
constexpr int kCountWidth = 150;
constexpr int kCountHeight = 20;
constexpr int kCountStyle = 41;
constexpr int kCountFontStyle = 4;
constexpr int kLabelWidth = 128;
constexpr int kLabelHeight = 50;
constexpr int kLabelLeft = 90;
constexpr int kLabelTop = 10;
constexpr int kIconSize = 32;
constexpr int kIconTop = 21;
constexpr int kIcon1Left = 8;
constexpr int kNumWidth = 60;
constexpr int kNumHeight = 32;
constexpr int kNumTop = 25;
constexpr int kNum2Left = 3;

using logingift::picture;

// Fixes the size shared by both amounts, which is why only picture is taken over from logingift as
// it is.
CTextView* amount(int id) { return logingift::amount(id, kNumWidth, kNumHeight); }

// Below the bar, right of the view before it.
void placeInRow(CView* v, CView* bar, CView* before, int top, int left) {
    // Top margins count from the bar's lower edge at 15 + 32 = 47, so the pictures span 68 to 100
    // and the amounts 72 to 104. The amounts sit slightly lower, and both stay within the height
    // of 120.
    v->getLayoutParams()->addRule(RULE_BELOW, bar);
    v->getLayoutParams()->addRule(RULE_RIGHT_OF, before);
    v->getLayoutParams()->m_topMargin = top;
    v->getLayoutParams()->m_leftMargin = left;
}

} // namespace

CFrameCurGift::CFrameCurGift() { setSize(kWidth, kHeight); }

void CFrameCurGift::onCreate() {
    m_pBack = picture(ID_BACK, kWidth, kHeight, TEX_BACK);
    m_pBack->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_PARENT_LEFT, this);
    addChild(m_pBack);
    m_pBar = picture(ID_BAR, kWidth, kBarHeight, TEX_BAR);
    m_pBar->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_PARENT_LEFT, this);
    m_pBar->getLayoutParams()->m_topMargin = kBarTop;
    addChild(m_pBar);
    m_pCount = new CTextView(1);
    m_pCount->setId(ID_COUNT);
    m_pCount->setSize(kCountWidth, kCountHeight);
    m_pCount->setTextViewStyle(kCountStyle);
    m_pCount->setFontStyle(kCountFontStyle);
    // The count is a child of the bar, so its margins are measured inside the bar and it moves
    // along with it.
    m_pCount->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_PARENT_LEFT, m_pBar);
    m_pCount->getLayoutParams()->m_leftMargin = kCountLeft;
    m_pCount->getLayoutParams()->m_topMargin = kCountTop;
    m_pBar->addChild(m_pCount);

    m_pLabel = picture(ID_LABEL, kLabelWidth, kLabelHeight, TEX_LABEL);
    m_pLabel->getLayoutParams()->addRule(RULE_BELOW, m_pBar);
    m_pLabel->getLayoutParams()->addRule(RULE_PARENT_LEFT, this);
    m_pLabel->getLayoutParams()->m_leftMargin = kLabelLeft;
    m_pLabel->getLayoutParams()->m_topMargin = kLabelTop;
    addChild(m_pLabel);
    m_pIcon1 = picture(ID_ICON1, kIconSize, kIconSize, tag_login_gift_day::kDefaultTex1);
    // The row is a chain: label, picture, amount, picture, amount. Each view is the anchor of the
    // next, so a change of one width or left margin shifts everything to its right.
    placeInRow(m_pIcon1, m_pBar, m_pLabel, kIconTop, kIcon1Left);
    addChild(m_pIcon1);
    m_pNum1 = amount(ID_NUM1);
    placeInRow(m_pNum1, m_pBar, m_pIcon1, kNumTop, 0);
    addChild(m_pNum1);
    m_pIcon2 = picture(ID_ICON2, kIconSize, kIconSize, tag_login_gift_day::kDefaultTex2);
    placeInRow(m_pIcon2, m_pBar, m_pNum1, kIconTop, 0);
    addChild(m_pIcon2);
    m_pNum2 = amount(ID_NUM2);
    placeInRow(m_pNum2, m_pBar, m_pIcon2, kNumTop, kNum2Left);
    addChild(m_pNum2);
}

void CFrameCurGift::updateState() {
    // One pointer stands for all of them, since onCreate makes the views together.
    if (!m_pCount)
        return;
    const CDataPool& pool = *CDataPool::getInsance();
    m_pCount->setText(std::to_string(logingift::signedDays(pool.m_nLoginGiftDay)));
    const tag_login_gift_day* gifts = logingift::dayGifts(pool, logingift::today(pool));
    // Visibility is set before the return below, so gifts shown earlier disappear once today has
    // none, and come back when it has. The casts give the list a single element type; without them
    // the mixed pointers wouldn't compile.
    for (CView* v : {m_pIcon1, static_cast<CView*>(m_pNum1), m_pIcon2, static_cast<CView*>(m_pNum2)})
        v->setVisible(gifts != nullptr);
    if (!gifts)
        return;
    m_pIcon1->setTextureId(gifts->nTex1, std::string());
    m_pIcon2->setTextureId(gifts->nTex2, std::string());
    m_pNum1->setText(std::to_string(gifts->nNum1));
    m_pNum2->setText(std::to_string(gifts->nNum2));
}

} // namespace GEngine
