/*
 * Shows the prison picture with its three buttons and carries a click on a bail button through to
 * a request. processBail checks the time served and opens a box; PrisonListener, the box's
 * listener, calls BailSelf or BailFriend, which check what the player has and send the request
 * with a PrisonDelegate for the reply. The ranch shown is read from the data pool again at each
 * step up to the request, so a change of ranch while the box is open counts.
 */
#include "FzClient/mainFrame/PrisonFrame.h"

#include <string>

#include "FzClient/NavigateAction.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

namespace {

const int kTextHeight = 32;
const int kTextFontSize = 10;
const int kTextStyle = 41;

std::string duration(long long seconds) {
    std::string out;
    CDataPool::TimetoNow(seconds, out);
    return out;
}

// The bail box, from its own button or from the reply.
void hideBox() {
    // With no UI manager there is no box to hide.
    if (CUIManager* ui = CUIManager::peekInstance())
        ui->hideMessageBox();
}

} // namespace

// The three buttons stay null until onCreate, and updataPrison relies on that.
PrisonFrame::PrisonFrame() : m_pText(new CTextView(-1)), m_pPicture(new CView()) {
    setSize(kSize, kSize);
}

// Places the button by rules relative to the picture and makes it the picture's child, so the
// picture must be set up first.
CButton* PrisonFrame::button(int texture, int rules) {
    CButton* b = makeCommButton(kCommButtonNone, texture, kPressed);
    b->setSize(kButtonWidth, kButtonHeight);
    b->getLayoutParams()->addRule(rules, m_pPicture);
    m_pPicture->addChild(b, 0, 0, true);
    return b;
}

void PrisonFrame::onCreate() {
    m_pPicture->setSize(kSize, kSize);
    m_pPicture->setTextureId(kPicture, std::string());
    m_pPicture->setAlpha(1.0f);
    m_pPicture->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, this);
    addChild(m_pPicture, 0, 0, true);

    m_pText->setSize(kSize, kTextHeight);
    m_pText->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_PARENT_TOP, m_pPicture);
    m_pText->setFontSize(kTextFontSize);
    m_pText->setTextViewStyle(kTextStyle);
    m_pPicture->addChild(m_pText, 0, 0, false);

    m_pBailSelf = button(kBailSelfTexture, RULE_PARENT_LEFT | RULE_PARENT_BOTTOM);
    m_pBailFriend = button(kBailFriendTexture, RULE_CENTER_HORIZONTAL | RULE_PARENT_BOTTOM);
    m_pFriends = button(kFriendsTexture, RULE_PARENT_RIGHT | RULE_PARENT_BOTTOM);
}

void PrisonFrame::updataPrison() {
    // Before onCreate there are no buttons to switch; a null bail button stands for all three.
    if (!m_pBailSelf)
        return;
    CDataPool* pool = CDataPool::getInsance();
    if (mainrules::isOwnRanch(*pool)) {
        m_pBailSelf->setVisible(true);
        m_pFriends->setVisible(true);
        m_pBailFriend->setVisible(false);
        return;
    }
    // In another user's ranch only the friend bail can show, and these four relations rule it out,
    // which leaves the picture without a button.
    const uint32_t fri = mainrules::shownUser(*pool).IsFri;
    using namespace mainrules;
    m_pBailFriend->setVisible(!(fri == FRI_STRANGER || fri == FRI_ASKED || fri == FRI_REMOVED || fri == FRI_SYSTEM));
    m_pFriends->setVisible(false);
    m_pBailSelf->setVisible(false);
}

void PrisonFrame::showPrisonFrame() {
    // The buttons are set before the frame shows, so those of the ranch shown before do not
    // appear.
    updataPrison();
    setVisible(mainrules::shownUserInPrison(*CDataPool::getInsance()));
}

void PrisonFrame::hidenPrisonFrame() {
    setVisible(false);
}

int PrisonFrame::onEvent(int msg, CView* src, int, int) {
    if (msg != UI_EVENT_CLICK || !src)
        return 0;
    // Both bail buttons share one path; processBail tells them apart by the ranch shown.
    if (src == m_pBailSelf || src == m_pBailFriend) {
        processBail();
    } else if (src == m_pFriends) {
        hidenPrisonFrame();
        NavigateAction::showFridFrame();
    }
    return 0;
}

void PrisonFrame::processBail() {
    using namespace mainrules;
    CDataPool* pool = CDataPool::getInsance();
    const bool own = isOwnRanch(*pool);
    const long long term = pool->getParam(CDataPool::PARAM_PRISON_TERM);
    const long long mustServe = pool->getParam(CDataPool::PARAM_PRISON_SERVED_BEFORE_BAIL);
    // The served time is worked out from the release time. With a term of 3600 seconds and 3000
    // left, 600 are served; if 900 must be served, the toast names 900 and the missing 300.
    const long long left = shownUser(*pool).uPM - nowSeconds();
    const long long served = term - left;
    if (served < mustServe) {
        toast(getFmtStr(kTooEarlyText, duration(mustServe), duration(mustServe - served)));
        return;
    }
    // The cost and the text hang on the same flag, so the price in the box is the one for the bail
    // it describes.
    const int cost = pool->getParam(own ? PARAM_BAIL_SELF_COST : PARAM_BAIL_FRIEND_COST);
    const std::string content = getFmtStr(own ? kBailSelfText : kBailFriendText, duration(left), cost);
    CUIManager::getInstance()->showMessageBox(getErrStr(kBailTitle), content, std::string(), new PrisonListener(this));
}

void PrisonFrame::BailSelf() {
    hideBox();
    CDataPool* pool = CDataPool::getInsance();
    // The box may be confirmed after the ranch changed; bailing oneself out is then dropped
    // without a message.
    if (!mainrules::isOwnRanch(*pool))
        return;
    const int cost = pool->getParam(mainrules::PARAM_BAIL_SELF_COST);
    // The gold must exceed the cost: at a cost of 500, 501 is enough and 500 brings up the gold
    // text.
    if (static_cast<long long>(pool->m_myUserInfo.uGold) > cost) {
        (new RanchActRequest(pool->getCurRanch(), pool->getCurRanchId()))->setDelegate(new PrisonDelegate())->BailSelf();
        return;
    }
    showLevelErr(kBailSelfGoldText, cost);
}

void PrisonFrame::BailFriend() {
    hideBox();
    CDataPool* pool = CDataPool::getInsance();
    if (mainrules::isOwnRanch(*pool))
        return;
    const int level = pool->getParam(mainrules::PARAM_BAIL_FRIEND_LEVEL);
    const int cost = pool->getParam(mainrules::PARAM_BAIL_FRIEND_COST);
    // The level is tested before the gold, so a player short of both hears only of the level.
    // Reaching the level exactly is enough.
    if (static_cast<long long>(pool->m_myUserInfo.uLevel) < level) {
        showLevelErr(kBailFriendLevelText, level);
        return;
    }
    if (static_cast<long long>(pool->m_myUserInfo.uGold) <= cost) {
        showLevelErr(kBailFriendGoldText, cost);
        return;
    }
    (new RanchActRequest(pool->getCurRanch(), pool->getCurRanchId()))->setDelegate(new PrisonDelegate())->BailFriend();
}

PrisonListener::PrisonListener(PrisonFrame* frame) : m_pFrame(frame), m_frame(frame) {}

void PrisonListener::mouseClicked(const CUIMouseEvent&) {
    // The guard is tested before m_pFrame is used, since the raw pointer cannot tell that the
    // frame is gone.
    if (!m_frame)
        return;
    if (mainrules::isOwnRanch(*CDataPool::getInsance()))
        m_pFrame->BailSelf();
    else
        m_pFrame->BailFriend();
}

void PrisonDelegate::didBailSelf() {
    hideBox();
}

void PrisonDelegate::didBailFriend() {
    hideBox();
}

} // namespace GEngine
