/*
 * Builds and drives the ranking window: list names at the left, the chosen list's entries beside
 * them, the player's own standing below. showRanking opens it straight from the lists in the data
 * pool, or, when there are none, sends a request that CRankDelegate::didGetRank completes. Both
 * ways call setCurrentList before updataFrame, because the own-rank line is looked up by the id
 * kept in m_nCurrentList. A tap on a list name runs the same pair through the handler set in
 * onCreate, and closing resets and hides the window.
 */
#include "FzClient/friend/CRankFrame.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/CTextFormat.h"
#include "FzClient/friend/FriendViews.h"
#include "FzClient/friend/RankListFrame.h"
#include "FzClient/friend/RankTagListFrame.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr int kMargin = 15;
constexpr int kTitleWidth = 360;
constexpr int kTitleHeight = 20;
constexpr int kTitleTop = 10;
constexpr int kTextStyle = 33;
constexpr int kTitleFontStyle = 4;
constexpr int kTagWidth = 90;
constexpr int kTagHeight = 220;
constexpr int kTagTop = 50;
constexpr int kEntriesWidth = 350;
constexpr int kEntriesHeight = 270;
constexpr int kEntriesBottom = 5;
constexpr int kOwnRankWidth = 160;
constexpr int kOwnValueWidth = 170;
constexpr int kOwnTextHeight = 20;
constexpr int kOwnTextBottom = 10;
constexpr int kOwnValueFontSize = 10;
constexpr int kCloseSize = 32;
constexpr int kCloseMargin = 4;
constexpr int kCloseTouch = 40;
constexpr int kFirstList = 1;
constexpr int kLastRankShown = 9999;

} // namespace

// m_pTags is declared before m_pEntries, so it is set in the body: in the initializer list it
// would be initialised first and be given an entries pointer that is not yet set.
CRankFrame::CRankFrame() : m_pEntries(new RankListFrame(kEntryRows, 1)) {
    m_pTags = new RankTagListFrame(kTagRows, 1, m_pEntries);
    setId(kViewId);
    setSize(kWidth, kHeight);
    setAlpha(0.0f);
    // Shown by its opener once it has something to show.
    setVisible(false);
}

CRankFrame::~CRankFrame() {
    // Tables never added (the window never created) are ours.
    if (m_pTags && !m_pTags->getParent()) delete m_pTags;
    // Deleted after the tag table, which was given a pointer to this one.
    if (m_pEntries && !m_pEntries->getParent()) delete m_pEntries;
}

void CRankFrame::onCreate() {
    CView* panel = new CView();
    panel->setTextureId(kPanelTexture, std::string());
    panel->setAlpha(1.0f);
    placeView(panel, kWidth, kHeight, RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, this);
    addChild(panel, 0, 0, true);

    m_pTitle = new CTextView(1);
    m_pTitle->setTextViewStyle(kTextStyle);
    m_pTitle->setFontStyle(kTitleFontStyle);
    m_pTitle->setText(CTextFormat::format("%s(%s)", getErrStr(kTitleText), getErrStr(kTitleNoteText)));
    placeView(m_pTitle, kTitleWidth, kTitleHeight, RULE_PARENT_TOP | RULE_PARENT_LEFT, panel, kMargin, kTitleTop);
    panel->addChild(m_pTitle, 0, 0, false);

    m_pTags->setTextureId(kTagTexture, std::string());
    m_pTags->setRankType(kFirstList);
    // The handler captures this window, so it must not be called once the window is gone.
    m_pTags->setSelectionHandler([this](int id) {
        setCurrentList(id);
        updataFrame();
    });
    placeView(m_pTags, kTagWidth, kTagHeight, RULE_PARENT_TOP | RULE_PARENT_LEFT, panel, kMargin, kTagTop);
    panel->addChild(m_pTags, 0, 0, true);
    // The table makes itself transparent when created; the column shows its picture.
    m_pTags->setAlpha(1.0f);

    // The right-of rule is tied to the tag table and the bottom rule to the panel, so the second
    // is added on its own. Across, 15 + 90 + 15 + 350 = 470 of the 480 units are used.
    CUIRelativeLayoutParams* lp = placeView(m_pEntries, kEntriesWidth, kEntriesHeight, RULE_RIGHT_OF, m_pTags, kMargin,
                                            0, 0, kEntriesBottom);
    if (lp) lp->addRule(RULE_PARENT_BOTTOM, panel);
    panel->addChild(m_pEntries, 0, 0, true);

    m_pOwnRank = new CTextView(1);
    m_pOwnRank->setTextViewStyle(kTextStyle);
    placeView(m_pOwnRank, kOwnRankWidth, kOwnTextHeight, RULE_PARENT_BOTTOM | RULE_PARENT_LEFT, panel, kMargin, 0, 0,
              kOwnTextBottom);
    panel->addChild(m_pOwnRank, 0, 0, false);

    m_pOwnValue = new CTextView(1);
    m_pOwnValue->setAlpha(1.0f);
    m_pOwnValue->setTextViewStyle(kTextStyle);
    m_pOwnValue->setFontSize(kOwnValueFontSize);
    // Starts where the own rank text ends, at 15 + 160 = 175, and runs to 345. Like the entries
    // table it needs two anchors, hence the separate bottom rule.
    lp = placeView(m_pOwnValue, kOwnValueWidth, kOwnTextHeight, RULE_RIGHT_OF, m_pOwnRank, 0, 0, 0, kOwnTextBottom);
    if (lp) lp->addRule(RULE_PARENT_BOTTOM, panel);
    panel->addChild(m_pOwnValue, 0, 0, false);

    m_pClose = friendButton(kCloseTexture, kClosePressedTexture, kCloseSize, kCloseSize);
    placeView(m_pClose, kCloseSize, kCloseSize, RULE_PARENT_TOP | RULE_PARENT_RIGHT, panel, 0, kCloseMargin,
              kCloseMargin);
    panel->addChild(m_pClose, kCloseTouch, kCloseTouch, true);
}

// The test of src matters before onCreate: m_pClose is still null then, and an event without a
// source would otherwise count as the close button.
int CRankFrame::onEvent(int msg, CView* src, int a, int b) {
    if (msg == UI_EVENT_CLICK && src && src == m_pClose) {
        processClose();
        return 0;
    }
    return CFrame::onEvent(msg, src, a, b);
}

// Rank 9999 still gets the text with a number; 10000, 0 and negative ranks get the one without.
// updataFrame passes 0 when there is no list.
int CRankFrame::ownRankTextId(int rank) { return rank >= 1 && rank <= kLastRankShown ? kOwnRankText : kNoOwnRankText; }

// Stores the id and passes it on; the caller follows with updataFrame to rebuild the tables and
// the own line.
void CRankFrame::setCurrentList(int id) {
    m_nCurrentList = static_cast<unsigned>(id);
    m_pEntries->setRankType(id);
}

void CRankFrame::updataFrame() {
    m_pTags->updateTableFrame();
    m_pEntries->updateTableFrame();
    // The own rank and own value views are both made in onCreate, so this one check covers the
    // two. Before that only the tables are updated.
    if (!m_pOwnRank) return;
    // Hidden first, so the value of the list shown before does not stay when the new list has none
    // or is not found.
    m_pOwnValue->setVisible(false);
    const RankItem* list = RankListFrame::listOf(static_cast<int>(m_nCurrentList));
    const int rank = list ? list->nMyRank : 0;
    if (list && !list->strMyNum.empty()) {
        m_pOwnValue->setText(list->strMyNum);
        m_pOwnValue->setVisible(true);
    }
    const int text = ownRankTextId(rank);
    // Only kOwnRankText takes the rank as an argument: rank 12 gives that text with 12 in it, rank
    // 0 gives the plain kNoOwnRankText.
    m_pOwnRank->setText(text == kOwnRankText ? getFmtStr(text, rank) : getErrStr(text));
}

// The id is cleared directly and not through setCurrentList, so the entries table is not handed 0
// as a rank type.
void CRankFrame::uiSateReset() {
    m_pTags->stateReset();
    m_pEntries->stateReset();
    m_nCurrentList = 0;
}

void CRankFrame::processClose() {
    uiSateReset();
    setVisible(false);
}

// Null as well when there is no UI manager or content view yet, or when the view with this id is
// of another class.
CRankFrame* CRankFrame::existing() {
    CUIManager* ui = CUIManager::peekInstance();
    CView* content = ui ? ui->getContentView() : nullptr;
    return content ? dynamic_cast<CRankFrame*>(content->getChildViewById(kViewId)) : nullptr;
}

// True also when the lists have only been asked for; this call then leaves showing the window to
// didGetRank.
bool CRankFrame::showRanking() {
    GENGINE_ASSERT_GAME_LOCK();
    CRankFrame* window = NavigateAction::createRankFrame();
    if (!window) return false;
    const RankData& ranks = CDataPool::getInsance()->m_rankData;
    // A first list in the pool is taken to mean that the rankings have arrived, so no request is
    // sent again.
    if (const RankItem* first = ranks.valueRankItemByIndex(0)) {
        window->uiSateReset();
        window->setCurrentList(first->nSort);
        window->updataFrame();
        window->setVisible(true);
        window->bringToTop();
        return true;
    }
    friendAct(new CRankDelegate())->GetRank();
    return true;
}

// The window is looked up again instead of being remembered from the request, since it may be gone
// by the time the reply comes. Without a window or a first list nothing changes.
void CRankDelegate::didGetRank() {
    GENGINE_ASSERT_GAME_LOCK();
    CRankFrame* window = CRankFrame::existing();
    const RankItem* first = CDataPool::getInsance()->m_rankData.valueRankItemByIndex(0);
    if (!window || !first) return;
    window->setCurrentList(first->nSort);
    window->updataFrame();
    window->setVisible(true);
    window->bringToTop();
}

} // namespace GEngine
