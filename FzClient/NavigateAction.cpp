/*
 * Forwards screen navigation to two places: calls about the order of frames go to the one
 * CFrameStack, and the screen factories go to ScreenRegistry with a view id and a label. No screen
 * pointer is kept here, so what a factory returns depends on what is registered and already
 * attached at that moment. Obtaining a screen and putting it on the stack are separate steps: a
 * typical path is a factory call, a null check, then pushQvFrame().
 */
#include "FzClient/NavigateAction.h"

#include "FzClient/commctrl/CFrameStack.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzCore/ui/CButton.h"

namespace GEngine {

// These four are references into the frame stack's own storage, not copies: a push through
// CFrameStack shows up here at once, and a write here changes the stack itself. They are bound
// once, during static initialisation, and cannot be rebound, so the stack object must stay where
// it is. Static initialisers in other source files must not use them, because they may run before
// the binding.
std::vector<QvFrame*>& NavigateAction::s_QueueFrame = CFrameStack::get().frames();
int& NavigateAction::s_nFrameStt = CFrameStack::get().replyStamp();
int& NavigateAction::s_nMyRetFlag = CFrameStack::get().ownChangeMask();
int& NavigateAction::s_nFridRetFlag = CFrameStack::get().friendChangeMask();

// Because the result is false every time, an opener returning bool can log the refusal and fail in
// a single return statement.
bool NavigateAction::refuseScreen(const char* screen, int id) { return ScreenRegistry::refuse(screen, id); }

// ---- frame stack ----------------------------------------------------------------

bool NavigateAction::isInQueue(const QvFrame* frame) { return CFrameStack::get().contains(frame); }
int NavigateAction::frameCount() { return CFrameStack::get().count(); }
QvFrame* NavigateAction::topQvFrame() { return CFrameStack::get().top(); }
void NavigateAction::forgetQvFrame(const QvFrame* frame) { CFrameStack::get().forget(frame); }
// The flag goes through unchanged. For a frame of the pushed kind this call also attaches it to
// the view tree the first time.
void NavigateAction::pushQvFrame(QvFrame* frame, bool show) { CFrameStack::get().push(frame, show); }
void NavigateAction::popQvFrame() { CFrameStack::get().pop(); }
void NavigateAction::popToFrame(QvFrame* frame) { CFrameStack::get().popTo(frame); }
// Since the four references alias the stack, s_QueueFrame is empty and the stamp and both masks
// read 0 right after this. Frames that were visible stay visible until someone hides them.
void NavigateAction::clearFrameQueue() { CFrameStack::get().clear(); }
void NavigateAction::reShowFrame(QvFrame* frame) { CFrameStack::get().reShow(frame); }

// ---- factories ------------------------------------------------------------------

CFrameWelcome* NavigateAction::createWelcomeFrame() {
    // The pattern of the factories below: the id selects the screen, and the label is the name
    // given for it when it is refused. The compiler does not relate the template type to the id,
    // so the two must be changed together. Calling again while the screen is attached gives the
    // same instance.
    return ScreenRegistry::obtainAs<CFrameWelcome>(VIEW_ID_WELCOME, "welcome screen");
}
CMainFrame* NavigateAction::createMainFrame() {
    return ScreenRegistry::obtainAs<CMainFrame>(VIEW_ID_MAIN, "main screen");
}
CShopFrame* NavigateAction::createShopFrame() {
    return ScreenRegistry::obtainAs<CShopFrame>(VIEW_ID_SHOP, "shop screen");
}
CStoreFrame* NavigateAction::createStoreFrame() {
    return ScreenRegistry::obtainAs<CStoreFrame>(VIEW_ID_STORE, "store screen");
}
CMessFrame* NavigateAction::createMessFrame() {
    // A pushed kind is not attached until its first push, so a second call before that would not
    // find the first instance and would make another. Make it and push it without asking again in
    // between.
    return ScreenRegistry::obtainAs<CMessFrame>(VIEW_ID_MESS, "message centre");
}
CFriendFrame* NavigateAction::createFridFrame() {
    return ScreenRegistry::obtainAs<CFriendFrame>(VIEW_ID_FRIEND, "friends screen");
}
CSingleMainFrame* NavigateAction::createSingleMainFrame() {
    // Combines two kinds: touches on its empty parts reach the ranch, yet it still needs a push to
    // be attached.
    return ScreenRegistry::obtainAs<CSingleMainFrame>(VIEW_ID_SINGLE_MAIN, "single-animal screen");
}
CBreedFrame* NavigateAction::createBreedFrame() {
    return ScreenRegistry::obtainAs<CBreedFrame>(VIEW_ID_BREED, "breeding screen");
}
CTaskSubFrame* NavigateAction::createTaskSubFrame() {
    return ScreenRegistry::obtainAs<CTaskSubFrame>(VIEW_ID_TASK_SUB, "task panel");
}
CTaskFrame* NavigateAction::createTaskFrame() {
    // Added as made, whereas the task panel with id 16 is added hidden and waits for its own show.
    return ScreenRegistry::obtainAs<CTaskFrame>(VIEW_ID_TASK, "task window");
}
BreedDialog* NavigateAction::createBreedDialog() {
    return ScreenRegistry::obtainAs<BreedDialog>(VIEW_ID_BREED_DIALOG, "breeding dialog");
}
CRankFrame* NavigateAction::createRankFrame() {
    return ScreenRegistry::obtainAs<CRankFrame>(VIEW_ID_RANK, "ranking window");
}
PreviewFrame* NavigateAction::createPreviewFrame() {
    return ScreenRegistry::obtainAs<PreviewFrame>(VIEW_ID_PREVIEW, "preview overlay");
}
CGeniusGraphDialog* NavigateAction::createGeniusGraph() {
    return ScreenRegistry::obtainAs<CGeniusGraphDialog>(VIEW_ID_GENIUS_GRAPH, "collection atlas");
}
CSaleProoductDialog* NavigateAction::createSaleProductDialog() {
    return ScreenRegistry::obtainAs<CSaleProoductDialog>(VIEW_ID_SALE_PRODUCT, "sale dialog");
}
ClearTrackToolDialog* NavigateAction::createClearTrackToolDialog() {
    return ScreenRegistry::obtainAs<ClearTrackToolDialog>(VIEW_ID_CLEAR_TRACK_TOOL, "clear-tracks dialog");
}
CBreedErrorDialog* NavigateAction::createBreedErrorDIalog() {
    return ScreenRegistry::obtainAs<CBreedErrorDialog>(VIEW_ID_BREED_ERROR, "breeding error dialog");
}
CFindFriendDialog* NavigateAction::createFindFriendDialog() {
    // Null has two causes here: the dialog is not registered, or the friends screen that holds its
    // parent panel has not been put up. Callers must test the result even when the dialog is
    // registered.
    return ScreenRegistry::obtainAs<CFindFriendDialog>(VIEW_ID_FIND_FRIEND, "find-friend dialog");
}
CLoginGiftFrame* NavigateAction::createLoginGiftFrame() {
    return ScreenRegistry::obtainAs<CLoginGiftFrame>(VIEW_ID_LOGIN_GIFT, "login-gift panel");
}
CMatchSignUpDialog* NavigateAction::createMatchSignUpDialog() {
    return ScreenRegistry::obtainAs<CMatchSignUpDialog>(VIEW_ID_MATCH_SIGN_UP, "match sign-up dialog");
}
CVipDialog* NavigateAction::createVipDialog() {
    return ScreenRegistry::obtainAs<CVipDialog>(VIEW_ID_VIP, "VIP dialog");
}
CBadgeDialog* NavigateAction::createBadgeDialog() {
    return ScreenRegistry::obtainAs<CBadgeDialog>(VIEW_ID_BADGE, "badge dialog");
}
CMsgDialog* NavigateAction::createMsgDialog() {
    return ScreenRegistry::obtainAs<CMsgDialog>(VIEW_ID_MSG_DIALOG, "message dialog");
}
CAdvertizeDialog* NavigateAction::createAdvertizeDialog() {
    return ScreenRegistry::obtainAs<CAdvertizeDialog>(VIEW_ID_ADVERTIZE, "advert dialog");
}
GraphTaskDialog* NavigateAction::createGraphTaskDialog() {
    return ScreenRegistry::obtainAs<GraphTaskDialog>(VIEW_ID_GRAPH_TASK, "atlas task dialog");
}
PresentDialog* NavigateAction::createPresentDialog() {
    return ScreenRegistry::obtainAs<PresentDialog>(VIEW_ID_PRESENT, "gift dialog");
}
CompoundDialog* NavigateAction::createCompoundDialog() {
    return ScreenRegistry::obtainAs<CompoundDialog>(VIEW_ID_COMPOUND, "compound dialog");
}
CompoundDetailDialog* NavigateAction::createCompoundDetailDialog() {
    return ScreenRegistry::obtainAs<CompoundDetailDialog>(VIEW_ID_COMPOUND_DETAIL, "compound detail dialog");
}
GraphVariationDialog* NavigateAction::createGraphVariationDialog() {
    return ScreenRegistry::obtainAs<GraphVariationDialog>(VIEW_ID_GRAPH_VARIATION, "atlas variation dialog");
}
NdBackDialog* NavigateAction::createNdBackDialog() {
    return ScreenRegistry::obtainAs<NdBackDialog>(VIEW_ID_ND_BACK, "store-platform exit dialog");
}
MMPaymentSettingDialog* NavigateAction::createMMPaymentSettingDialog() {
    return ScreenRegistry::obtainAs<MMPaymentSettingDialog>(VIEW_ID_MM_PAYMENT, "payment setting dialog");
}
CUseEnergyDialog* NavigateAction::createUseEnergyDialog() {
    return ScreenRegistry::obtainAs<CUseEnergyDialog>(VIEW_ID_USE_ENERGY, "energy dialog");
}
CLotteryFrame* NavigateAction::createLotteryFrame() {
    return ScreenRegistry::obtainAs<CLotteryFrame>(VIEW_ID_LOTTERY, "lottery screen");
}
CNewGuideFrame* NavigateAction::createNewGuideFrame() {
    // The overlay and the dialog below are separate views with ids 48 and 49. The overlay is added
    // as made and the dialog hidden, so obtaining both does not bring up the dialog.
    return ScreenRegistry::obtainAs<CNewGuideFrame>(VIEW_ID_NEW_GUIDE, "newcomer-guide overlay");
}
CGuideDialog* NavigateAction::createGuideDialog() {
    return ScreenRegistry::obtainAs<CGuideDialog>(VIEW_ID_GUIDE_DIALOG, "newcomer-guide dialog");
}

// Callers must be ready for null each time; no id is looked up and nothing is logged.
CFrame* NavigateAction::createLotteryDeclareDialog() { return nullptr; }

CButton* NavigateAction::createCommBtn(int textureId) {
    // Unlike the screen factories, this does not look for an existing instance: two calls with the
    // same picture give two buttons, both using picture 8160 when pressed.
    return makeCommButton(kCommButtonNone, textureId, kCommPressedTexture, PRESSED_OVER);
}

// Calling this changes nothing on screen; the compound dialogs are reached through their
// factories, ids 40 and 41.
void NavigateAction::showCompound() {}

// ---- openers --------------------------------------------------------------------
// Each is the factory of its screen and the screen's first step; while the
// factory refuses, so does the opener. Openers that need their screen's class
// live in its folder (switchMainFrame: mainFrame/MainFrameScreens.cpp,
// openFridFrame: friend/FriendScreens.cpp, openShopFrame:
// shopFrame/ShopFrameScreens.cpp, openStoreFrame:
// storeFrame/StoreFrameScreens.cpp, showMMPaymentSettingDialog:
// dialog/DialogsIIScreens.cpp, showLoginGiftFrame: dialog/HelpScreens.cpp); the
// shortcuts beside the delegates they send (CStoreAndShopDelegate.cpp,
// FridListDelegate.cpp).


} // namespace GEngine
