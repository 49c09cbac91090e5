/*
 * Checks a ranch act against the shared data pool and, if it may go ahead, sends it as a
 * RanchActRequest. Verbs with checks hold the data lock for them, leave that scope, then have
 * createRanchActRequest() pair a new request with a delegate and call the method that matches the
 * act. A failed check ends in refuse() or, for the theft rule and a running track, in a box or
 * dialog of its own. The static verbs send nothing and open a dialog or the store.
 */
#include "FzClient/mainFrame/CommandAction.h"

#include "FzClient/Animate/CAnimatePool.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/ScreenRegistry.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/dialog/CFeedMainDialog.h"
#include "FzClient/dialog/ClearTrackToolDialog.h"
#include "FzClient/mainFrame/CommandActDelegate.h"
#include "FzClient/mainFrame/IExpendDialog.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzClient/protocol/RanchActRequest.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {
namespace {

CDataPool& pool() { return *CDataPool::getInsance(); }

// A dialog the commands open sits in the middle of the content layer.
void centreOnContent(CView* dialog) {
    CUIManager* ui = CUIManager::peekInstance();
    CView* content = ui ? ui->getContentView() : nullptr;
    if (!content) return;
    // The dialogs are reused, so the rules of an earlier showing go before the centring ones are
    // added.
    dialog->getLayoutParams()->clearRules();
    dialog->getLayoutParams()->addRule(RULE_CENTER_HORIZONTAL | RULE_CENTER_VERTICAL, content);
}

} // namespace

CommandAction::CommandAction(unsigned int owner, e_whose_ranch whose) : m_nOwner(owner), m_eWhose(whose) {}

RanchActRequest* CommandAction::createRanchActRequest(RanchActDelegate* d) const {
    auto* request = new RanchActRequest(m_eWhose, m_nOwner);
    request->setDelegate(d ? d : new CommandActDelegate());
    return request;
}

// Gives false back so that a verb can refuse in one return statement. Deleting a null d does
// nothing, and text 0 refuses silently, which dropAnimal uses away from the player's own ranch.
bool CommandAction::refuse(RanchActDelegate* d, int text) const {
    delete d;
    if (text != 0) showErrCode(text);
    return false;
}

bool CommandAction::cureAniml(unsigned int id, RanchActDelegate* d) {
    GENGINE_ASSERT_GAME_LOCK();
    {
        // The braces end this lock before the request is made. The animal pointer comes from the
        // pool and is not used beyond them.
        CAutoLock lock(&CDataPool::s_critSec);
        const AnimalData& animals = pool().getAnimalData(m_eWhose);
        if (id == kAllAnimals) {
            if (!animals.hasThisAnimal(Animal::FLAG_SICK)) return refuse(d, TEXT_NOTHING_SICK);
        } else {
            const Animal* animal = animals.valueActiveAnimalById(id);
            if (!animal) return refuse(d, TEXT_NO_SUCH_ANIMAL);
            if (!(animal->uFlag & Animal::FLAG_SICK)) return refuse(d, TEXT_NOTHING_SICK);
        }
    }
    createRanchActRequest(d)->cureAnimal(id);
    return true;
}

bool CommandAction::dropAnimal(unsigned int id, RanchActDelegate* d) {
    GENGINE_ASSERT_GAME_LOCK();
    if (m_eWhose != WHOSE_OWN_RANCH) return refuse(d, 0);
    {
        CAutoLock lock(&CDataPool::s_critSec);
        const AnimalData& animals = pool().getAnimalData(WHOSE_OWN_RANCH);
        // For all animals the mask has to find a match on the ranch; a named animal is refused
        // when it is gone or young.
        if (id == kAllAnimals) {
            if (!animals.hasThisAnimal(kMaskDroppable)) return refuse(d, TEXT_NOTHING_TO_DROP);
        } else {
            const Animal* animal = animals.valueActiveAnimalById(id);
            if (!animal) return refuse(d, TEXT_NO_SUCH_ANIMAL);
            if (animal->uFlag & Animal::FLAG_YOUNG) return refuse(d, TEXT_YOUNG);
        }
    }
    createRanchActRequest(d)->dropMyAnimal(id);
    return true;
}

bool CommandAction::evolveAnimal(unsigned int id, RanchActDelegate* d) {
    GENGINE_ASSERT_GAME_LOCK();
    {
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool& p = pool();
        const AnimalData& animals = p.getAnimalData(m_eWhose);
        if (id == kAllAnimals) {
            if (!animals.hasThisAnimal(kMaskEvolvable)) return refuse(d, TEXT_NOT_EVOLVABLE);
        } else {
            const Animal* animal = animals.valueActiveAnimalById(id);
            if (!animal) return refuse(d, TEXT_NO_SUCH_ANIMAL);
            // An animal that waits without being mature may evolve on any ranch. A mature one
            // needs the player's own ranch and level: with a required level of 10, level 9 is
            // refused and 10 passes. These rules apply to a named animal; for all animals the mask
            // alone is tested.
            if (!(animal->uFlag & (Animal::FLAG_WAIT | Animal::FLAG_MATURE))) return refuse(d, TEXT_NOT_EVOLVABLE);
            if (animal->uFlag & Animal::FLAG_MATURE) {
                if (m_eWhose != WHOSE_OWN_RANCH) return refuse(d, TEXT_FRIEND_MATURE);
                const int level = p.getParam(CDataPool::PARAM_EVOLVE_LEVEL);
                if (static_cast<int64_t>(p.m_myUserInfo.uLevel) < level) return refuse(d, TEXT_EVOLVE_LEVEL);
            }
        }
    }
    createRanchActRequest(d)->evolveAnimal(id);
    return true;
}

bool CommandAction::fridAnimalIll(unsigned int id, RanchActDelegate* d) {
    GENGINE_ASSERT_GAME_LOCK();
    {
        CAutoLock lock(&CDataPool::s_critSec);
        const AnimalData& animals = pool().getAnimalData(m_eWhose);
        if (id == kAllAnimals) {
            // The state mask is tested for all animals together; a named animal only has to be
            // there still.
            if (!animals.hasThisAnimal(kMaskCanFallIll)) return refuse(d, TEXT_NOTHING_TO_MAKE_ILL);
        } else if (!animals.valueActiveAnimalById(id)) {
            // Gone since the player picked it.
            return refuse(d, TEXT_NO_SUCH_ANIMAL);
        }
    }
    createRanchActRequest(d)->fridAnimalIll(id);
    return true;
}

bool CommandAction::fridOestrus(unsigned int id, RanchActDelegate* d) {
    GENGINE_ASSERT_GAME_LOCK();
    // For all animals nothing is checked here and the request goes straight out.
    if (id != kAllAnimals) {
        CAutoLock lock(&CDataPool::s_critSec);
        if (!pool().getAnimalData(m_eWhose).valueActiveAnimalById(id)) return refuse(d, TEXT_NO_SUCH_ANIMAL);
    }
    createRanchActRequest(d)->OestrusFriend(id);
    return true;
}

bool CommandAction::bearAnimal(unsigned int id, RanchActDelegate* d) {
    GENGINE_ASSERT_GAME_LOCK();
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // The lookup uses the current ranch's animals, while m_eWhose chooses between the two
        // requests below. kAllAnimals has no case of its own here and is looked up like any other
        // id.
        if (!pool().getCurRanchAnimalData().valueActiveAnimalById(id)) return refuse(d, TEXT_CANNOT_BEAR);
    }
    RanchActRequest* request = createRanchActRequest(d);
    if (m_eWhose == WHOSE_OWN_RANCH)
        request->bearMyAnimal(id);
    else
        request->bearFriendAnimal(id);
    return true;
}

// No pool check comes first, so this verb has no refusal and the delegate goes straight to the
// request.
bool CommandAction::harvestMyAnimal(RanchActDelegate* d) {
    GENGINE_ASSERT_GAME_LOCK();
    createRanchActRequest(d)->harvestMyAnimal();
    return true;
}

bool CommandAction::clearTrack(RanchActDelegate* d) {
    GENGINE_ASSERT_GAME_LOCK();
    {
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool& p = pool();
        if (p.getSceneInfo(m_eWhose).uCurTrackID == 0) return refuse(d, TEXT_NO_TRACK);
        // With an end time of 1000, the dialog opens at 999 and the request goes out at 1000.
        if (mainrules::nowSeconds() < p.getCurUserInfo().nTrackEndTime) {
            // A track that has not run out only goes with the cleaning tool.
            delete d;
            if (ClearTrackToolDialog* dialog = NavigateAction::createClearTrackToolDialog()) dialog->showDialog();
            return false;
        }
    }
    // Shown after the checks, because a refusal sends no request whose reply could take the view
    // down again, as CommandActDelegate::didClearTrack does.
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showWaitingView(true);
    createRanchActRequest(d)->clearTrack();
    return true;
}

bool CommandAction::StealFriend(RanchActDelegate* d) {
    GENGINE_ASSERT_GAME_LOCK();
    {
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool& p = pool();
        const int level = p.getParam(CDataPool::PARAM_THEFT_LEVEL);
        const int64_t friendLevel = p.getCurUserInfo(m_eWhose).uLevel;
        const int64_t ownLevel = p.m_myUserInfo.uLevel;
        // Refuses a player at or above the theft level who picks a friend below it. With level 10,
        // 12 against 8 is refused, while 12 against 10 and 8 against 5 may go on.
        if (friendLevel < level && ownLevel >= level) {
            delete d;
            CAnimatePool::getInstance()->showAnimation(kTheftRuleAnimation, -1, -1, 0, getFmtStr(TEXT_THEFT_LEVEL, level));
            return false;
        }
        // The reply compares the steal count with the one the theft started from.
        p.m_nSendStealCount = static_cast<int>(p.m_myUserInfo.uStealAnimal);
    }
    createRanchActRequest(d)->StealFriend();
    return true;
}

bool CommandAction::ExpendMyFarm(bool premium, RanchActDelegate* d) {
    GENGINE_ASSERT_GAME_LOCK();
    {
        CAutoLock lock(&CDataPool::s_critSec);
        const tag_user_info& own = pool().m_myUserInfo;
        // Only the feed level is checked here, not whether the player can pay.
        if (own.uFeedLevel >= own.uMaxFeedLevel) return refuse(d, TEXT_MAX_FEED_LEVEL);
    }
    createRanchActRequest(d)->ExpendMyFarm(premium);
    return true;
}

bool CommandAction::useExpendFarm() {
    GENGINE_ASSERT_GAME_LOCK();
    CView* view = ScreenRegistry::obtain(NavigateAction::VIEW_ID_EXPEND_DIALOG, "ranch expansion dialog");
    auto* dialog = dynamic_cast<IExpendDialog*>(view);
    if (!dialog) return false;
    centreOnContent(view);
    view->setModal(true);
    // The dialog is kept between showings, so its figures are renewed each time, and before it
    // becomes visible, so that old ones do not appear.
    dialog->updataNeed();
    view->setVisible(true);
    view->bringToTop();
    return true;
}

bool CommandAction::useNormalFeed() {
    GENGINE_ASSERT_GAME_LOCK();
    auto* dialog = ScreenRegistry::obtain<CFeedMainDialog>(NavigateAction::VIEW_ID_FEED_DIALOG, "trough-feeding dialog");
    if (!dialog) return false;
    centreOnContent(dialog);
    dialog->setModal(true);
    // As in useExpendFarm, the contents are renewed before the dialog is shown.
    dialog->updataFeedDialog();
    dialog->setVisible(true);
    dialog->bringToTop();
    return true;
}

bool CommandAction::gotoGiftFrame() {
    // If the store frame cannot be made, the gift page is not asked for.
    if (!NavigateAction::createStoreFrame()) return false;
    NavigateAction::showPackByIndex(PACK_ACT_EGG, 1, 0, nullptr);
    return true;
}

} // namespace GEngine
