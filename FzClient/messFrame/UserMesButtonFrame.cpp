/*
 * Builds the info centre's column of buttons and carries out their clicks. onCreate puts the
 * buttons on one panel and binds them to onClick with their type, except the FAQ button, which
 * goes straight to openFaq. onClick remembers the type, then switches a panel through the callback
 * given at construction, opens a screen, sets the shell's exit code or sends a request. Requests
 * come from menuRequest, which shows the waiting view; the reply in CGetInfoDelegate hides it
 * again before opening its dialog.
 */
#include "FzClient/messFrame/UserMesButtonFrame.h"

#include <utility>

#include "FzClient/ExitCode.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/animalList/CGeniusGraphDialog.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/IErrorPresenter.h"
#include "FzClient/dialog/CBadgeDialog.h"
#include "FzClient/dialog/CMatchSignUpDialog.h"
#include "FzClient/friend/CRankFrame.h"
#include "FzClient/messFrame/MatchPage.h"
#include "FzClient/protocol/RanchActDelegate.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzClient/taskFrame/TaskContentFrame.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CClickBinding.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

namespace {

constexpr int kFaqTexture = 8184;
constexpr int kFaqPressedTexture = 8161;

// The no-match box's positive button; the box owns it.
class CNoMatchDialogListener : public CUIMouseListener {
public:
    void mouseClicked(const CUIMouseEvent&) override {
        if (CUIManager* ui = CUIManager::peekInstance()) ui->hideMessageBox();
        UserMesButtonFrame::openMatchPage();
    }
};

void hideWaiting() {
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showWaitingView(false);
}

// The atlas of the ranch shown, once its collection is in the data pool.
void openAtlas() {
    if (CGeniusGraphDialog* atlas = NavigateAction::createGeniusGraph())
        atlas->showDialog(CDataPool::getInsance()->getShownRanch());
}

// The replies of the menu's requests; each ends the wait first.
class CGetInfoDelegate : public RanchActDelegate {
public:
    void didGetGeniusList(std::string& creHex) override {
        GENGINE_ASSERT_GAME_LOCK();
        hideWaiting();
        CDataPool* pool = CDataPool::getInsance();
        // An empty mask leaves the collection in the pool as it was, and the atlas opens all the
        // same.
        if (!creHex.empty()) pool->getCurRanchAnimalData().setMaskAnimal(creHex);
        // The flag lets onClick open the atlas without a request. It speaks for the player's own
        // ranch, so a visit must not set it.
        if (pool->isInSelfRanch()) pool->m_bGeniusList = true;
        openAtlas();
    }
    void didGetMatchInfo() override {
        GENGINE_ASSERT_GAME_LOCK();
        hideWaiting();
        const MatchData& matches = CDataPool::getInsance()->m_matchData;
        // With at least one match the sign-up dialog opens; with none, a box shows the description
        // from the match data and its button leads to the match page.
        if (matches.getMatchSize() > 0) {
            if (CMatchSignUpDialog* dialog = NavigateAction::createMatchSignUpDialog()) dialog->showDialog();
            return;
        }
        if (CUIManager* ui = CUIManager::peekInstance())
            ui->showMessageBox(getErrStr(UserMesButtonFrame::kNoMatchTitle), matches.strDscp, std::string(),
                               new CNoMatchDialogListener());
    }
    void didGetMedalInfo() override {
        GENGINE_ASSERT_GAME_LOCK();
        hideWaiting();
        if (CBadgeDialog* dialog = NavigateAction::createBadgeDialog()) dialog->showDialog();
    }
};

// The waiting view is already up when this returns, so the caller must send the request: it is the
// reply that takes the view down.
RanchActRequest* menuRequest() {
    CDataPool* pool = CDataPool::getInsance();
    auto* request = new RanchActRequest(pool->getShownRanch(), pool->getCurRanchId());
    request->setDelegate(new CGetInfoDelegate());
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showWaitingView(true);
    return request;
}

// Takes the text id of the page's name, which is put into the kNoPageText format.
void toastNoPage(int which) {
    if (IErrorPresenter* p = getErrorPresenter()) p->showToast(getFmtStr(UserMesButtonFrame::kNoPageText, getErrStr(which)), -1, false);
}

} // namespace

UserMesButtonFrame::UserMesButtonFrame(PanelSwitch showPanel) : m_showPanel(std::move(showPanel)) {
    setAlpha(0.0f);
    setId(kViewId);
}

// Sets a button against the left or right side of the panel, 15 in from it, and below the given
// view, or at the panel's top when that is null. m_pPanel must exist first. The click binding
// holds a plain pointer to this frame, so the button must not be clicked after the frame is gone.
CButton* UserMesButtonFrame::addButton(int type, int texture, int w, CView* above, bool left, int margin) {
    CButton* b = makeCommButton(buttonId(type), texture, NavigateAction::kCommPressedTexture, PRESSED_OVER);
    b->setSize(w, 32);
    if (CUIRelativeLayoutParams* lp = b->getLayoutParams()) {
        lp->addRule(left ? RULE_PARENT_LEFT : RULE_PARENT_RIGHT, m_pPanel);
        if (above)
            lp->addRule(RULE_BELOW, above);
        else
            lp->addRule(RULE_PARENT_TOP, m_pPanel);
        (left ? lp->m_leftMargin : lp->m_rightMargin) = 15;
        lp->m_topMargin = margin;
    }
    bindClick(b, [this, type](const CUIMouseEvent&) { onClick(type); });
    m_pPanel->addChild(b, 0, 0, true);
    return b;
}

void UserMesButtonFrame::onCreate() {
    m_pPanel = new CView();
    m_pPanel->setId(kPanelId);
    m_pPanel->setAlpha(0.0f);
    m_pPanel->setSize(kWidth, 288);
    if (CUIRelativeLayoutParams* lp = m_pPanel->getLayoutParams()) lp->addRule(RULE_PARENT_BOTTOM | RULE_PARENT_LEFT, this);
    addChild(m_pPanel, 0, 0, true);

    CButton* rank = addButton(TYPE_RANK, 8181, 60, nullptr, true, 35);
    CButton* atlas = addButton(TYPE_ATLAS, 8207, 48, nullptr, false, 35);
    // Replaces the id 410 + 11 = 421 that addButton gave; getButton has to treat this type apart
    // for that reason.
    atlas->setId(kAtlasId);
    atlas->setMinTouchArea(48, 40, true);
    CButton* match = addButton(TYPE_MATCH, 2100062, 64, rank, true, 5);
    addButton(TYPE_BADGE, 2100061, 48, rank, false, 5)->setMinTouchArea(48, 40, true);
    m_pForm = addButton(TYPE_FORM, 8140, 80, match, true, 5);
    // Marks the button without setting m_nLastType. The next updataMesButton selects by that
    // field, and clears the mark if it still holds TYPE_NONE.
    m_pForm->setSelected(true);

    CButton* faq = makeCommButton(buttonId(TYPE_FAQ), kFaqTexture, kFaqPressedTexture, PRESSED_OVER);
    faq->setSize(32, 32);
    if (CUIRelativeLayoutParams* lp = faq->getLayoutParams()) {
        lp->addRule(RULE_PARENT_RIGHT, m_pPanel);
        lp->addRule(RULE_BELOW, match);
        lp->m_rightMargin = 15;
        lp->m_topMargin = 5;
    }
    faq->setMinTouchArea(64, 40, true);
    bindClick(faq, [](const CUIMouseEvent&) { openFaq(); });
    m_pPanel->addChild(faq, 0, 0, true);

    m_pMess = addButton(TYPE_MESS, 8143, 120, m_pForm, true, 5);
    m_pTask4 = addButton(TYPE_TASK4, 8157, 64, m_pMess, true, 5);
    m_pTask = addButton(TYPE_TASK, 8141, 48, m_pMess, false, 5);
    // In the forum channel no chat button is made: m_pChat stays null, which later code must allow
    // for, and the forum button takes the left place.
    if (CDataPool::getInsance()->m_nChannel == kForumChannel) {
        m_pForum = addButton(TYPE_FORUM, 2100075, 48, m_pTask4, true, 5);
    } else {
        m_pChat = addButton(TYPE_CHAT, 2100076, 64, m_pTask4, true, 5);
        m_pForum = addButton(TYPE_FORUM, 2100075, 48, m_pTask4, false, 5);
    }
}

// Gives null before onCreate has made the panel and when the view found is not a CButton. TYPE_FAQ
// can be asked for too, as id 410 + 100 = 510.
CButton* UserMesButtonFrame::getButton(int type) const {
    CView* found = m_pPanel ? m_pPanel->getChildViewById(type == TYPE_ATLAS ? kAtlasId : buttonId(type)) : nullptr;
    return dynamic_cast<CButton*>(found);
}

// A type other than the three panel types leaves none of the three buttons selected.
void UserMesButtonFrame::select(int type) {
    if (m_pForm) m_pForm->setSelected(type == TYPE_FORM);
    if (m_pMess) m_pMess->setSelected(type == TYPE_MESS);
    if (m_pTask) m_pTask->setSelected(type == TYPE_TASK);
}

void UserMesButtonFrame::updataMesButton() {
    GENGINE_ASSERT_GAME_LOCK();
    // The panel stands for the buttons that onCreate makes with it, so the two task buttons are
    // used below without a test of their own.
    if (!m_pPanel) return;
    select(m_nLastType);
    const bool own = CDataPool::getInsance()->isInSelfRanch();
    m_pTask->setVisible(own);
    m_pTask4->setVisible(own);
    if (m_pChat) m_pChat->setVisible(own);
    if (m_pForum) m_pForum->setVisible(own);
}

void UserMesButtonFrame::onClick(int type) {
    GENGINE_ASSERT_GAME_LOCK();
    // A second click on the panel button last used is dropped, while the other buttons act on each
    // click. Since their types are remembered as well, a click on the form button after the
    // ranking goes through again.
    if (type == m_nLastType && (type == TYPE_FORM || type == TYPE_MESS || type == TYPE_TASK)) return;
    m_nLastType = type;
    CDataPool* pool = CDataPool::getInsance();
    switch (type) {
    case TYPE_FORM:
        select(TYPE_FORM);
        if (m_showPanel) m_showPanel(kFormView);
        break;
    case TYPE_MESS:
        if (m_showPanel) m_showPanel(kMessView);
        select(TYPE_MESS);
        break;
    case TYPE_TASK:
        select(TYPE_TASK);
        if (m_showPanel) m_showPanel(kTaskView);
        break;
    case TYPE_TASK4:
        TaskContentFrame::processTask(TASK_TYPE_SPECIAL);
        break;
    case TYPE_RANK:
        CRankFrame::showRanking();
        break;
    case TYPE_ATLAS:
        // Both tests are needed: the flag may be set from home while another ranch is shown, whose
        // collection has to be fetched.
        if (pool->isInSelfRanch() && pool->m_bGeniusList)
            openAtlas();
        else
            menuRequest()->GetGeniusList(pool->getCurRanchId());
        break;
    case TYPE_MATCH: menuRequest()->getMatchInfo(); break;
    case TYPE_BADGE: menuRequest()->getMedalInfo(); break;
    case TYPE_FORUM:
        // The forum channel opens its page even with no address in the pool; elsewhere an empty
        // address gives a toast. The chat page below has no such exception.
        if (pool->m_nChannel == kForumChannel || !pool->m_strBBSUrl.empty())
            ExitCode::s_RetCode = ExitCode::RET_FORUM_PAGE;
        else
            toastNoPage(kForumText);
        break;
    case TYPE_CHAT:
        if (!pool->m_strChatUrl.empty())
            ExitCode::s_RetCode = ExitCode::RET_CHAT_PAGE;
        else
            toastNoPage(kChatText);
        break;
    default: break;
    }
}

void UserMesButtonFrame::openFaq() { ExitCode::s_RetCode = ExitCode::RET_HELP; }

std::string UserMesButtonFrame::matchPageUrl(const std::string& page, const std::string& session, uint32_t uid,
                                             const std::string& key) {
    return MatchPage::url(page, session, uid, key);
}

// The address is read from the pool at the time of the click, not kept from when the box was
// shown.
void UserMesButtonFrame::openMatchPage() { MatchPage::open(CDataPool::getInsance()->m_matchData.strUrl); }

} // namespace GEngine
