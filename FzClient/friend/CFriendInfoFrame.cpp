/*
 * Lays out the friend grid with its spinner and turns paging into requests to the server. A swipe
 * on the frame drives the spinner, whose events reach CPageDelegate; that works out the page
 * number through FriendRules and calls requestPage. The current page and the number of friends are
 * read from the data pool each time, so the frame keeps no page number of its own.
 */
#include "FzClient/friend/CFriendInfoFrame.h"

#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/friend/CFriendInfoAdapter.h"
#include "FzClient/friend/FriendRules.h"
#include "FzClient/friend/FriendViews.h"
#include "FzClient/protocol/CGetFriendListDelegete.h"
#include "FzClient/protocol/CGetFriendListRequest.h"
#include "FzCore/ui/CGridView.h"
#include "FzCore/ui/CStatic.h"

namespace GEngine {

namespace {

constexpr int kGridWidth = 310;
constexpr int kGridHeight = 230;
constexpr int kGridPadding = 4;
constexpr int kRowSpace = 12;
constexpr int kColumnSpace = 6;
constexpr int kColumns = 2;
constexpr int kSpinnerWidth = 120;
constexpr int kSpinnerHeight = 32;
constexpr int kSpinnerTouch = 48;

// The whole friend order, not just the entries of the current page.
int friendCount() { return CDataPool::getInsance()->m_friendData.getFriendNum(); }
int pageIndex() { return CDataPool::getInsance()->m_friendList.nPage; }

} // namespace

CFriendInfoFrame::CFriendInfoFrame() {
    setId(kViewId);
    setSize(kWidth, kHeight);
    setAlpha(0.0f);
}

// The grid must exist before the spinner, which is placed below it.
void CFriendInfoFrame::onCreate() {
    m_pLabel = new CStatic();
    placeView(m_pLabel, kWidth, kHeight, RULE_PARENT_TOP | RULE_PARENT_LEFT, this);
    addChild(m_pLabel, 0, 0, false);

    m_pGrid = new CGridView();
    m_pGrid->setId(kGridViewId);
    m_pGrid->setAlpha(0.0f);
    m_pGrid->setNumColumns(kColumns);
    m_pGrid->setPadding(kGridPadding, kGridPadding, kGridPadding, kGridPadding);
    m_pGrid->setVerticalSpace(kRowSpace);
    m_pGrid->setHorizontalSpace(kColumnSpace);
    // The adapter passes this frame on to the listeners of the cells, which need it to reach the
    // spinner when swiped.
    m_pGrid->setAdapter(new CFriendInfoAdapter(this));
    placeView(m_pGrid, kGridWidth, kGridHeight, RULE_PARENT_TOP | RULE_PARENT_LEFT, this);
    addChild(m_pGrid, 0, 0, true);

    m_pSpinner = new SpinFrame(SPIN_TYPE_PAGER);
    m_pSpinner->setEventDelegate(new CPageDelegate());
    CUIRelativeLayoutParams* lp = placeView(m_pSpinner, kSpinnerWidth, kSpinnerHeight, RULE_BELOW, m_pGrid);
    if (lp) lp->addRule(RULE_CENTER_HORIZONTAL, this);
    addChild(m_pSpinner, kSpinnerTouch, kSpinnerTouch, true);

    addMouseListener(new CGirdPageListener(this));
}

// Both parts are null until onCreate has run; a call before that does nothing.
void CFriendInfoFrame::updateFrame() {
    if (m_pGrid) m_pGrid->updateByAdapter();
    if (m_pSpinner) m_pSpinner->setSpinText(FriendRules::pageText(pageIndex(), friendCount()));
}

// A page below zero becomes 0 before the cast, which would otherwise turn -1 into a huge unsigned
// number.
void CFriendInfoFrame::requestPage(int page) {
    CGetFriendListRequest::requestPage(page > 0 ? static_cast<unsigned>(page) : 0u, new CGetFriendListDelegete());
}

// No value means there is no other page, and nothing is sent. Pages count from 0, so 13 friends
// fill pages 0 to 2, and going on from page 2 wraps round to 0.
void CFriendInfoFrame::CPageDelegate::didIncrEvent(SpinFrame*) {
    if (std::optional<int> page = FriendRules::nextPage(pageIndex(), friendCount())) requestPage(*page);
}

void CFriendInfoFrame::CPageDelegate::didDecrEvent(SpinFrame*) {
    if (std::optional<int> page = FriendRules::previousPage(pageIndex(), friendCount())) requestPage(*page);
}

// Goes through the spinner instead of calling requestPage, so a swipe follows the same rules as
// the plus and minus. A plain touch matches neither direction and does nothing.
void CGirdPageListener::mouseClicked(const CUIMouseEvent& ev) {
    SpinFrame* spinner = m_pFrame ? m_pFrame->getSpinner() : nullptr;
    if (!spinner) return;
    if (ev.getExtra() == SWIPE_TO_LEFT)
        spinner->doDecre();
    else if (ev.getExtra() == SWIPE_TO_RIGHT)
        spinner->doIncre();
}

} // namespace GEngine
