#pragma once
#include <vector>

#include "FzClient/ScreenRegistry.h"
#include "FzClient/data/DataTypes.h"
#include "FzClient/data/WhoseRanch.h"

namespace GEngine {

class CButton;
class CFrame;
class CFrameWelcome;
class CView;
class QvFrame;

// Screens and dialogs of the other screen folders, made by the factories below.
class BreedDialog;
class CAdvertizeDialog;
class CBadgeDialog;
class CBreedErrorDialog;
class CBreedFrame;
class CFindFriendDialog;
class CFriendFrame;
class CGeniusGraphDialog;
class CGuideDialog;
class CLoginGiftFrame;
class CLotteryFrame;
class CMainFrame;
class CMatchSignUpDialog;
class CMessFrame;
class CMsgDialog;
class CNewGuideFrame;
class CRankFrame;
class CSaleProoductDialog;
class CShopFrame;
class CSingleMainFrame;
class CStoreFrame;
class CTaskFrame;
class CTaskSubFrame;
class CUseEnergyDialog;
class CVipDialog;
class ClearTrackToolDialog;
class CompoundDetailDialog;
class CompoundDialog;
class GraphTaskDialog;
class GraphVariationDialog;
class MMPaymentSettingDialog;
class MainUpdateControl;
class NdBackDialog;
class PresentDialog;
class PreviewFrame;

// Screen navigation, all static: the game's names for the frame stack
// (CFrameStack), the factories of the screens and dialogs that have a fixed view
// id, and the openers and shortcuts that lead to them.
//
// The factories: every screen and dialog with a fixed view id exists once, under
// the UI manager's content view (the find-friend dialog under the friends
// screen's panel). A factory asks ScreenRegistry for the screen its folder
// registered: the instance found there, or one made, given its id and prepared
// as its kind says. Kinds (ScreenRegistry::Kind): frames marked "root" get
// init() and are added visible; "main" screens let touches on their empty parts
// through to the ranch; "pushed" frames are only made (the first push attaches
// them, so a caller makes and pushes in one go, or deletes what it made);
// "hidden" dialogs are added hidden (their own show makes them visible); "added"
// views are added as made. A screen that nobody registered is refused: its
// factory logs which screen and returns null, and every opener of it does
// nothing. Navigation names the screens (declared below) but includes none of
// them: a new screen is its own files and one line in its folder's
// registration, and is opened with obtain<T>(its view id).
//
// Used under the game lock only (frame thread and reply handlers).
class NavigateAction {
public:
    // Fixed view ids.
    enum e_view_id {
        VIEW_ID_WELCOME = 1,
        VIEW_ID_MAIN = 2,
        VIEW_ID_SHOP = 3,
        VIEW_ID_STORE = 4,
        VIEW_ID_MESS = 6,
        VIEW_ID_FRIEND = 8,
        VIEW_ID_SINGLE_MAIN = 9,
        VIEW_ID_BREED = 10,
        VIEW_ID_FEED_DIALOG = 11,
        VIEW_ID_PHOTO_SET = 13,
        VIEW_ID_WEATHER = 14,
        VIEW_ID_EXPEND_DIALOG = 15,
        VIEW_ID_TASK_SUB = 16,
        VIEW_ID_TASK = 17,
        VIEW_ID_BREED_DIALOG = 19,
        VIEW_ID_RANK = 20,
        VIEW_ID_PREVIEW = 21,
        VIEW_ID_HELP_OVERLAY = 22,
        VIEW_ID_GENIUS_GRAPH = 26,
        VIEW_ID_SALE_PRODUCT = 27,
        VIEW_ID_CLEAR_TRACK_TOOL = 29,
        VIEW_ID_BREED_ERROR = 30,
        VIEW_ID_FIND_FRIEND = 31,
        VIEW_ID_LOGIN_GIFT = 32,
        VIEW_ID_MATCH_SIGN_UP = 33,
        VIEW_ID_VIP = 34,
        VIEW_ID_BADGE = 35,
        VIEW_ID_MSG_DIALOG = 36,
        VIEW_ID_ADVERTIZE = 37,
        VIEW_ID_GRAPH_TASK = 38,
        VIEW_ID_PRESENT = 39,
        VIEW_ID_COMPOUND = 40,
        VIEW_ID_COMPOUND_DETAIL = 41,
        VIEW_ID_GRAPH_VARIATION = 42,
        VIEW_ID_ND_BACK = 43,
        VIEW_ID_MM_PAYMENT = 44,
        VIEW_ID_USE_ENERGY = 45,
        VIEW_ID_LOTTERY = 47,
        VIEW_ID_NEW_GUIDE = 48,
        VIEW_ID_GUIDE_DIALOG = 49,
        VIEW_ID_TASK_FINISH = 50,
        VIEW_ID_NEWS_LIST = 78,
        VIEW_ID_FRIEND_BAR = 206,
    };
    // What a shortcut's delegate opens, and the store's and shop's kind values.
    enum e_list_kind { LIST_KIND_STORE = 256, LIST_KIND_SHOP = 512 };
    // Friends a page of the friends screen.
    static constexpr unsigned kFriendsPerPage = 6;
    // The common pressed picture of buttons.
    static constexpr int kCommPressedTexture = 8160;
    // A shortcut's item id when page and index are given.
    static constexpr unsigned kNoItem = static_cast<unsigned>(-1);

    // ---- frame stack (CFrameStack) ----

    static void pushQvFrame(QvFrame* frame, bool show);
    static void popQvFrame();
    static void popToFrame(QvFrame* frame);
    // The top frame, or null.
    static QvFrame* topQvFrame();
    // Empties the stack and zeroes the stamp and masks; frames are neither hidden nor
    // deleted.
    static void clearFrameQueue();
    static int frameCount();
    static bool isInQueue(const QvFrame* frame);
    static void forgetQvFrame(const QvFrame* frame);
    // A frame coming on top refreshes or shows (CFrameStack::reShow).
    static void reShowFrame(QvFrame* frame);

    // The registered screen of viewId as T (ScreenRegistry::obtain), for screens
    // that have no factory here.
    template <class T>
    static T* obtain(int viewId) {
        return ScreenRegistry::obtain<T>(viewId);
    }

    // ---- factories ----

    static CFrameWelcome* createWelcomeFrame();          // 1, root
    static CMainFrame* createMainFrame();                // 2, main, added at creation
    static CShopFrame* createShopFrame();                // 3, root
    static CStoreFrame* createStoreFrame();              // 4, root
    static CMessFrame* createMessFrame();                // 6, pushed
    static CFriendFrame* createFridFrame();              // 8, pushed
    static CSingleMainFrame* createSingleMainFrame();    // 9, main and pushed
    static CBreedFrame* createBreedFrame();              // 10, pushed
    static CTaskSubFrame* createTaskSubFrame();          // 16, hidden
    static CTaskFrame* createTaskFrame();                // 17, added
    static BreedDialog* createBreedDialog();             // 19, hidden
    static CRankFrame* createRankFrame();                // 20, added
    static PreviewFrame* createPreviewFrame();           // 21, added
    static CGeniusGraphDialog* createGeniusGraph();      // 26, hidden
    static CSaleProoductDialog* createSaleProductDialog();        // 27, hidden
    static ClearTrackToolDialog* createClearTrackToolDialog();    // 29, hidden
    static CBreedErrorDialog* createBreedErrorDIalog();           // 30, hidden
    // 31, hidden, in the friends screen's content panel; null while that screen
    // has not been put up.
    static CFindFriendDialog* createFindFriendDialog();
    static CLoginGiftFrame* createLoginGiftFrame();               // 32, hidden
    static CMatchSignUpDialog* createMatchSignUpDialog();         // 33, hidden
    static CVipDialog* createVipDialog();                         // 34, hidden
    static CBadgeDialog* createBadgeDialog();                     // 35, hidden
    static CMsgDialog* createMsgDialog();                         // 36, hidden
    static CAdvertizeDialog* createAdvertizeDialog();             // 37, hidden
    static GraphTaskDialog* createGraphTaskDialog();              // 38, hidden
    static PresentDialog* createPresentDialog();                  // 39, hidden
    static CompoundDialog* createCompoundDialog();                // 40, hidden
    static CompoundDetailDialog* createCompoundDetailDialog();    // 41, hidden
    static GraphVariationDialog* createGraphVariationDialog();    // 42, hidden
    static NdBackDialog* createNdBackDialog();                    // 43, hidden
    static MMPaymentSettingDialog* createMMPaymentSettingDialog();  // 44, hidden
    static CUseEnergyDialog* createUseEnergyDialog();             // 45, hidden
    static CLotteryFrame* createLotteryFrame();                   // 47, pushed
    static CNewGuideFrame* createNewGuideFrame();                 // 48, added
    static CGuideDialog* createGuideDialog();                     // 49, hidden
    // The refusal of a screen that is not part of this build, for the factories
    // and for openers of screens that have none: logs which; always false.
    static bool refuseScreen(const char* screen, int id);
    // There is no lottery rules dialog: always null.
    static CFrame* createLotteryDeclareDialog();
    // A new button with that picture and the common pressed picture; its size and
    // place are the caller's.
    static CButton* createCommBtn(int textureId);
    // Does nothing.
    static void showCompound();
    // The main screen's refresh control, made on first use.
    static MainUpdateControl* getMainUpdateControl();

    // ---- openers (the screen's factory and its first step) ----

    // The main screen (made when missing) switched to that ranch.
    static QvFrame* switchMainFrame(e_whose_ranch whose);
    // The login-gift panel with the data pool's gift; the payment setting dialog;
    // the newcomer guide overlay started and its dialog shown. False when the
    // screen is refused.
    static bool showLoginGiftFrame();
    static bool showMMPaymentSettingDialog();
    static bool showNewGuide();
    // The guide phase dialog with the current phase's texts; false when refused
    // or when the phase has none.
    static bool showGuideDialog();
    // The shop (store) screen with its grid on the item (itemId other than kNoItem)
    // or on page and index, pushed with show. False when the screen is refused.
    static bool openShopFrame(int shopAct, unsigned itemId, unsigned page, unsigned index);
    static bool openStoreFrame(int packageAct, unsigned itemId, unsigned page, unsigned index);
    // The friends screen pushed with show.
    static bool openFridFrame();

    // ---- shortcuts ----

    // Opens the shop at an item once the data pool holds that category's list,
    // asking the server for the list first when it has not arrived yet.
    static void showShopById(e_shop_act act, unsigned itemId, CView* view);
    static void showShopByIndex(e_shop_act act, unsigned page, unsigned index, CView* view);
    // The shop's tools at the base tool of that type (none: no item).
    static void showShopToolByType(e_tool_type type, CView* view);
    // The same for the store and the player's own items.
    static void showPackById(e_package_act act, unsigned itemId, CView* view);
    static void showPackByIndex(e_package_act act, unsigned page, unsigned index, CView* view);
    // Asks for the data pool's current friend page (6 a page); the friends screen
    // opens when it has arrived.
    static void showFridFrame();

    // The frame stack's state (CFrameStack): the frames, bottom first; the reply
    // stamp, one more for each successful reply applied; the section bits the last
    // applied reply changed, own ranch and visited ranch.
    static std::vector<QvFrame*>& s_QueueFrame;
    static int& s_nFrameStt;
    static int& s_nMyRetFlag;
    static int& s_nFridRetFlag;
};

} // namespace GEngine
