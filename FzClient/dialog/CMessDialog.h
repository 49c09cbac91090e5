#pragma once
#include <cstdint>
#include <string>

#include "FzClient/commctrl/SpinEventDelegate.h"
#include "FzClient/data/WhoseRanch.h"
#include "FzClient/protocol/RanchActDelegate.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIMouseListener.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

class CButton;
class CStatic;
class CTextView;
class CTitleBarFrame;
class SpinFrame;
struct BaseMess;
struct tag_dyn_mess;
struct tag_leave_mess;
struct tag_news_mess;
struct tag_speaker_mess;
struct tag_user_mess;

// One message of the info centre's lists in full (no view id, modal): a shout,
// a left message, a ranch event or a news item, paged through the list of its
// kind of the ranch shown. By kind and sender it offers reply (exit code 3),
// visit the sender, accept a friend request, the friends screen, delete a left
// message, and close. Every button acts on the message shown: its id, sender and
// ranch are kept when it is filled, and a left message is deleted only on the
// own ranch. Made by the message lists for each chosen row (the previous one
// goes). Under the game lock.
class CMessDialog : public CFrame {
public:
    static constexpr int kBoardWidth = 360;
    static constexpr int kBoardHeight = 260;
    // View ids.
    enum e_view {
        ID_TITLE = 3401,
        ID_PHOTO,
        ID_NAME,
        ID_TEXT,
        ID_SPINNER,
        ID_VISIT,
        ID_REPLY,
        ID_CLOSE,
        ID_DELETE,
        ID_ADD_FRIEND,
        ID_MANAGE,
    };
    // e_mess_dialog_button_btn_type
    enum e_button { BTN_ADD_FRIEND = 1, BTN_MANAGE = 2, BTN_DELETE = 3, BTN_VISIT = 4, BTN_REPLY = 5, BTN_CLOSE = 6 };
    // e_page_act
    enum e_page_act { PAGE_NEXT = 0, PAGE_PREV = 1 };
    // The sender that is never visited.
    static constexpr uint32_t kSystemSender = 1;
    // Texts.
    enum e_text {
        TEXT_TITLE = 53351,
        TEXT_SHOUT = 53352,
        TEXT_NEWS = 53353,
        TEXT_EVENT = 53354,
        TEXT_LEFT = 53355,
        TEXT_GONE = 53004,
        TEXT_OWN_LIMIT = 53125,
        TEXT_OTHER_LIMIT = 53126,
        TEXT_FRIEND_ADDED = 53242,
        TEXT_DELETE_TITLE = 53009,
        TEXT_DELETE_ASK = 51002,
    };
    // Full loads of a visit: the own ranch (scenes, animals, friends), the own
    // ranch never loaded whole, and the sender's ranch.
    static constexpr unsigned kOwnVisitSections = 2055;
    static constexpr unsigned kOwnFirstSections = 15775;
    static constexpr unsigned kFriendSections = 7;
    // Ranch events that offer the friend request and the friends screen.
    static constexpr uint32_t kEventFriendRequest = 4;
    static constexpr uint32_t kEventFriendAdded = 6;

    explicit CMessDialog(int kind);
    ~CMessDialog() override;

    void onCreate() override;
    int onEvent(int msg, CView* src, int a, int b) override;

    // The visit target is userId unless kind is 2 (system notices).
    virtual void setVisitButton(int kind, uint32_t userId);
    // The kind fills; false for no message.
    bool updataDialog(tag_speaker_mess* mess, unsigned index);
    bool updataDialog(tag_news_mess* mess, unsigned index);
    bool updataDialog(tag_leave_mess* mess, unsigned index);
    bool updataDialog(tag_dyn_mess* mess, unsigned index);
    // The kind fill of the dialog's kind for a message of its list.
    bool fill(BaseMess* mess, unsigned index);
    void didPageEvent(int act);

    void didCancel();
    void didManage();
    void didReply();
    void didVisit();
    void didFriendAdd();
    void didDeleteDialog();
    void didDelete();

    int getKind() const { return m_nKind; }
    unsigned getIndex() const { return m_nIndex; }
    uint32_t getVisitTarget() const { return m_nVisitTarget; }
    uint32_t getShownId() const { return m_nShownId; }
    e_whose_ranch getShownRanch() const { return m_eShownRanch; }
    CButton* getButton(int id) const;
    CTitleBarFrame* getTitleBar() const { return m_pTitleBar; }
    CView* getPhoto() const { return m_pPhoto; }
    CStatic* getName() const { return m_pName; }
    CTextView* getText() const { return m_pText; }
    SpinFrame* getSpinner() const { return m_pSpinner; }

private:
    void createBaseDialog();
    void switchDialog(int kind);
    void updataDialog(BaseMess* mess);
    // Keeps what the buttons act on and sets the title.
    void begin(const tag_user_mess* mess, unsigned index, int title);
    // The shown message as the list holds it now, or null when it went.
    BaseMess* shownMessage() const;
    CButton* addButton(int id, int texture, int x, CView* below, int top);

    int m_nKind;
    unsigned m_nIndex = 0;
    uint32_t m_nVisitTarget = 0;
    uint32_t m_nShownId = 0;
    uint32_t m_nSender = 0;
    bool m_bShown = false;
    e_whose_ranch m_eShownRanch = WHOSE_OWN_RANCH;
    CView* m_pBoard = nullptr;
    CTitleBarFrame* m_pTitleBar;
    CView* m_pPhoto = nullptr;
    CStatic* m_pName = nullptr;
    CTextView* m_pText = nullptr;
    SpinFrame* m_pSpinner;
    CButton* m_pVisit = nullptr;
    CButton* m_pReply = nullptr;
    CButton* m_pClose = nullptr;
    CButton* m_pDelete = nullptr;
    CButton* m_pAddFriend = nullptr;
    CButton* m_pManage = nullptr;
};

// The message box's button of the delete question (kind 3) and the dialog's
// other buttons by kind. The dialog may go while the box is up: it is watched.
class CMessDialogListener : public CUIMouseListener {
public:
    CMessDialogListener(CMessDialog* dialog, int kind) : m_dialog(dialog), m_nKind(kind) {}
    void mouseClicked(const CUIMouseEvent& ev) override;

private:
    CViewGuard m_dialog;
    int m_nKind;
};

// The page spinner's steps.
class MessDialogPageDelegate : public SpinEventDelegate {
public:
    explicit MessDialogPageDelegate(CMessDialog* dialog) : m_pDialog(dialog) {}
    void didIncrEvent(SpinFrame*) override { m_pDialog->didPageEvent(CMessDialog::PAGE_NEXT); }
    void didDecrEvent(SpinFrame*) override { m_pDialog->didPageEvent(CMessDialog::PAGE_PREV); }

private:
    CMessDialog* m_pDialog;  // owns the spinner that owns this delegate
};

// The replies of the friend request and the deletion. The dialog may have gone
// (the list replaced it) before the reply: it is watched.
class MessActDelegate : public RanchActDelegate {
public:
    explicit MessActDelegate(CMessDialog* dialog) : m_dialog(dialog) {}
    void didAddConfirmFriend(unsigned int result, unsigned int userId) override;
    void didDeletePrv(const char* text, int msgId, bool done) override;

private:
    void hideDialog();
    CViewGuard m_dialog;
};

} // namespace GEngine
