#pragma once
#include "FzClient/commctrl/QvFullFrame.h"
#include "FzClient/data/WhoseRanch.h"
#include "FzClient/mainFrame/IMainScreen.h"
#include "FzClient/mainFrame/IMainScreenActions.h"
#include "FzCore/ui/CUIMouseListener.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

class CActStateBar;
class CButton;
class CInfoFrame;
class CMsgBarFrame;
class CTelegramText;
class CTextView;
class CUserCommandFrame;
class PrisonFrame;
class TemporaryBar;

// The main screen: a see-through full-screen frame over the 3D ranch, shared by
// the own ranch and a visited one. It holds the heads-up display: the status bar,
// the info panel, the news ticker, the task line, the act state bar, the command
// bar of the ranch shown, a row of small buttons at the right, the friend arrows
// and buttons, the lottery button, the hint bar, the prison overlay and the track
// picture. What shows and what it says is decided by the refresh steps
// (MainUpdateControl), which run in full each time the screen shows.
class CMainFrame : public QvFullFrame, public IMainScreen {
public:
    static constexpr int kViewId = 2;
    // The sections the screen refreshes for, own ranch and visited ranch.
    static constexpr int kOwnRetFlag = 34043;
    static constexpr int kFridRetFlag = 1243;
    // Ids of its parts.
    enum {
        ID_HOME = 202,
        ID_INFO = 203,
        ID_OWN_BAR = 205,
        ID_FRID_BAR = 206,
        ID_ACT_STATE = 210,
        ID_FOLD = 211,
        ID_TICKER = 212,
        ID_STATUS_BAR = 213,
        ID_TRACK = 214,
        ID_TIP = 215,
        ID_POLICE_LIGHT = 216,
        ID_ENERGY = 217,
        ID_VIP = 218,
        ID_MICROBLOG = 219,
        ID_NEXT_FRIEND = 220,
        ID_PREV_FRIEND = 221,
        ID_LEAVE_MESS = 222,
        ID_DELETE_FRIEND = 223,
        ID_ADD_FRIEND = 224,
        ID_LOTTERY = 225,
        ID_RIGHT_ROW = 226,
        ID_TEMP_BAR = 227,
        ID_PRISON = 228,
        ID_TASK_LINE = 229,
        ID_SIGNATURE = 233,
    };
    // Bits of the info masks (e_info_mask_type): what the player has not looked at.
    enum e_info_mask_type {
        INFO_MASK_INFO = 1,
        INFO_MASK_TASK = 2,
        INFO_MASK_DYNAMICS = 4,
        INFO_MASK_LEAVE_MESS = 8,
        INFO_MASK_SYSTEM = 16,
        INFO_MASK_SPEAKER = 32,
        INFO_MASK_NEWS = 64,
    };
    // Pictures the refresh and the switch give.
    enum {
        TEX_HOME_OWN = 8046,
        TEX_HOME_VISITED = 8048,
        TEX_PRESSED = 8161,
        TEX_TASK_LINE = 8013,
        TEX_TASK_GLINT = 8180,
        TEX_ENERGY_LOW = 2100093,
        TEX_ENERGY_FULL = 2100094,
        TEX_LOTTERY = 2100116,
        TEX_LOTTERY_BLINK = 2100117,
    };
    static constexpr int kTaskTextColour = 2037680;
    static constexpr int kTrackSize = 128;
    // The one-time notice of the channel that has no payment (a native screen).
    static constexpr int kChannelNotice = 11901;
    static constexpr int kChannelNoticeCode = 30;

    CMainFrame();
    ~CMainFrame() override;

    void onCreate() override;
    void frameWillShow() override;
    void frameWillHiden(bool popped) override;
    void frameWillUpdate(int own, int friendMask) override;

    // Switches the screen between the own ranch and a visited one.
    void mainFrameSwitch(e_whose_ranch whose);
    void setTrackId(unsigned textureId);
    void clearTrack();
    // Sets (clear false) or clears (clear true) mask bits; the own mask is used in
    // the own ranch and for the system and news bits, else the visited one.
    void setMaskType(e_info_mask_type mask, bool clear);
    // Packs the visible children of a row from its right edge leftwards.
    void RelayoutView(CView* row);
    // The data pool holds at least one advert.
    static bool NeedShowAdvDialog();
    // Recomputes both info masks from the data pool.
    void updateInfoMasks();

    // The visited command bar, made the first time it is needed (height 48 from the
    // switch, 64 from the refresh).
    CUserCommandFrame* ensureFridCommandBar(int height);
    // The delete-friend button by the rule of the ranch shown (friend flag, user id,
    // friend list, an open pop-up), applied now.
    void updataDeleteFriendBtn();
    bool deleteFriendShown() const;
    // The lottery button by the own ranch's rule (hidden in a visited ranch).
    void updataLotteryBtn();
    // IMainScreen: a command bar's pop-up opened or closed; the buttons it covers
    // go or come back.
    void secondBarOpened(e_whose_ranch whose) override;
    void secondBarClosed(e_whose_ranch whose) override;
    CMainFrame* asMainFrame() override { return this; }

    CButton* getFoldBtn() const { return m_pFoldBtn; }
    CButton* getHomeBtn() const { return m_pHomeBtn; }
    CInfoFrame* getInfoFrame() const { return m_pInfoFrame; }
    CTelegramText* getTicker() const { return m_pTicker; }
    CUserCommandFrame* getOwnCommandBar() const override { return m_pOwnCommandBar; }
    CUserCommandFrame* getFridCommandBar() const override { return m_pFridCommandBar; }
    CMsgBarFrame* getMsgBar() const { return m_pMsgBar; }
    CView* getTrackView() const { return m_pTrackView; }
    CButton* getTipBtn() const { return m_pTipBtn; }
    CButton* getPoliceLightBtn() const { return m_pPoliceLightBtn; }
    CButton* getEnergyBtn() const { return m_pEnergyBtn; }
    CButton* getVipBtn() const { return m_pVipBtn; }
    CButton* getMicroblogBtn() const { return m_pMicroblogBtn; }
    CActStateBar* getActStateBar() const { return m_pActStateBar; }
    CButton* getNextFriendBtn() const { return m_pNextFriendBtn; }
    CButton* getPrevFriendBtn() const { return m_pPrevFriendBtn; }
    CButton* getLeaveMessBtn() const { return m_pLeaveMessBtn; }
    CButton* getDeleteFriendBtn() const { return m_pDeleteFriendBtn; }
    CButton* getAddFriendBtn() const { return m_pAddFriendBtn; }
    CButton* getLotteryBtn() const { return m_pLotteryBtn; }
    CView* getRightRow() const { return m_pRightRow; }
    TemporaryBar* getTemporaryBar() const { return m_pTemporaryBar; }
    PrisonFrame* getPrisonFrame() const { return m_pPrisonFrame; }
    CTextView* getTaskLine() const { return m_pTaskLine; }
    CTextView* getSignatureLine() const { return m_pSignatureLine; }
    int getTrackId() const { return m_nTrackId; }
    int getOwnInfoMask() const { return m_nOwnInfoMask; }
    int getFridInfoMask() const { return m_nFridInfoMask; }
    bool isSecondBarOpen() const { return m_bSecondBarOpen; }
    void setSecondBarOpen(bool open) { m_bSecondBarOpen = open; }
    bool isLotteryReady() const { return m_bLotteryReady; }
    void setLotteryReady(bool ready) { m_bLotteryReady = ready; }

private:
    CButton* makeButton(int id, int texture, int pressed);
    void showOrUpdate();

    CButton* m_pFoldBtn;
    CButton* m_pHomeBtn;
    CInfoFrame* m_pInfoFrame;
    CTelegramText* m_pTicker;
    CUserCommandFrame* m_pOwnCommandBar;
    CUserCommandFrame* m_pFridCommandBar = nullptr;
    CMsgBarFrame* m_pMsgBar;
    CView* m_pTrackView = nullptr;
    CButton* m_pTipBtn;
    CButton* m_pPoliceLightBtn;
    CButton* m_pEnergyBtn;
    CButton* m_pVipBtn;
    CButton* m_pMicroblogBtn;
    CActStateBar* m_pActStateBar;
    CButton* m_pNextFriendBtn;
    CButton* m_pPrevFriendBtn;
    CButton* m_pLeaveMessBtn;
    CButton* m_pDeleteFriendBtn;
    CButton* m_pAddFriendBtn;
    CButton* m_pLotteryBtn;
    CView* m_pRightRow;
    TemporaryBar* m_pTemporaryBar;
    PrisonFrame* m_pPrisonFrame;
    int m_nTrackId = -1;
    CTextView* m_pTaskLine;
    CTextView* m_pSignatureLine;
    int m_nOwnInfoMask = 0;
    int m_nFridInfoMask = 0;
    bool m_bSecondBarOpen = false;
    bool m_bLotteryReady = false;
};

// The listener of every button of the main screen (and of the boxes it shows):
// the screen and the kind of button. A click goes to the installed main-screen
// actions. A box may outlive the screen; its button then does nothing.
class MainBtnListener : public CUIMouseListener {
public:
    MainBtnListener(CMainFrame* frame, e_main_btn_type kind);

    void mouseClicked(const CUIMouseEvent& ev) override;

    // The screen, or null once it is gone.
    CMainFrame* getFrame() const;
    e_main_btn_type getKind() const { return m_eKind; }

private:
    CMainFrame* m_pFrame; // not owned
    CViewGuard m_frame;
    e_main_btn_type m_eKind;
};

// The fold button's listener: folds the main screen's panels away or back.
class CFoldButtonsListener : public CUIMouseListener {
public:
    explicit CFoldButtonsListener(CMainFrame* frame) : m_pFrame(frame) {}

    void mouseClicked(const CUIMouseEvent& ev) override;

    CMainFrame* getFrame() const { return m_pFrame; }

private:
    CMainFrame* m_pFrame; // not owned
};

} // namespace GEngine
