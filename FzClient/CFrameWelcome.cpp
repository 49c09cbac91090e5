/*
 * Puts a centred news list on the welcome picture, keeps the unread system count at zero while
 * shown, and sends the first ranch request. The list is created in the constructor but attached in
 * onCreate, which decides whether the destructor still has to delete it. Showing the frame
 * refreshes the list at once, while later updates refresh it only for matching message bits.
 */
#include "FzClient/CFrameWelcome.h"

#include "FzClient/CGetRanchInfoDelegate.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/messFrame/CNewsFrame.h"
#include "FzClient/protocol/RanchInfoRequest.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

CFrameWelcome::CFrameWelcome() : QvFullFrame(kBackgroundTexture, -1, false), m_pNewsFrame(new CNewsFrame()) {
    setAlpha(1.0f);
    setId(NavigateAction::VIEW_ID_WELCOME);
    registerRetFlag(kOwnMask, 0);
    m_pNewsFrame->setId(NavigateAction::VIEW_ID_NEWS_LIST);
    m_pNewsFrame->setSize(480, 320);
    if (CUIRelativeLayoutParams* lp = m_pNewsFrame->getLayoutParams())
        lp->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, this);
}

CFrameWelcome::~CFrameWelcome() {
    // Never added: it is ours.
    if (m_pNewsFrame && !m_pNewsFrame->getParent()) delete m_pNewsFrame;
}

void CFrameWelcome::onCreate() {
    QvFullFrame::onCreate();
    addChild(m_pNewsFrame, 0, 0, true);
}

void CFrameWelcome::markSystemRead() {
    CDataPool::getInsance()->m_messData.setUnreadMessNum(MESS_SYS, 0);
}

void CFrameWelcome::frameWillShow() {
    GENGINE_ASSERT_GAME_LOCK();
    m_pNewsFrame->setVisible(true);
    m_pNewsFrame->updateItemFrame();
    markSystemRead();
}

void CFrameWelcome::frameWillUpdate(int ownMask, int) {
    GENGINE_ASSERT_GAME_LOCK();
    m_pNewsFrame->setVisible(true);
    markSystemRead();
    // An update with bit 32 overlaps the registered 112 and refreshes the list; one with only bit
    // 8 does not, though the system count is cleared either way.
    if (ownMask & getMyRetFlag()) m_pNewsFrame->updateItemFrame();
}

void CFrameWelcome::frameWillHiden(bool) { m_pNewsFrame->setVisible(false); }

void CFrameWelcome::syncWelcomeFrame() {
    RanchInfoRequest* request =
        new RanchInfoRequest(CDataPool::getInsance()->getLoginUserId(), RANCH_UPDATE_CHANGES, WHOSE_OWN_RANCH);
    CGetRanchInfoDelegate* delegate = new CGetRanchInfoDelegate(false);
    // Mode, delegate and act code are all set before startRequest, because the reply is handled on
    // another thread.
    delegate->toWelcomeFrame();
    request->setDelegate(delegate);
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showWaitingView(true);
    request->setActionCode(static_cast<e_act_code>(kFirstAct));
    request->startRequest(kFirstSections);
}

} // namespace GEngine
