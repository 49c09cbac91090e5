/*
 * Builds a row of feed cells from the base data and turns a tap on one into a feeding request, a
 * refusal message or an offer to buy. A tap goes from the cell's listener to processFeed, and the
 * server's reply comes back through AddSpecialFeedDelegate, which refreshes the bar and the
 * screens around it. Cells are found by position, so creating and refreshing must walk the feeds
 * in the same order and with the same exclusions.
 */
#include "FzClient/mainFrame/CFeedBarFrame.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/data/Animal.h"
#include "FzClient/data/BaseRecords.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/mainFrame/AnimalBarRules.h"
#include "FzClient/mainFrame/CFeedBuyListener.h"
#include "FzClient/mainFrame/CFeedCellFrame.h"
#include "FzClient/mainFrame/MainScreenRules.h"
#include "FzClient/mainFrame/MainUpdateControl.h"
#include "FzClient/protocol/GoodsActionRequest.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

namespace {

CDataPool& pool() { return *CDataPool::getInsance(); }

} // namespace

CFeedBarFrame::CFeedBarFrame(e_whose_ranch whose) : m_eWhose(whose) { setSize(kWidth, kHeight); }

void CFeedBarFrame::onCreate() {
    setCommandPadding(0, 0, 0, 0);
    // The cells are added first so that the layout pass has them to place.
    createFeedBar();
    updateLayout();
}

void CFeedBarFrame::setVisible(bool visible) {
    // Held counts may have changed while the bar was hidden; hiding needs no refresh.
    if (visible) updataFeedBar();
    CommandBar::setVisible(visible);
}

void CFeedBarFrame::setTime(int seconds, std::string& out) {
    out = getFmtStr(TEXT_DURATION, static_cast<double>(seconds) / 3600.0);
}

void CFeedBarFrame::createFeedBar() {
    CBaseData& base = pool().getBaseData();
    unsigned index = 0;
    for (const tag_base_feed* feed = base.valueBaseFirstPropFeed(false); feed; feed = base.valueBasenextPropFeed(false)) {
        if (m_eWhose == WHOSE_FRIEND_RANCH && feed->Id == kOwnOnlyFeed) continue;
        CFeedCellFrame* cell = new CFeedCellFrame(true);
        // Ids follow the cell's position, not the feed: the first cell gets 301, the second 302. A
        // skipped feed leaves no gap.
        cell->setId(kFirstCellId + static_cast<int>(index));
        std::string time;
        setTime(feed->SaveTime, time);
        cell->updataCellFrame(feed->PngId, animalbar::heldCount(PACK_ACT_FEED, feed->Id), time.c_str());
        CommandItem item;
        item.view = cell;
        item.listener = new CFeedBarListener(this, feed->Id);
        addCommandItem(item);
        ++index;
    }
}

CFeedCellFrame* CFeedBarFrame::getCell(unsigned index) {
    ItemInfo* item = valueItemInfo(index);
    return item ? dynamic_cast<CFeedCellFrame*>(item->view) : nullptr;
}

void CFeedBarFrame::updataFeedBar() {
    CBaseData& base = pool().getBaseData();
    unsigned index = 0;
    for (const tag_base_feed* feed = base.valueBaseFirstPropFeed(false); feed; feed = base.valueBasenextPropFeed(false)) {
        // This skip must match the one in createFeedBar; otherwise the later cells on a friend's
        // ranch would show the picture and count of a neighbouring feed while their listeners
        // still fed the old one.
        if (m_eWhose == WHOSE_FRIEND_RANCH && feed->Id == kOwnOnlyFeed) continue;
        CFeedCellFrame* cell = getCell(index++);
        // Ends the refresh when the bar has fewer cells than the base data has feeds.
        if (!cell) break;
        std::string time;
        setTime(feed->SaveTime, time);
        cell->updataCellFrame(feed->PngId, animalbar::heldCount(PACK_ACT_FEED, feed->Id), time.c_str());
    }
}

// Checks run in order and the first that fails decides the message: the friend's ranch limits,
// then the animal's state, then the stock. Stock comes last so that the shop is not offered for an
// animal that could not take the feed anyway. With no animal picked the tap does nothing.
void CFeedBarFrame::processFeed(unsigned feedId) {
    CDataPool& p = pool();
    const unsigned held = animalbar::heldCount(PACK_ACT_FEED, feedId);
    Animal* animal = animalbar::pickedAnimal();
    if (!animal) return;
    const e_whose_ranch whose = animalbar::shownWhose();
    if (whose == WHOSE_FRIEND_RANCH) {
        const int level = p.getParam(CDataPool::PARAM_FRIEND_FEED_LEVEL);
        if (animalbar::ownLevel() < level) {
            showLevelErr(TEXT_FRIEND_FEED_LEVEL, level);
            return;
        }
        const int gap = p.getParam(CDataPool::PARAM_FEED_LEVEL_GAP);
        // With an own level of 10 and a gap of 5, a ranch of level 15 is refused and one of level
        // 14 passes.
        if (animalbar::shownLevel() >= animalbar::ownLevel() + gap) {
            showLevelErr(TEXT_FRIEND_LEVEL_GAP, gap);
            return;
        }
    }
    // A nonzero feed id means that the animal is still eating, so a second feed is not sent.
    if (animal->uFeedID != 0) return showErrCode(TEXT_EATING);
    if (animal->uFlag & Animal::FLAG_HUNGRY) return showErrCode(TEXT_HUNGRY);
    if (animalbar::pastLastStage(*animal)) return showErrCode(TEXT_PAST_LAST_STAGE);
    if (animal->uFlag & Animal::FLAG_WAIT) return showErrCode(TEXT_WAITING);
    if (animal->uFlag & Animal::FLAG_BEAR) return showErrCode(TEXT_BEARING);
    if (held > 0) {
        const uint32_t ranch = animalbar::shownOwner();
        auto* request = new GoodsActionRequest(whose, ranch);
        request->setDelegate(new AddSpecialFeedDelegate(this));
        request->startAddSpecialFeed(feedId, animal->uID, ranch);
        return;
    }
    // The bar itself is handed over as the view to hide once the player goes on to the shop.
    CUIManager::getInstance()->showMessageBox(getErrStr(animalbar::TEXT_BUY_TITLE), getErrStr(TEXT_NOT_HELD),
                                              getErrStr(animalbar::TEXT_BUY_TITLE), new CFeedBuyListener(this, feedId));
}

void CFeedBarListener::mouseClicked(const CUIMouseEvent&) { m_pBar->processFeed(m_nFeedId); }

// The box goes first, then the counts are read again, so the cells show the stock after the
// feeding. The status bar step is skipped when no update control exists.
void AddSpecialFeedDelegate::didAddSpecialFeed(int, int, e_whose_ranch, unsigned int exp) {
    animalbar::hideMessageBox();
    if (m_pBar) m_pBar->updataFeedBar();
    if (MainUpdateControl* control = MainUpdateControl::peekInstance()) control->startUpdate(kStatusBarStep);
    animalbar::refreshAnimalScreen();
    mainrules::toast(animalbar::rewardText(static_cast<int>(exp), 0, getErrStr(CFeedBarFrame::TEXT_FED)));
}

} // namespace GEngine
