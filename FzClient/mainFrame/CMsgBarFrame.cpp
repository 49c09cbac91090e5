/*
 * Builds nine child views once and arranges the same views in one of two layouts, depending on
 * whose ranch is on screen. The constructor creates them with their fixed sizes and colours,
 * onCreate attaches them and starts in the own-ranch layout, and updataMsgBar chooses the layout
 * again and writes the values of the user record into it. Both layouts go through place, which
 * wipes a view's earlier rules, so switching between them leaves no anchor of the other layout
 * behind.
 */
#include "FzClient/mainFrame/CMsgBarFrame.h"

#include <string>

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/CTextFormat.h"
#include "FzClient/mainFrame/CExpBarFrame.h"
#include "FzClient/mainFrame/CLevelStarBar.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace {

const int kNameWidth = 80;
const int kLineHeight = 24;
const int kWeatherSize = 32;
const int kStarsWidth = 48;
const int kSmallIcon = 16;
const int kGoldWidth = 68;
const int kLevelWidth = 20;
const int kPhotoSize = 48;

// Text views share one line height, so rows can be stacked by anchors alone; the paddings shift
// the text inside its row without moving the neighbours.
CTextView* line(int width, int fontSize, int padLeft, int padTop, int r, int g, int b) {
    CTextView* t = new CTextView(1);
    t->setSize(width, kLineHeight);
    t->setTextViewStyle(CTextView::STYLE_SINGLE_LINE | CTextView::STYLE_LEFT);
    t->setFontSize(fontSize);
    t->setPadding(PADDING_LEFT, static_cast<unsigned>(padLeft));
    t->setPadding(PADDING_TOP, static_cast<unsigned>(padTop));
    t->setTextColor(r, g, b, 255);
    return t;
}

CView* picture(int size) {
    CView* v = new CView();
    v->setSize(size, size);
    v->setAlpha(1.0f);
    return v;
}

} // namespace

CMsgBarFrame::CMsgBarFrame()
    : m_pName(line(kNameWidth, 11, 2, 9, 33, 36, 41)), m_pWeather(picture(kWeatherSize)),
      m_pExpBar(new CExpBarFrame()), m_pStars(new CLevelStarBar()), m_pGoldIcon(picture(kSmallIcon)),
      m_pGold(line(kGoldWidth, 11, 2, 4, 33, 36, 41)), m_pLevel(new CStatic()), m_pPhoto(picture(kPhotoSize)),
      m_pDesignation(line(kNameWidth, 10, 2, 8, 15, 54, 138)) {
    setTextureId(kBackground, std::string());
    setAlpha(1.0f);
    m_pExpBar->setSize(CExpBarFrame::kDefaultWidth, CExpBarFrame::kDefaultHeight);
    m_pStars->setSize(kStarsWidth, CLevelStarBar::kIconSize);
    m_pGoldIcon->setTextureId(kGoldIcon, std::string());
    m_pLevel->setSize(kLevelWidth, kLineHeight);
    m_pLevel->setTextureId(kLevelBackground, std::string());
    m_pLevel->setAlpha(1.0f);
    m_pLevel->setStyle(STATIC_TEXT_CENTER);
    m_pLevel->setFontColor(18, 153, 255, 255);
    // Matches the own-ranch layout that onCreate starts with; createFriendMsgBar turns the photo
    // on.
    m_pPhoto->setVisible(false);
}

void CMsgBarFrame::onCreate() {
    for (CView* v : {static_cast<CView*>(m_pLevel), static_cast<CView*>(m_pName), static_cast<CView*>(m_pStars),
                     static_cast<CView*>(m_pDesignation), m_pWeather, static_cast<CView*>(m_pExpBar), m_pGoldIcon,
                     static_cast<CView*>(m_pGold), m_pPhoto})
        addChild(v, 0, 0, false);
    createMyMsgBar();
}

// The old rules have to go first because a view hangs on different anchors in the two layouts: the
// title stands right of the level in one and right of the photo in the other. A null anchor falls
// back to this bar's left or top edge. Left and top margins are overwritten on each call, so none
// carries over.
void CMsgBarFrame::place(CView* v, CView* rightOf, CView* below, int left, int top) {
    CUIRelativeLayoutParams* lp = v->getLayoutParams();
    lp->clearRules();
    lp->addRule(rightOf ? RULE_RIGHT_OF : RULE_PARENT_LEFT, rightOf ? rightOf : this);
    lp->addRule(below ? RULE_BELOW : RULE_PARENT_TOP, below ? below : this);
    lp->m_leftMargin = left;
    lp->m_topMargin = top;
    v->setLayoutPending(true);
}

void CMsgBarFrame::createMyMsgBar() {
    // Level and name on the first line, the stars after them; the title under the
    // name, the gauge under the title, the gold under the gauge; the weather at
    // the right.
    place(m_pLevel, nullptr, nullptr, 0, 0);
    place(m_pName, m_pLevel, nullptr, 0, 0);
    place(m_pStars, m_pName, nullptr, 0, 4);
    // The negative margin pulls the title up into the level's row: the level is 24 high, so the
    // title starts at 20 instead of 24.
    place(m_pDesignation, m_pLevel, m_pLevel, 0, -4);
    place(m_pExpBar, m_pLevel, m_pDesignation, 0, 0);
    // The icon is 16 high beside a 24 high gold line that starts at the same anchor, so 4 above it
    // centres it: (24 - 16) / 2.
    place(m_pGoldIcon, m_pLevel, m_pExpBar, 0, 4);
    place(m_pGold, m_pGoldIcon, m_pExpBar, 0, 0);
    // Level 20 and title 80 wide, plus the margin of 10, put the weather at 110; with its 32 it
    // ends at 142, inside the bar's width of 150.
    place(m_pWeather, m_pDesignation, m_pStars, 10, 20);
    m_pExpBar->setVisible(true);
    m_pGoldIcon->setVisible(true);
    m_pGold->setVisible(true);
    m_pPhoto->setVisible(false);
    setLayoutPending(true);
}

void CMsgBarFrame::createFriendMsgBar() {
    // The photo takes the left under the level; the title goes right of it.
    place(m_pLevel, nullptr, nullptr, 0, 0);
    place(m_pName, m_pLevel, nullptr, 0, 0);
    place(m_pStars, m_pName, nullptr, 0, 4);
    // Below the 24 high level with 4 between, the photo runs from 28 to 76 and so fits the bar's
    // height of 80.
    place(m_pPhoto, nullptr, m_pLevel, 2, 4);
    place(m_pDesignation, m_pPhoto, m_pLevel, 0, 0);
    place(m_pWeather, m_pDesignation, m_pStars, 10, 20);
    m_pExpBar->setVisible(false);
    m_pGoldIcon->setVisible(false);
    m_pGold->setVisible(false);
    m_pPhoto->setVisible(true);
    setLayoutPending(true);
}

void CMsgBarFrame::updataMsgBar() {
    CDataPool* pool = CDataPool::getInsance();
    const e_whose_ranch whose = pool->getCurRanch();
    const tag_user_info& user = pool->getCurUserInfo(whose);
    if (whose == WHOSE_OWN_RANCH) {
        // The flag selects numbers or percentage: 99999 still gives true, 100000 gives false. The
        // gauge is refreshed in the own ranch alone, since the other layout hides it.
        m_pExpBar->updataExpBar(user.uLevelExp <= kMaxNumbersExp);
        createMyMsgBar();
    } else {
        m_pPhoto->setTextureId(static_cast<int>(user.uPhotoID), std::string());
        createFriendMsgBar();
    }
    m_pName->setText(user.strNick);
    m_pStars->SetPicture(static_cast<int>(user.uStar));
    // Written in both layouts; in a visited ranch the view is hidden, so the text does not show
    // there.
    m_pGold->setText(CTextFormat::format("%d", static_cast<int>(user.uGold)));
    // With a weather id of 0, or one without a scene record, the picture set before stays.
    if (user.uWthID != 0)
        if (const tag_base_scene_info* weather = pool->valueBaseSceneById(user.uWthID))
            m_pWeather->setTextureId(weather->Tex, std::string());
    m_pLevel->setCaption(CTextFormat::format("%d", static_cast<int>(user.uLevel)));
    m_pDesignation->setText(user.strDesignation.empty() ? getErrStr(kNoTitleText) : user.strDesignation);
}

} // namespace GEngine
