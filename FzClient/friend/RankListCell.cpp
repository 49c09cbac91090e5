/*
 * Shows one ranking entry and starts a visit to its player. The child views are built once from
 * the cell's height, and updateListCell then refills them whenever the table reuses the cell for
 * another entry. Between updates the cell keeps just the list id and the rank, and a click on the
 * visit button looks the entry up again, so no pointer into the rankings is held. The size must be
 * set before the children are created.
 */
#include "FzClient/friend/RankListCell.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CTextFormat.h"
#include "FzClient/friend/CRankFrame.h"
#include "FzClient/friend/FriendViews.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace {

constexpr int kRankSize = 32;
constexpr int kRankLeft = 5;
constexpr int kPhotoInset = 5;
constexpr int kGap = 4;
constexpr int kTextTop = 3;
constexpr int kNickWidth = 96;
constexpr int kValueWidth = 185;
constexpr int kValueFontSize = 10;
constexpr int kVisitWidth = 64;
constexpr int kVisitHeight = 32;
constexpr int kFollowedSize = 32;
constexpr int kFollowedRight = 5;

// Null when either the list or the rank within it is missing; both callers test for that.
const tag_base_rank* entryOf(int listId, int rank) {
    const RankItem* list = CDataPool::getInsance()->m_rankData.valueRankItemById(listId);
    return list ? list->valueRankInfoById(rank) : nullptr;
}

} // namespace

RankListCell::RankListCell() {
    setId(kViewId);
    setAlpha(0.0f);
}

void RankListCell::onCreate() { createListCell(); }

// The rank text doubles as the mark that the children exist, so a second call adds nothing. The
// views form a chain from the left edge: rank, photo, then the two texts, each placed against the
// one before, so the anchors must be made in this order.
void RankListCell::createListCell() {
    if (m_pRank) return;
    const int h = getHeight();
    m_pRank = new CStatic();
    m_pRank->setStyle(STATIC_TEXT_CENTER);
    placeView(m_pRank, kRankSize, kRankSize, RULE_PARENT_LEFT | RULE_CENTER_VERTICAL, this, kRankLeft);
    addChild(m_pRank, 0, 0, false);

    m_pPhoto = new CView();
    m_pPhoto->setAlpha(1.0f);
    CUIRelativeLayoutParams* lp = placeView(m_pPhoto, h - kPhotoInset, h - kPhotoInset, RULE_RIGHT_OF, m_pRank, kGap);
    if (lp) lp->addRule(RULE_CENTER_VERTICAL, this);
    addChild(m_pPhoto, 0, 0, false);

    m_pNick = new CTextView(1);
    // Each text takes half the height less its top margin, so the two fill the cell: at a height
    // of 50 that is 3 + 22 for the nickname and 3 + 22 for the value.
    lp = placeView(m_pNick, kNickWidth, h / 2 - kTextTop, RULE_RIGHT_OF, m_pPhoto, kGap, kTextTop);
    if (lp) lp->addRule(RULE_PARENT_TOP, this);
    addChild(m_pNick, 0, 0, false);

    m_pValue = new CTextView(1);
    m_pValue->setFontSize(kValueFontSize);
    lp = placeView(m_pValue, kValueWidth, h / 2 - kTextTop, RULE_RIGHT_OF, m_pPhoto, kGap, kTextTop);
    if (lp) lp->addRule(RULE_BELOW, m_pNick);
    addChild(m_pValue, 0, 0, false);

    m_pVisit = friendButton(kVisitTexture, kVisitPressedTexture, kVisitWidth, kVisitHeight);
    placeView(m_pVisit, kVisitWidth, kVisitHeight, RULE_PARENT_RIGHT | RULE_CENTER_VERTICAL, this);
    addChild(m_pVisit, 0, 0, true);

    m_pFollowed = friendButton(kFollowedTexture, kFollowedPressedTexture, kFollowedSize, kFollowedSize);
    lp = placeView(m_pFollowed, kFollowedSize, kFollowedSize, RULE_LEFT_OF, m_pVisit, 0, 0, kFollowedRight);
    if (lp) lp->addRule(RULE_CENTER_VERTICAL, this);
    m_pFollowed->setVisible(false);
    addChild(m_pFollowed, 0, 0, true);
}

// Until the children exist, or when the entry is missing, nothing changes: the cell keeps its
// former texts along with the rank and list id that belong to them.
void RankListCell::updateListCell(int rank, int listId) {
    const tag_base_rank* entry = entryOf(listId, rank);
    if (!entry || !m_pRank) return;
    m_nRank = rank;
    m_nListId = listId;
    // Set on every update, since a reused cell may go from the player's own entry to another's or
    // back.
    m_pVisit->setVisible(entry->UID != CDataPool::getInsance()->getLoginUserId());
    m_pRank->setCaption(CTextFormat::format("%d", entry->ID));
    m_pPhoto->setTextureId(entry->PID, std::string());
    m_pNick->setText(entry->strNick);
    m_pValue->setText(entry->strShow);
    // The followed check of the microblog platform answers no in this system, and
    // an entry keeps only whether its player has a microblog id: never shown.
    m_pFollowed->setVisible(false);
}

int RankListCell::onEvent(int msg, CView* src, int a, int b) {
    if (msg == UI_EVENT_CLICK && src && src == m_pVisit) {
        processVisit();
        return 0;
    }
    return CFrame::onEvent(msg, src, a, b);
}

void RankListCell::processVisit() {
    // The rankings may have changed since the cell was filled, so the entry is found and checked
    // against the own id again.
    const tag_base_rank* entry = entryOf(m_nListId, m_nRank);
    if (!entry || entry->UID == CDataPool::getInsance()->getLoginUserId()) return;
    // The id is copied out, so the entry pointer is not needed once the window is hidden.
    const uint32_t uid = entry->UID;
    if (CRankFrame* window = CRankFrame::existing()) window->setVisible(false);
    visitPlayer(uid);
}

} // namespace GEngine
