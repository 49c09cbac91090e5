/*
 * Small shared steps over the data pool, the ranch request and the view tree, each asserting the
 * game lock directly or through the function it calls. The main screen is looked up under the UI's
 * content view on each call, so no pointer to it is kept here.
 */
#include "FzClient/mainFrame/MainFrameHelper.h"

#include "FzClient/CGetRanchInfoDelegate.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/protocol/RanchInfoRequest.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

bool MainFrameHelper::dropRemoved(uint32_t uid) {
    GENGINE_ASSERT_GAME_LOCK();
    FriendData& friends = CDataPool::getInsance()->m_friendData;
    const tag_friend_sort_info* entry = friends.getFriendInfoById(uid);
    // An unknown id or an entry without the mark gives false and deletes nothing.
    return entry && entry->bFlag && friends.DeleteFriendInfoById(uid);
}

void MainFrameHelper::bumpStamp() {
    GENGINE_ASSERT_GAME_LOCK();
    DataState& own = CDataPool::getInsance()->getDataState(WHOSE_OWN_RANCH);
    own.setStt(STT_FRI, own.getStt(STT_FRI) + 1);
}

void MainFrameHelper::loadRanch(uint32_t uid, e_whose_ranch whose, unsigned int sections) {
    GENGINE_ASSERT_GAME_LOCK();
    auto* request = new RanchInfoRequest(uid, RANCH_UPDATE_FULL, whose);
    request->setDelegate(new CGetRanchInfoDelegate(false));
    request->startRequest(sections);
}

CView* MainFrameHelper::contentChild(int id) {
    GENGINE_ASSERT_GAME_LOCK();
    CUIManager* ui = CUIManager::peekInstance();
    CView* content = ui ? ui->getContentView() : nullptr;
    return content ? content->getChildViewById(id) : nullptr;
}

// The cast makes both cases null: no child with that id, and a child of another class.
CMainFrame* MainFrameHelper::mainScreen() { return dynamic_cast<CMainFrame*>(contentChild(CMainFrame::kViewId)); }

void MainFrameHelper::reshowMainScreen() {
    GENGINE_ASSERT_GAME_LOCK();
    if (CMainFrame* frame = mainScreen()) frame->frameWillShow();
}

} // namespace GEngine
