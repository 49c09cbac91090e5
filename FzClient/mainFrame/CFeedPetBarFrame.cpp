/*
 * Offers the pet feeds in a row of cells and feeds the picked pet on a tap. The base feed, when
 * the base data has one, takes the first cell and the special feeds follow; its stock, checks and
 * request differ, so each listener carries a flag that processFeed uses to choose the path. Both
 * paths end in a request or in the buy box, and the replies meet in
 * AddPetSpecialFeedDelegate::refresh.
 */
#include "FzClient/mainFrame/CFeedPetBarFrame.h"

#include "FzClient/data/Animal.h"
#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/mainFrame/AnimalBarRules.h"
#include "FzClient/mainFrame/CFeedBuyListener.h"
#include "FzClient/mainFrame/CFeedCellFrame.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzClient/protocol/GoodsActionRequest.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace {

CDataPool& pool() { return *CDataPool::getInsance(); }

// The base feed's stock is looked up by feed type in the package, unlike the special feeds, which
// are counted by id. No entry counts as none held.
unsigned baseFeedHeld() {
    const tag_user_feed* feed = pool().m_packageInfo.valueFeedByType(CFeedPetBarFrame::kBaseFeedType);
    return feed ? feed->uNum : 0u;
}

} // namespace

CFeedPetBarFrame::CFeedPetBarFrame() { setSize(kWidth, kHeight); }

void CFeedPetBarFrame::onCreate() {
    setCommandPadding(0, 0, 0, 0);
    createFeedBar();
    updateLayout();
}

void CFeedPetBarFrame::setVisible(bool visible) {
    // The counts are brought up to date before the bar appears, as feeds may have been used or
    // bought while it was hidden.
    if (visible) updataFeedBar();
    CommandBar::setVisible(visible);
}

void CFeedPetBarFrame::createFeedBar() {
    CBaseData& base = pool().getBaseData();
    auto add = [this](const tag_base_feed& feed, unsigned held, bool baseFeed) {
        CFeedCellFrame* cell = new CFeedCellFrame(false);
        cell->updataCellFrame(feed.PngId, held, nullptr);
        CommandItem item;
        item.view = cell;
        item.listener = new CFeedPetBarListener(this, feed.Id, baseFeed);
        addCommandItem(item);
    };
    // The base feed must be added first, because updataFeedBar counts on finding it at position 0.
    // Without a base feed the special feeds start at position 0 in both methods.
    if (const tag_base_feed* feed = base.valueBasePetFeed()) add(*feed, baseFeedHeld(), true);
    for (const tag_base_feed* feed = base.valueBaseFirstPropFeed(true); feed; feed = base.valueBasenextPropFeed(true))
        add(*feed, animalbar::heldCount(PACK_ACT_FEED, feed->Id), false);
}

CFeedCellFrame* CFeedPetBarFrame::getCell(unsigned index) {
    ItemInfo* item = valueItemInfo(index);
    return item ? dynamic_cast<CFeedCellFrame*>(item->view) : nullptr;
}

void CFeedPetBarFrame::updataFeedBar() {
    CBaseData& base = pool().getBaseData();
    unsigned index = 0;
    if (const tag_base_feed* feed = base.valueBasePetFeed()) {
        // The index moves on only when a base feed exists, which keeps the special feeds below
        // matched to their cells.
        CFeedCellFrame* cell = getCell(index++);
        if (!cell) return;
        cell->updataCellFrame(feed->PngId, baseFeedHeld(), nullptr);
    }
    for (const tag_base_feed* feed = base.valueBaseFirstPropFeed(true); feed; feed = base.valueBasenextPropFeed(true)) {
        CFeedCellFrame* cell = getCell(index++);
        if (!cell) return;
        cell->updataCellFrame(feed->PngId, animalbar::heldCount(PACK_ACT_FEED, feed->Id), nullptr);
    }
}

void CFeedPetBarFrame::processFeed(unsigned feedId, bool baseFeed) {
    // Without a picked animal the tap is dropped silently. Both handlers fetch the animal again
    // for themselves.
    if (!animalbar::pickedAnimal()) return;
    if (baseFeed)
        processBaseFeed();
    else
        processSpacialFeed(feedId);
}

void CFeedPetBarFrame::processBaseFeed() {
    Animal* pet = animalbar::pickedAnimal();
    if (!pet) return;
    // This check comes before getPet is dereferenced, so the pet record is only read for an animal
    // that is a pet.
    if (!pet->isPet()) return showErrCode(TEXT_NOT_A_PET);
    const Pet& record = *pet->getPet();
    // The base feed is refused at full hit points: a pet at 80 of 80 is turned away, one at 79 of
    // 80 goes on. Special feeds have no such limit.
    if (record.uPetHP >= record.uPetMAXHP) return showErrCode(TEXT_FULL);
    if (baseFeedHeld() > 0) {
        auto* request = new GoodsActionRequest();
        request->setDelegate(new AddPetSpecialFeedDelegate(this));
        request->startAddPetBaseFeed(pet->uID);
        return;
    }
    // The tapped id is not passed to this method, so the id for the shop comes from the base data,
    // or is 0 when there is no such record.
    const tag_base_feed* feed = pool().getBaseData().valueBasePetFeed();
    offer(feed ? feed->Id : 0u);
}

void CFeedPetBarFrame::processSpacialFeed(unsigned feedId) {
    Animal* pet = animalbar::pickedAnimal();
    if (!pet) return;
    if (!pet->isPet()) return showErrCode(TEXT_NOT_A_PET);
    // Sleep blocks only the special feeds; the base feed path does not look at it.
    if (pet->uFlag & Animal::FLAG_PET_SLEEP) return showErrCode(TEXT_ASLEEP);
    if (animalbar::heldCount(PACK_ACT_FEED, feedId) > 0) {
        auto* request = new GoodsActionRequest();
        request->setDelegate(new AddPetSpecialFeedDelegate(this));
        request->startAddPetSpecialFeed(feedId, pet->uID);
        return;
    }
    offer(feedId);
}

// Shared by both paths when the stock is empty. The listener receives this bar so that it can hide
// it before the shop opens.
void CFeedPetBarFrame::offer(unsigned feedId) {
    CUIManager::getInstance()->showMessageBox(getErrStr(animalbar::TEXT_BUY_TITLE), getErrStr(TEXT_NOT_HELD),
                                              getErrStr(animalbar::TEXT_BUY_TITLE), new CFeedBuyListener(this, feedId));
}

void CFeedPetBarListener::mouseClicked(const CUIMouseEvent&) { m_pBar->processFeed(m_nFeedId, m_bBaseFeed); }

// The cells are refreshed before the animal screen, and the reward is toasted last, over the
// updated state. A delegate without a bar still does the other two steps.
void AddPetSpecialFeedDelegate::refresh(unsigned int exp) {
    if (m_pBar) m_pBar->updataFeedBar();
    animalbar::refreshAnimalScreen();
    // An empty reward text shows nothing.
    mainrules::toast(animalbar::rewardText(static_cast<int>(exp), 0, getErrStr(CFeedPetBarFrame::TEXT_FED)));
}

void AddPetSpecialFeedDelegate::didAddBaseFeed(e_whose_ranch, unsigned int, unsigned int exp) {
    animalbar::hideMessageBox();
    refresh(exp);
}

// Besides the message box, this reply also takes down the waiting view, which the base feed's
// reply leaves alone.
void AddPetSpecialFeedDelegate::didAddPetSpecialFeed(unsigned int, unsigned int exp, std::string&) {
    animalbar::hideMessageBox();
    animalbar::hideWaitingView();
    refresh(exp);
}

} // namespace GEngine
