#include "FzClient/NavigateAction.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>

#include "FzClient/CFrameWelcome.h"
#include "FzClient/CStoreAndShopDelegate.h"
#include "FzClient/FridListDelegate.h"
#include "FzClient/commctrl/CommButton.h"
#include "FzClient/commctrl/QvFrame.h"
#include "FzClient/friend/CFindFriendDialog.h"
#include "FzClient/friend/CFriendFrame.h"
#include "FzClient/friend/CRankFrame.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/CSingleMainFrame.h"
#include "FzClient/mainFrame/MainUpdateControl.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/CGetFriendListRequest.h"
#include "FzClient/protocol/RanchInfoRequest.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

std::vector<QvFrame*> NavigateAction::s_QueueFrame;
int NavigateAction::s_nFrameStt = 0;
int NavigateAction::s_nMyRetFlag = 0;
int NavigateAction::s_nFridRetFlag = 0;

namespace {

std::vector<QvFrame*>::iterator findFrame(const QvFrame* frame) {
    return std::find(NavigateAction::s_QueueFrame.begin(), NavigateAction::s_QueueFrame.end(), frame);
}

// How a factory prepares what it made.
enum class Prep {
    Root,    // init(), marked added, added to the content view visible
    Main,    // touches pass through its empty parts; marked added and added as made
    Pushed,  // only made: the first push attaches it
    PushedMain,
    Hidden,  // added hidden
    Added,   // added as made
};

template <class T>
void prepare(T* view, Prep how) {
    CUIManager* ui = CUIManager::getInstance();
    if (how == Prep::Main || how == Prep::PushedMain) view->setPassThrough(true);
    switch (how) {
    case Prep::Root:
    case Prep::Main:
        if constexpr (std::is_base_of_v<QvFrame, T>) {
            if (how == Prep::Root) view->init();
            view->setAddToRoot(true);
        }
        ui->addContentView(view);
        break;
    case Prep::Hidden:
        view->setVisible(false);
        ui->addContentView(view);
        break;
    case Prep::Added:
        ui->addContentView(view);
        break;
    case Prep::Pushed:
    case Prep::PushedMain:
        break;
    }
}

// The one instance with that id under the content view, or a new one prepared.
template <class T>
T* findOrCreate(int id, Prep how) {
    CUIManager* ui = CUIManager::getInstance();
    CView* content = ui->getContentView();
    if (!content) return nullptr;
    if (CView* found = content->getChildViewById(id)) {
        T* same = dynamic_cast<T*>(found);
        if (!same) std::fprintf(stderr, "navigation: view id %d is taken by another kind of view\n", id);
        return same;
    }
    T* view = new T();
    view->setId(id);
    prepare(view, how);
    return view;
}

// A screen that is not part of this build: nothing is made, and the log says which.
template <class T>
T* refuse(const char* screen, int id) {
    NavigateAction::refuseScreen(screen, id);
    return nullptr;
}

// Opens the shop or the store where the caller asked, once its list is there.
void showList(int kind, int act, unsigned itemId, unsigned page, unsigned index, CView* view) {
    CDataPool* pool = CDataPool::getInsance();
    const bool shop = kind == NavigateAction::LIST_KIND_SHOP;
    const bool arrived = shop ? pool->m_shopInfo.isShopActRequst(act) : pool->m_packageInfo.isPackActRequest(act);
    if (arrived) {
        if (shop)
            NavigateAction::openShopFrame(act, itemId, page, index);
        else
            NavigateAction::openStoreFrame(act, itemId, page, index);
        return;
    }
    RanchInfoRequest* request = new RanchInfoRequest(pool->getLoginUserId(), RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH);
    request->setDelegate(new CStoreAndShopDelegate(kind, act, itemId, page, index, view));
    if (shop)
        request->startShopRequest(static_cast<e_shop_act>(act));
    else
        request->startPackRequest(static_cast<e_package_act>(act));
}

} // namespace

bool NavigateAction::refuseScreen(const char* screen, int id) {
    std::fprintf(stderr, "navigation: the %s (view id %d) is not part of this build\n", screen ? screen : "?", id);
    return false;
}

bool NavigateAction::isInQueue(const QvFrame* frame) {
    return frame && findFrame(frame) != s_QueueFrame.end();
}

int NavigateAction::frameCount() {
    return static_cast<int>(s_QueueFrame.size());
}

QvFrame* NavigateAction::topQvFrame() {
    return s_QueueFrame.empty() ? nullptr : s_QueueFrame.back();
}

void NavigateAction::forgetQvFrame(const QvFrame* frame) {
    if (!frame)
        return;
    s_QueueFrame.erase(std::remove(s_QueueFrame.begin(), s_QueueFrame.end(), frame), s_QueueFrame.end());
}

void NavigateAction::pushQvFrame(QvFrame* frame, bool show) {
    if (!frame)
        return;
    // The callbacks below are screen code: any of them may push, pop or destroy
    // frames, so every step looks at the stack as it is then.
    CViewGuard alive(frame);
    if (!isInQueue(frame)) {
        if (!frame->isAddToRoot()) {
            frame->setAddToRoot(true);
            frame->init();
            if (!alive)
                return;
            CUIManager::getInstance()->addContentView(frame);
        }
        QvFrame* previous = topQvFrame();
        s_QueueFrame.push_back(frame);
        if (previous && previous != frame) {
            CViewGuard prev(previous);
            previous->frameWillHiden(false);
            if (prev)
                previous->setVisible(false);
        }
        if (!alive)
            return;
    }
    if (show) {
        // A callback that opens or closes a screen decides what is shown.
        QvFrame* top = topQvFrame();
        reShowFrame(frame);
        if (alive && topQvFrame() == top && isInQueue(frame))
            frame->setVisible(true);
    }
}

void NavigateAction::popQvFrame() {
    if (s_QueueFrame.empty())
        return;
    QvFrame* top = s_QueueFrame.back();
    {
        CViewGuard alive(top);
        top->frameWillHiden(true);
        if (alive)
            top->setVisible(false);
        // frameWillHiden may have changed the stack; the frame goes wherever it is.
        if (alive)
            forgetQvFrame(top);
    }
    if (QvFrame* next = topQvFrame()) {
        CViewGuard alive(next);
        reShowFrame(next);
        if (alive && topQvFrame() == next)
            next->setVisible(true);
    }
}

void NavigateAction::popToFrame(QvFrame* frame) {
    if (!frame)
        return;
    if (!isInQueue(frame)) {
        // What lies under a frame that is not in the stack is gone for good.
        while (!s_QueueFrame.empty()) {
            QvFrame* top = s_QueueFrame.back();
            CViewGuard alive(top);
            top->frameWillHiden(true);
            if (alive) {
                top->setVisible(false);
                forgetQvFrame(top);
            }
        }
        pushQvFrame(frame, true);
        return;
    }
    CViewGuard target(frame);
    // Each frame above it is told it was popped; only the one that ends on top
    // refreshes. A callback may change the stack: every step looks at it anew.
    while (target && isInQueue(frame) && topQvFrame() != frame) {
        QvFrame* top = s_QueueFrame.back();
        CViewGuard alive(top);
        top->frameWillHiden(true);
        if (alive) {
            top->setVisible(false);
            forgetQvFrame(top);
        }
    }
    if (target && topQvFrame() == frame) {
        reShowFrame(frame);
        if (target && topQvFrame() == frame)
            frame->setVisible(true);
    }
}

void NavigateAction::clearFrameQueue() {
    s_QueueFrame.clear();
    s_nFrameStt = 0;
    s_nMyRetFlag = 0;
    s_nFridRetFlag = 0;
}

void NavigateAction::reShowFrame(QvFrame* frame) {
    if (!frame)
        return;
    if (frame->getFrameStt() == s_nFrameStt) {
        frame->frameWillShow();
        return;
    }
    const int own = frame->getMyRetFlag() & s_nMyRetFlag;
    const int fri = frame->getFridRetFlag() & s_nFridRetFlag;
    if (own | fri) {
        CViewGuard alive(frame);
        frame->frameWillUpdate(own, fri);
        if (alive)
            frame->setFrameStt(s_nFrameStt);
        return;
    }
    frame->setFrameStt(s_nFrameStt);
    frame->frameWillShow();
}

// ---- factories ------------------------------------------------------------------

CFrameWelcome* NavigateAction::createWelcomeFrame() { return findOrCreate<CFrameWelcome>(VIEW_ID_WELCOME, Prep::Root); }
CMainFrame* NavigateAction::createMainFrame() { return findOrCreate<CMainFrame>(VIEW_ID_MAIN, Prep::Main); }
CShopFrame* NavigateAction::createShopFrame() { return refuse<CShopFrame>("shop screen", VIEW_ID_SHOP); }
CStoreFrame* NavigateAction::createStoreFrame() { return refuse<CStoreFrame>("store screen", VIEW_ID_STORE); }
CMessFrame* NavigateAction::createMessFrame() { return refuse<CMessFrame>("message centre", VIEW_ID_MESS); }
CFriendFrame* NavigateAction::createFridFrame() { return findOrCreate<CFriendFrame>(VIEW_ID_FRIEND, Prep::Pushed); }
CSingleMainFrame* NavigateAction::createSingleMainFrame() {
    return findOrCreate<CSingleMainFrame>(VIEW_ID_SINGLE_MAIN, Prep::PushedMain);
}
CBreedFrame* NavigateAction::createBreedFrame() { return refuse<CBreedFrame>("breeding screen", VIEW_ID_BREED); }
CTaskSubFrame* NavigateAction::createTaskSubFrame() { return refuse<CTaskSubFrame>("task panel", VIEW_ID_TASK_SUB); }
CTaskFrame* NavigateAction::createTaskFrame() { return refuse<CTaskFrame>("task window", VIEW_ID_TASK); }
BreedDialog* NavigateAction::createBreedDialog() {
    return refuse<BreedDialog>("breeding dialog", VIEW_ID_BREED_DIALOG);
}
CRankFrame* NavigateAction::createRankFrame() { return findOrCreate<CRankFrame>(VIEW_ID_RANK, Prep::Added); }
PreviewFrame* NavigateAction::createPreviewFrame() { return refuse<PreviewFrame>("preview overlay", VIEW_ID_PREVIEW); }
CGeniusGraphDialog* NavigateAction::createGeniusGraph() {
    return refuse<CGeniusGraphDialog>("collection atlas", VIEW_ID_GENIUS_GRAPH);
}
CSaleProoductDialog* NavigateAction::createSaleProductDialog() {
    return refuse<CSaleProoductDialog>("sale dialog", VIEW_ID_SALE_PRODUCT);
}
ClearTrackToolDialog* NavigateAction::createClearTrackToolDialog() {
    return refuse<ClearTrackToolDialog>("clear-tracks dialog", VIEW_ID_CLEAR_TRACK_TOOL);
}
CBreedErrorDialog* NavigateAction::createBreedErrorDIalog() {
    return refuse<CBreedErrorDialog>("breeding error dialog", VIEW_ID_BREED_ERROR);
}
CFindFriendDialog* NavigateAction::createFindFriendDialog() {
    // Only a friends screen that is up holds it.
    CFriendFrame* screen = CFriendFrame::existing();
    CView* panel = screen ? screen->getPanel() : nullptr;
    if (!panel) return nullptr;
    if (CView* found = panel->getChildViewById(VIEW_ID_FIND_FRIEND)) return dynamic_cast<CFindFriendDialog*>(found);
    auto* dialog = new CFindFriendDialog();
    dialog->setId(VIEW_ID_FIND_FRIEND);
    dialog->setVisible(false);
    panel->addChild(dialog, 0, 0, true);
    return dialog;
}
CLoginGiftFrame* NavigateAction::createLoginGiftFrame() {
    return refuse<CLoginGiftFrame>("login-gift panel", VIEW_ID_LOGIN_GIFT);
}
CMatchSignUpDialog* NavigateAction::createMatchSignUpDialog() {
    return refuse<CMatchSignUpDialog>("match sign-up dialog", VIEW_ID_MATCH_SIGN_UP);
}
CVipDialog* NavigateAction::createVipDialog() { return refuse<CVipDialog>("VIP dialog", VIEW_ID_VIP); }
CBadgeDialog* NavigateAction::createBadgeDialog() { return refuse<CBadgeDialog>("badge dialog", VIEW_ID_BADGE); }
CMsgDialog* NavigateAction::createMsgDialog() { return refuse<CMsgDialog>("message dialog", VIEW_ID_MSG_DIALOG); }
CAdvertizeDialog* NavigateAction::createAdvertizeDialog() {
    return refuse<CAdvertizeDialog>("advert dialog", VIEW_ID_ADVERTIZE);
}
GraphTaskDialog* NavigateAction::createGraphTaskDialog() {
    return refuse<GraphTaskDialog>("atlas task dialog", VIEW_ID_GRAPH_TASK);
}
PresentDialog* NavigateAction::createPresentDialog() { return refuse<PresentDialog>("gift dialog", VIEW_ID_PRESENT); }
CompoundDialog* NavigateAction::createCompoundDialog() {
    return refuse<CompoundDialog>("compound dialog", VIEW_ID_COMPOUND);
}
CompoundDetailDialog* NavigateAction::createCompoundDetailDialog() {
    return refuse<CompoundDetailDialog>("compound detail dialog", VIEW_ID_COMPOUND_DETAIL);
}
GraphVariationDialog* NavigateAction::createGraphVariationDialog() {
    return refuse<GraphVariationDialog>("atlas variation dialog", VIEW_ID_GRAPH_VARIATION);
}
NdBackDialog* NavigateAction::createNdBackDialog() {
    return refuse<NdBackDialog>("store-platform exit dialog", VIEW_ID_ND_BACK);
}
MMPaymentSettingDialog* NavigateAction::createMMPaymentSettingDialog() {
    return refuse<MMPaymentSettingDialog>("payment setting dialog", VIEW_ID_MM_PAYMENT);
}
CUseEnergyDialog* NavigateAction::createUseEnergyDialog() {
    return refuse<CUseEnergyDialog>("energy dialog", VIEW_ID_USE_ENERGY);
}
CLotteryFrame* NavigateAction::createLotteryFrame() { return refuse<CLotteryFrame>("lottery screen", VIEW_ID_LOTTERY); }
CNewGuideFrame* NavigateAction::createNewGuideFrame() {
    return refuse<CNewGuideFrame>("newcomer-guide overlay", VIEW_ID_NEW_GUIDE);
}
CGuideDialog* NavigateAction::createGuideDialog() {
    return refuse<CGuideDialog>("newcomer-guide dialog", VIEW_ID_GUIDE_DIALOG);
}

CFrame* NavigateAction::createLotteryDeclareDialog() { return nullptr; }

CButton* NavigateAction::createCommBtn(int textureId) {
    return makeCommButton(kCommButtonNone, textureId, kCommPressedTexture, PRESSED_OVER);
}

void NavigateAction::showCompound() {}

MainUpdateControl* NavigateAction::getMainUpdateControl() {
    return MainUpdateControl::getInsance();
}

// ---- openers --------------------------------------------------------------------
// Each is the factory of its screen and the screen's first step; while the
// factory refuses, so does the opener.

QvFrame* NavigateAction::switchMainFrame(e_whose_ranch whose) {
    CMainFrame* frame = createMainFrame();
    if (frame)
        frame->mainFrameSwitch(whose);
    return frame;
}

bool NavigateAction::showLoginGiftFrame() { return createLoginGiftFrame() != nullptr; }

bool NavigateAction::showMMPaymentSettingDialog() { return createMMPaymentSettingDialog() != nullptr; }

bool NavigateAction::showNewGuide() { return createNewGuideFrame() != nullptr && createGuideDialog() != nullptr; }

bool NavigateAction::openShopFrame(int, unsigned, unsigned, unsigned) { return createShopFrame() != nullptr; }

bool NavigateAction::openStoreFrame(int, unsigned, unsigned, unsigned) { return createStoreFrame() != nullptr; }

bool NavigateAction::openFridFrame() {
    CFriendFrame* frame = createFridFrame();
    if (!frame) return false;
    pushQvFrame(frame, true);
    return true;
}

// ---- shortcuts ------------------------------------------------------------------

void NavigateAction::showShopById(e_shop_act act, unsigned itemId, CView* view) {
    showList(LIST_KIND_SHOP, act, itemId, 0, 0, view);
}

void NavigateAction::showShopByIndex(e_shop_act act, unsigned page, unsigned index, CView* view) {
    showList(LIST_KIND_SHOP, act, kNoItem, page, index, view);
}

void NavigateAction::showShopToolByType(e_tool_type type, CView* view) {
    const tag_base_tool* tool = CDataPool::getInsance()->valueBaseToolByType(type);
    showShopById(SHOP_ACT_TOOL, tool ? tool->Id : kNoItem, view);
}

void NavigateAction::showPackById(e_package_act act, unsigned itemId, CView* view) {
    showList(LIST_KIND_STORE, act, itemId, 0, 0, view);
}

void NavigateAction::showPackByIndex(e_package_act act, unsigned page, unsigned index, CView* view) {
    showList(LIST_KIND_STORE, act, kNoItem, page, index, view);
}

void NavigateAction::showFridFrame() {
    const int page = CDataPool::getInsance()->m_friendList.nPage;
    CGetFriendListRequest::requestPage(page > 0 ? static_cast<unsigned>(page) : 0u, new FridListDelegate());
}

} // namespace GEngine
