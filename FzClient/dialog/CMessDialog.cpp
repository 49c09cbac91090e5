/*
 * Shows one message at a time from the list of one kind, with paging and buttons for what can be
 * done about it. A message goes to the updataDialog overload for its type, which calls begin to
 * note id, sender, index and ranch, picks the buttons, and passes on to the BaseMess overload for
 * photo, name, text and page number. Paging goes through didPageEvent and fill into the same path.
 * The actions work from the noted values instead of a message pointer, and server replies come
 * back through MessActDelegate. onCreate must have run before a message can be shown.
 */
#include "FzClient/dialog/CMessDialog.h"

#include "FzClient/CGetRanchInfoDelegate.h"
#include "FzClient/ExitCode.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/animalList/DialogParts.h"
#include "FzClient/commctrl/CTitleBarFrame.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/commctrl/SpinFrame.h"
#include "FzClient/data/BaseMess.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/mainFrame/MainFrameHelper.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzClient/protocol/RanchInfoRequest.h"
#include "FzClient/protocol/TaskSync.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"
#include "FzCore/ui/CTextView.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace {

constexpr int kVisitTexture = 8144;
constexpr int kReplyTexture = 8133;
constexpr int kCloseTexture = 8135;
constexpr int kDeleteTexture = 8177;
constexpr int kAddFriendTexture = 8178;
constexpr int kManageTexture = 8249;

uint32_t player() { return CDataPool::getInsance()->getLoginUserId(); }

void showWaiting(bool on) {
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showWaitingView(on);
}

// Null is allowed because the delete, add-friend and manage buttons exist only for some kinds.
void setShown(CView* view, bool shown) {
    if (view) view->setVisible(shown);
}

} // namespace

CMessDialog::CMessDialog(int kind) : m_nKind(kind), m_pTitleBar(new CTitleBarFrame()), m_pSpinner(new SpinFrame(SPIN_TYPE_COUNT)) {
    m_pSpinner->setEventDelegate(new MessDialogPageDelegate(this));
}

// The title bar and the spinner join the dialog when it is built; ones never
// built are still ours.
CMessDialog::~CMessDialog() {
    if (!m_pTitleBar->getParent()) m_pTitleBar->release();
    if (!m_pSpinner->getParent()) m_pSpinner->release();
}

void CMessDialog::onCreate() {
    // The base part comes first: the buttons of a kind are placed on its board and below its name.
    createBaseDialog();
    switchDialog(m_nKind);
}

// The board and the view given as below must exist already. x is the distance from the board's
// left edge, top the gap under that view.
CButton* CMessDialog::addButton(int id, int texture, int x, CView* below, int top) {
    CButton* b = makeCommButton(id, texture, NavigateAction::kCommPressedTexture, PRESSED_OVER);
    b->setSize(64, 32);
    b->setFontSize(10);
    b->getLayoutParams()->setMargin(x, top, 0, 0);
    b->getLayoutParams()->addRule(RULE_PARENT_LEFT, m_pBoard);
    b->getLayoutParams()->addRule(RULE_BELOW, below);
    m_pBoard->addChild(b, 0, 0, true);
    return b;
}

void CMessDialog::createBaseDialog() {
    m_pBoard = dialogparts::addBoard(this, kBoardWidth, kBoardHeight);
    m_pBoard->setAlpha(1.0f);
    m_pTitleBar->setId(ID_TITLE);
    m_pTitleBar->setSize(kBoardWidth, 40);
    m_pTitleBar->setAlpha(0.0f);
    m_pTitleBar->getLayoutParams()->addRule(RULE_PARENT_TOP | RULE_PARENT_LEFT, m_pBoard);
    m_pBoard->addChild(m_pTitleBar, 0, 0, true);
    m_pTitleBar->hidenCloseButton();
    m_pTitleBar->setTitle(getErrStr(TEXT_TITLE).c_str());

    m_pPhoto = new CView();
    m_pPhoto->setId(ID_PHOTO);
    m_pPhoto->setSize(64, 64);
    m_pPhoto->getLayoutParams()->setMargin(20, 5, 0, 0);
    m_pPhoto->getLayoutParams()->addRule(RULE_PARENT_LEFT, m_pBoard);
    m_pPhoto->getLayoutParams()->addRule(RULE_BELOW, m_pTitleBar);
    m_pBoard->addChild(m_pPhoto, 0, 0, false);

    m_pName = new CStatic(true);
    m_pName->setId(ID_NAME);
    m_pName->setSize(84, 20);
    m_pName->setStyle(STATIC_TEXT_CENTER);
    m_pName->setFontColor(0x000000);
    m_pName->setAlpha(0.0f);
    m_pName->getLayoutParams()->setMargin(10, 5, 0, 0);
    m_pName->getLayoutParams()->addRule(RULE_PARENT_LEFT, m_pBoard);
    m_pName->getLayoutParams()->addRule(RULE_BELOW, m_pPhoto);
    m_pBoard->addChild(m_pName, 0, 0, false);

    m_pText = new CTextView(-1);
    m_pText->setId(ID_TEXT);
    m_pText->setSize(250, 120);
    m_pText->setTextViewStyle(6);
    m_pText->setTextColor(0x000000);
    m_pText->setFontSize(10);
    m_pText->setAlpha(0.0f);
    m_pText->getLayoutParams()->setMargin(10, 5, 0, 0);
    m_pText->getLayoutParams()->addRule(RULE_RIGHT_OF, m_pPhoto);
    m_pText->getLayoutParams()->addRule(RULE_BELOW, m_pTitleBar);
    m_pBoard->addChild(m_pText, 0, 0, false);

    m_pSpinner->setId(ID_SPINNER);
    m_pSpinner->setSize(110, 32);
    m_pSpinner->getLayoutParams()->setMargin(0, 0, 10, 0);
    m_pSpinner->getLayoutParams()->addRule(RULE_PARENT_RIGHT, m_pBoard);
    m_pSpinner->getLayoutParams()->addRule(RULE_BELOW, m_pText);
    m_pBoard->addChild(m_pSpinner, 0, 0, true);

    m_pVisit = addButton(ID_VISIT, kVisitTexture, 20, m_pSpinner, 10);
    m_pReply = addButton(ID_REPLY, kReplyTexture, 144, m_pSpinner, 10);
    m_pClose = addButton(ID_CLOSE, kCloseTexture, 262, m_pSpinner, 10);
}

void CMessDialog::switchDialog(int kind) {
    if (kind == MESS_PRV) {
        m_pDelete = addButton(ID_DELETE, kDeleteTexture, 20, m_pName, 30);
    } else if (kind == MESS_DYN) {
        // These three buttons lie on the same spot, so no more than one should be visible. The
        // tag_dyn_mess overload keeps to that by hiding them all and then showing one at most, by
        // event type.
        m_pAddFriend = addButton(ID_ADD_FRIEND, kAddFriendTexture, 20, m_pName, 30);
        m_pAddFriend->setVisible(false);
        m_pDelete = addButton(ID_DELETE, kDeleteTexture, 20, m_pName, 30);
        m_pManage = addButton(ID_MANAGE, kManageTexture, 20, m_pName, 30);
    }
}

CButton* CMessDialog::getButton(int id) const {
    switch (id) {
    case ID_VISIT: return m_pVisit;
    case ID_REPLY: return m_pReply;
    case ID_CLOSE: return m_pClose;
    case ID_DELETE: return m_pDelete;
    case ID_ADD_FRIEND: return m_pAddFriend;
    case ID_MANAGE: return m_pManage;
    default: return nullptr;
    }
}

int CMessDialog::onEvent(int msg, CView* src, int, int) {
    // The null test matters for the comparisons below: a button this kind lacks is null too and
    // would otherwise match a click without a source.
    if (msg != UI_EVENT_CLICK || !src) return 0;
    if (src == m_pDelete)
        didDeleteDialog();
    else if (src == m_pReply)
        didReply();
    else if (src == m_pVisit)
        didVisit();
    else if (src == m_pClose)
        didCancel();
    else if (src == m_pAddFriend)
        didFriendAdd();
    else if (src == m_pManage)
        didManage();
    return 0;
}

// A MESS_SYS call leaves the earlier target. begin passes MESS_DYN whatever the dialog's own kind,
// so there the sender is always taken over.
void CMessDialog::setVisitButton(int kind, uint32_t userId) {
    if (kind != MESS_SYS) m_nVisitTarget = userId;
}

// The callers have tested mess for null. Id and ranch are noted together because shownMessage
// needs both to find the message again, even after the player has moved on to another ranch.
void CMessDialog::begin(const tag_user_mess* mess, unsigned index, int title) {
    GENGINE_ASSERT_GAME_LOCK();
    m_pTitleBar->setTitle(getErrStr(title).c_str());
    m_nIndex = index;
    m_nShownId = mess->uID;
    m_nSender = mess->USender;
    m_eShownRanch = CDataPool::getInsance()->getShownRanch();
    m_bShown = true;
    setVisitButton(MESS_DYN, mess->USender);
}

bool CMessDialog::updataDialog(tag_speaker_mess* mess, unsigned index) {
    if (!mess || !m_pVisit) return false;
    begin(mess, index, TEXT_SHOUT);
    // Visit and reply need another player at the other end: messages with no sender, from the
    // system or from the player get neither.
    const bool other = mess->USender != 0 && mess->USender != kSystemSender && mess->USender != player();
    setShown(m_pVisit, other);
    setShown(m_pReply, other);
    updataDialog(static_cast<BaseMess*>(mess));
    return true;
}

bool CMessDialog::updataDialog(tag_news_mess* mess, unsigned index) {
    if (!mess || !m_pVisit) return false;
    begin(mess, index, TEXT_NEWS);
    const bool other = mess->USender != 0 && mess->USender != kSystemSender && mess->USender != player();
    setShown(m_pVisit, other);
    setShown(m_pReply, other);
    updataDialog(static_cast<BaseMess*>(mess));
    return true;
}

bool CMessDialog::updataDialog(tag_leave_mess* mess, unsigned index) {
    if (!mess || !m_pVisit) return false;
    begin(mess, index, TEXT_LEFT);
    // Only the own ranch's left messages can be deleted.
    setShown(m_pDelete, m_eShownRanch == WHOSE_OWN_RANCH);
    // Reply is offered for a system message too; didReply then notes nothing and just closes the
    // dialog.
    setShown(m_pReply, mess->USender != 0);
    setShown(m_pVisit, mess->USender != 0 && mess->USender != kSystemSender);
    updataDialog(static_cast<BaseMess*>(mess));
    return true;
}

bool CMessDialog::updataDialog(tag_dyn_mess* mess, unsigned index) {
    if (!mess || !m_pVisit) return false;
    begin(mess, index, TEXT_EVENT);
    // Visibility is built up from nothing, so a button from the page shown before can't stay
    // behind.
    for (CView* b : {static_cast<CView*>(m_pVisit), static_cast<CView*>(m_pDelete), static_cast<CView*>(m_pAddFriend),
                     static_cast<CView*>(m_pReply), static_cast<CView*>(m_pManage)})
        setShown(b, false);
    const uint32_t sender = mess->USender;
    setShown(m_pReply, sender != 0 && sender != player());
    setShown(m_pVisit, sender != 0 && sender != kSystemSender && sender != player());
    if (m_eShownRanch == WHOSE_OWN_RANCH) {
        if (mess->Type == kEventFriendRequest) setShown(m_pAddFriend, true);
        if (mess->Type == kEventFriendAdded) setShown(m_pManage, true);
    }
    updataDialog(static_cast<BaseMess*>(mess));
    return true;
}

void CMessDialog::updataDialog(BaseMess* mess) {
    if (!mess) return;
    CDataPool* pool = CDataPool::getInsance();
    if (m_nKind != MESS_SYS)
        if (const auto* user = dynamic_cast<const tag_user_mess*>(mess)) {
            m_pPhoto->setTextureId(static_cast<int>(user->uPhotoID), std::string());
            m_pName->setCaption(user->strName);
        }
    const int count = pool->m_messData.getMessVecSize(m_nKind, m_eShownRanch == WHOSE_OWN_RANCH);
    // The index counts from 0 and the page from 1: index 2 of 7 messages is passed as 3 and 7.
    m_pSpinner->setSpinText(dialogparts::pageText(static_cast<int>(m_nIndex) + 1, count));
    m_pText->setText(mess->strMsg);
    setLayoutPending(true);
}

// A message whose type doesn't fit the kind becomes null in the cast, and the overload then
// returns false with nothing changed. MESS_SYS has no case and gives false as well.
bool CMessDialog::fill(BaseMess* mess, unsigned index) {
    switch (m_nKind) {
    case MESS_BRD: return updataDialog(dynamic_cast<tag_speaker_mess*>(mess), index);
    case MESS_PRV: return updataDialog(dynamic_cast<tag_leave_mess*>(mess), index);
    case MESS_DYN: return updataDialog(dynamic_cast<tag_dyn_mess*>(mess), index);
    case MESS_NEWS: return updataDialog(dynamic_cast<tag_news_mess*>(mess), index);
    default: return false;
    }
}

void CMessDialog::didPageEvent(int act) {
    GENGINE_ASSERT_GAME_LOCK();
    CDataPool* pool = CDataPool::getInsance();
    const e_whose_ranch whose = pool->getShownRanch();
    // Signed wide values keep the sums and comparisons below free of unsigned wrap-around. With 3
    // messages, index 2 can't go on because 2 + 1 is not below 3, and index 0 can't go back; both
    // leave the page as it is.
    const long long n = pool->m_messData.getMessVecSize(m_nKind, whose == WHOSE_OWN_RANCH);
    long long next = m_nIndex;
    if (act == PAGE_NEXT && next + 1 < n)
        ++next;
    else if (act == PAGE_PREV && next > 0)
        --next;
    else
        return;
    if (BaseMess* mess = pool->m_messData.getMessVecElement(m_nKind, static_cast<int>(next), whose))
        fill(mess, static_cast<unsigned>(next));
}

// Searches by id rather than by index, since a position can shift when the list changes. Null
// before the first message and when the id is no longer found, which the actions use to test
// whether there is still something to act on.
BaseMess* CMessDialog::shownMessage() const {
    if (!m_bShown) return nullptr;
    return CDataPool::getInsance()->m_messData.getMessElementById(m_nKind, m_nShownId, m_eShownRanch);
}

void CMessDialog::didCancel() { setVisible(false); }

void CMessDialog::didManage() {
    setVisible(false);
    NavigateAction::showFridFrame();
}

void CMessDialog::didReply() {
    GENGINE_ASSERT_GAME_LOCK();
    // Leaves the exit code and the addressee behind for other code to act on; nothing is sent from
    // here. A message that has gone, or a left message from the system, sets neither, but the
    // dialog closes in every case.
    if (shownMessage() && !(m_nKind == MESS_PRV && m_nSender == kSystemSender)) {
        ExitCode::s_RetCode = ExitCode::RET_LEAVE_MESS;
        CDataPool::getInsance()->m_nLeaveMessUid = m_nSender;
    }
    setVisible(false);
}

void CMessDialog::didVisit() {
    GENGINE_ASSERT_GAME_LOCK();
    setVisible(false);
    CDataPool* pool = CDataPool::getInsance();
    const uint32_t own = pool->getLoginUserId();
    RanchInfoRequest* last = nullptr;
    unsigned sections = kFriendSections;
    if (m_nVisitTarget == own) {
        last = new RanchInfoRequest(own, RANCH_UPDATE_FULL, WHOSE_OWN_RANCH);
        sections = kOwnVisitSections;
    } else {
        // When the player's own data was never loaded, it is asked for before the visit. Those
        // requests go out first and without the delegate, which is set only on the last one, the
        // ranch to be visited.
        if (!pool->m_myUserInfo.bLoaded) {
            auto* sync = new TaskSync(false);
            sync->startSync();
            auto* first = new RanchInfoRequest(own, RANCH_UPDATE_FULL, WHOSE_OWN_RANCH);
            first->autoWait(false);
            first->startRequest(kOwnFirstSections);
        }
        last = new RanchInfoRequest(m_nVisitTarget, RANCH_UPDATE_FULL, WHOSE_FRIEND_RANCH);
    }
    last->setDelegate(new CGetRanchInfoDelegate(false));
    last->startRequest(sections);
}

void CMessDialog::didFriendAdd() {
    GENGINE_ASSERT_GAME_LOCK();
    if (!shownMessage()) {
        showErrCode(TEXT_GONE);
        return;
    }
    CDataPool* pool = CDataPool::getInsance();
    showWaiting(true);
    auto* request = new RanchActRequest(pool->getShownRanch(), pool->getCurRanchId());
    request->setDelegate(new MessActDelegate(this));
    request->addConfirmFriend(m_nVisitTarget);
}

// Only asks. The deletion itself is didDelete, reached through CMessDialogListener when the player
// confirms.
void CMessDialog::didDeleteDialog() {
    if (CUIManager* ui = CUIManager::peekInstance())
        ui->showMessageBox(getErrStr(TEXT_DELETE_TITLE), getErrStr(TEXT_DELETE_ASK), std::string(),
                           new CMessDialogListener(this, BTN_DELETE));
}

void CMessDialog::didDelete() {
    GENGINE_ASSERT_GAME_LOCK();
    // A left message shown from a visited ranch is that ranch's: never the
    // player's own to delete.
    if (m_eShownRanch != WHOSE_OWN_RANCH || !shownMessage()) {
        showErrCode(TEXT_GONE);
        return;
    }
    showWaiting(true);
    // The test above leaves only the own ranch, so the login user's id names it, and the id noted
    // in begin says which message goes.
    auto* request = new RanchActRequest(WHOSE_OWN_RANCH, CDataPool::getInsance()->getLoginUserId());
    request->setDelegate(new MessActDelegate(this));
    request->DeletePrv(m_nShownId);
}

void CMessDialogListener::mouseClicked(const CUIMouseEvent&) {
    auto* dialog = static_cast<CMessDialog*>(m_dialog.get());
    // The box can outlast the dialog; then there is nothing to act on and only the box is taken
    // away.
    if (!dialog) {
        if (CUIManager* ui = CUIManager::peekInstance()) ui->hideMessageBox();
        return;
    }
    switch (m_nKind) {
    case CMessDialog::BTN_ADD_FRIEND: dialog->didFriendAdd(); break;
    case CMessDialog::BTN_MANAGE: dialog->didManage(); break;
    case CMessDialog::BTN_DELETE:
        // The box is taken down before the deletion, because didDelete brings up a message or the
        // waiting view of its own.
        if (CUIManager* ui = CUIManager::peekInstance()) ui->hideMessageBox();
        dialog->didDelete();
        break;
    case CMessDialog::BTN_VISIT: dialog->didVisit(); break;
    case CMessDialog::BTN_REPLY: dialog->didReply(); break;
    case CMessDialog::BTN_CLOSE: dialog->didCancel(); break;
    default: break;
    }
}

void MessActDelegate::hideDialog() {
    if (CView* dialog = m_dialog.get()) dialog->setVisible(false);
}

// Results 1 and 2 are the two limits, the player's own and the other side's; every other value
// counts as success.
void MessActDelegate::didAddConfirmFriend(unsigned int result, unsigned int userId) {
    GENGINE_ASSERT_GAME_LOCK();
    if (result == 1) {
        showErrCode(CMessDialog::TEXT_OWN_LIMIT);
        return;
    }
    if (result == 2) {
        showErrCode(CMessDialog::TEXT_OTHER_LIMIT);
        return;
    }
    // A reply with kNoFriend still ends as a success but adds no one. Otherwise the friend joins
    // the local list at once, under the key nextNewFriendKey gives.
    if (userId != MainFrameHelper::kNoFriend) {
        FriendData& friends = CDataPool::getInsance()->m_friendData;
        friends.addNewFriend(userId, friends.nextNewFriendKey());
        MainFrameHelper::bumpStamp();
    }
    showWaiting(false);
    hideDialog();
    showErrCode(CMessDialog::TEXT_FRIEND_ADDED);
}

void MessActDelegate::didDeletePrv(const char* text, int, bool) {
    GENGINE_ASSERT_GAME_LOCK();
    // Null or empty text means no toast; the dialog and the box close either way.
    if (text && *text) dialogparts::toast(text);
    hideDialog();
    if (CUIManager* ui = CUIManager::peekInstance()) ui->hideMessageBox();
}

} // namespace GEngine
