/*
 * Turns the "Result" element of a ranch act reply into changes of CDataPool and one delegate
 * callback. parse switches on the act code; short acts are handled in their case, longer ones in a
 * parse function of their own. Values to keep are written to the pool before the callback, so a
 * delegate that reads the pool sees the new state. The whole path needs the game lock, and the
 * delegate may be null, which is tested before each use. Request values the reply does not repeat,
 * such as animal or task ids, come from Context.
 */
#include "FzClient/protocol/RanchActReply.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CacheText.h"
#include "FzClient/data/FileUtil.h"
#include "FzClient/data/XmlRead.h"
#include "FzClient/protocol/IMainScreenLink.h"
#include "FzClient/protocol/RanchActDelegate.h"
#include "FzClient/protocol/RanchActFamily.h"
#include "FzClient/protocol/ReplyText.h"
#include "FzCore/base/AppPath.h"
#include "FzCore/base/ITimeSource.h"
#include "FzCore/ui/CUIManager.h"

#include <tinyxml.h>

#include <algorithm>
#include <vector>

namespace GEngine {
namespace {

using R = RanchActFamily;

// A default of -1 becomes 4294967295, the same value as RanchActFamily::kNone, so a missing key
// can be told from a sent 0. Negative numbers from the server wrap in the same way.
unsigned int uintOf(const TiXmlElement* parent, const char* name, int def) {
    return static_cast<unsigned int>(getElementInt(parent, name, def));
}

// A count from the server: never below 0.
unsigned int countOf(const TiXmlElement* parent, const char* name, int def) {
    // A sent -3 gives 0 here, where uintOf would give 4294967293.
    return static_cast<unsigned int>(std::max(0, getElementInt(parent, name, def)));
}

// Accepting a null parent lets calls be chained: child(child(item, "Btn"), "Item") is simply null
// when "Btn" is missing, and a loop over it does not run.
const TiXmlElement* child(const TiXmlElement* parent, const char* name) {
    return parent ? parent->FirstChildElement(name) : nullptr;
}

std::string text(const TiXmlElement* parent, const char* name) { return replyTextGbk(parent, name); }

// One friend-info list of the server (random players, pending requests).
void parseFriendInfoList(const TiXmlElement* result, tag_friend_info_data& list) {
    // The old entries go first, so each reply replaces the list instead of adding to it.
    list.ResetFrientInfo();
    // This is the server's own total, not the number of items read below; -1 means that it was not
    // sent.
    list.nTotalNum = getElementInt(result, "TotalNum", -1);
    for (const TiXmlElement* item = child(result, "Item"); item; item = item->NextSiblingElement("Item")) {
        auto entry = std::make_unique<tag_friend_info_item_data>();
        bool hasNick = false;
        // The flag tells a missing "Nick" from one that was sent, so a missing one leaves the
        // entry's initial name in place.
        std::string nick = replyTextGbk(item, "Nick", &hasNick);
        if (hasNick) entry->strNick = nick;
        entry->nUID = getElementInt(item, "UID", -1);
        entry->nPhotoID = getElementInt(item, "PhotoID", -1);
        entry->nStar = getElementInt(item, "Star", -1);
        // A 32-bit number on the wire, widened with its sign.
        entry->SinaWeibo = static_cast<uint64_t>(static_cast<int64_t>(getElementInt(item, "SinaID", 0)));
        list.addItem(std::move(entry));
    }
}

// The display text of a ranking entry: the list's text, a blank, the value,
// at most one byte short of the reply-text buffer and cut at a whole character.
std::string rankShowText(const std::string& dscp, const std::string& num) {
    // With "Level" and "12" this gives "Level 12", 8 bytes. The blank is added even when the list
    // has no text, so "12" alone becomes " 12".
    std::string show = dscp + " " + num;
    show.resize(gbkFitLength(show, kReplyTextBytes - 1));
    return show;
}

// The main screen is switched to the own ranch before the delegate hears of it, and the waiting
// view is taken down last. Each of the three may be absent and is skipped on its own.
void parseInitMyFarm(RanchActDelegate* delegate) {
    if (IMainScreenLink* main = getMainScreenLink()) main->showOwnRanch();
    if (delegate) delegate->didInitMyFarm();
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showWaitingView(false);
}

// TaskData sorts one type at a time, so a new task type has to be added to this list to be sorted
// as well.
void sortAllTasks(TaskData& tasks) {
    for (int type : {TASK_TYPE_MAIN, TASK_TYPE_OTHER, TASK_TYPE_SPECIAL, TASK_TYPE_EXTRA}) tasks.sortData(type);
}

} // namespace

// A null map, a missing key and a sent "0" all give 0, so callers can use 0 only as "no value".
int RanchActReply::paramInt(const std::map<std::string, std::string>* params, const char* key) {
    if (!params) return 0;
    const auto it = params->find(key);
    return it == params->end() ? 0 : textToInt(it->second.c_str());
}

bool RanchActReply::takeAtlasMask(const TiXmlElement* result, CDataPool& pool, size_t bytes) {
    GENGINE_ASSERT_GAME_LOCK();
    bool present = false;
    const std::string mask = replyTextGbk(result, "CreHex", bytes, &present);
    // Without the key the stored mask stays as it was. The result tells whether a mask was sent,
    // not whether it differs from the old one.
    if (!present) return false;
    pool.m_myAnimalData.setMaskAnimal(mask);
    return true;
}

void RanchActReply::addActiveGraphTasks(const TiXmlElement* graphTask, GraphTaskData& data) {
    for (const TiXmlElement* item = child(graphTask, "Item"); item; item = item->NextSiblingElement("Item")) {
        auto* act = new tag_graph_act_task_info();
        // The task is looked up in the catalogue by id, so the catalogue must be up to date before
        // this runs. The act keeps a pointer to that record, which has to be renewed when the
        // catalogue is rebuilt.
        act->pTaskInfo = data.valueGraphTaskInfoById(uintOf(item, "ID", 0));
        // A task sent without a status counts as status 1, not 0.
        act->Status = uintOf(item, "Status", 1);
        data.addActTaskInfo(act);
    }
}

void RanchActReply::parseLotteryDraw(const TiXmlElement* result, const Context& context, CDataPool& pool) {
    GENGINE_ASSERT_GAME_LOCK();
    const TiXmlElement* lottery = child(result, "Lottery");
    const unsigned int change = uintOf(lottery, "uQvBChange", 0);
    unsigned int giftId = uintOf(lottery, "GiftId", 0);
    const std::string dscp = text(lottery, "Dscp");
    // The wheel stops on a slot of its prizes: a gift that is none of them is no prize.
    const CLottPrizeData& prizes = pool.m_lottPrizeData;
    // The check needs a loaded prize list. With prizes 1, 2 and 3 loaded, gift 9 becomes 0; with
    // an empty list there is nothing to compare with and 9 is passed on.
    if (giftId != 0 && prizes.getLottPrizeInfoSize() > 0 && !prizes.valueLottPrizeInfoById(giftId)) giftId = 0;
    if (context.delegate) context.delegate->didLotteryBeginObj(giftId, dscp, change);
}

void RanchActReply::parseLotteryInfo(const TiXmlElement* result, const Context& context, CDataPool& pool) {
    GENGINE_ASSERT_GAME_LOCK();
    CLottPrizeData& prizes = pool.m_lottPrizeData;
    // Clearing comes before the prices are read, because the values that stand in for missing
    // prices are taken from prizes after this call.
    prizes.clearPrizeData();
    const TiXmlElement* lottery = child(result, "Lottery");
    // The prices stand next to "Lottery"; servers that put them inside it are heard too.
    const auto price = [&](const char* name, uint32_t kept) {
        // The key is tested for presence first, so a price of 0 next to "Lottery" still wins over
        // one inside it. If neither place has the key, the passed value is kept.
        if (getElementText(result, name)) return uintOf(result, name, static_cast<int>(kept));
        return uintOf(lottery, name, static_cast<int>(kept));
    };
    prizes.nGold = price("Gold", prizes.nGold);
    prizes.nQvB = price("QvB", prizes.nQvB);
    for (const TiXmlElement* item = child(lottery, "Item"); item; item = item->NextSiblingElement("Item")) {
        auto prize = std::make_unique<tag_lott_prize_info>();
        prize->GiftId = uintOf(item, "GiftId", 0);
        prize->Dscp = text(item, "Dscp");
        prize->Chance = uintOf(item, "Chance", 0);
        prizes.addPrizeData(std::move(prize));
    }
    // Sorting waits until all prizes are in, and the delegate is told after that, so it finds the
    // list in its final order.
    prizes.sortPrizeData();
    if (context.delegate) context.delegate->didGetLotteryInfo();
}

// Handles two independent parts: "Graph", the catalogue of all picture tasks, and "GraphTask", the
// active ones. The catalogue has to come first, because active tasks are resolved against it; in
// the other order a task new in this reply would be looked up in the old catalogue.
void RanchActReply::parseGraphTask(const TiXmlElement* result, const Context& context, CDataPool& pool) {
    GENGINE_ASSERT_GAME_LOCK();
    GraphTaskData& data = pool.m_graphTaskData;
    if (const TiXmlElement* graph = child(result, "Graph")) {
        // A missing "GCheck" falls back to the stored number and so never counts as newer. With 7
        // stored, a reply with 7 or none leaves the catalogue alone and one with 8 updates it.
        const uint32_t check = uintOf(graph, "GCheck", static_cast<int>(data.getCheck()));
        if (check > data.getCheck()) {
            // A newer check without any item keeps the present catalogue; the check is still
            // stored and the file written below.
            if (child(graph, "Item")) {
                // The active tasks keep pointing at the new records of their ids.
                std::vector<uint32_t> activeIds;
                // The ids must be saved before the catalogue is cleared, since afterwards the old
                // pTaskInfo pointers can no longer be followed.
                for (int i = 0; i < data.getActTaskSize(); ++i) {
                    const tag_graph_act_task_info* act = data.getActTaskEntry(i);
                    // An entry without a task is saved as 0 rather than skipped, so position i
                    // here stays position i in the active list when the pointers are set again.
                    activeIds.push_back(act && act->pTaskInfo ? act->pTaskInfo->ID : 0);
                }
                // From here until the loop after the items, the active tasks still hold pointers
                // to the old records; nothing in between may use them.
                data.clearGraphTaskData();
                for (const TiXmlElement* item = child(graph, "Item"); item; item = item->NextSiblingElement("Item")) {
                    auto* task = new tag_graph_task_info();
                    task->ID = uintOf(item, "ID", 0);
                    // At most the pairs a task has room for.
                    int pair = 0;
                    // The bound is tested before the body writes to P[pair], so "P" elements
                    // beyond kPairs are ignored and the array is not overrun.
                    for (const TiXmlElement* p = child(item, "P"); p && pair < tag_graph_task_info::kPairs;
                         p = p->NextSiblingElement("P"), ++pair) {
                        task->P[pair].M = uintOf(p, "M", 0);
                        task->P[pair].C = uintOf(p, "C", 0);
                    }
                    task->Title = text(item, "Title");
                    task->Dscp = text(item, "Dscp");
                    task->Award = replyTextGbk(item, "Award", kAwardBytes);
                    data.addNewTaskInfo(task);
                }
                // Id 0 stands for "had no task" and gives a null pointer again; other ids are
                // looked up among the new records.
                for (size_t i = 0; i < activeIds.size(); ++i)
                    if (tag_graph_act_task_info* act = data.getActTaskEntry(static_cast<int>(i)))
                        act->pTaskInfo = activeIds[i] ? data.valueGraphTaskInfoById(activeIds[i]) : nullptr;
            }
            data.sortAllBaseData();
            data.setGraphTaskNum(data.getGraphTaskInfoSize());
            // The order matters for the file: records, count and check are all set before
            // writeTaskBin runs at the end of this block.
            data.setCheck(check);
            const std::string path = getSavePath() + "/res";
            // The folder is made on demand, as the file is written into it right after.
            if (!isDirExists(path.c_str())) createDir(path.c_str());
            data.writeTaskBin((path + "/qvt2.dat").c_str());
        }
    }
    // A present but empty "GraphTask" clears the active list, while a reply without the element
    // keeps it.
    if (const TiXmlElement* graphTask = child(result, "GraphTask")) {
        data.clearActTaskData();
        addActiveGraphTasks(graphTask, data);
        data.sortActTaskData();
    }
    takeAtlasMask(result, pool);
    if (context.delegate) context.delegate->didGetGraphGraphTask();
}

void RanchActReply::parseGraphTaskGift(const TiXmlElement* result, const Context& context, CDataPool& pool) {
    GENGINE_ASSERT_GAME_LOCK();
    const unsigned int exp = uintOf(result, "Exp", 0);
    const unsigned int gold = uintOf(result, "Gold", 0);
    std::string dscp = text(result, "Dscp");
    GraphTaskData& data = pool.m_graphTaskData;
    // The finished task is the one the request remembered; the reply does not name it. It is
    // removed before the new ones are added, so a task sent again under the same id is not erased
    // with it.
    data.eraseActTaskInfoById(context.graphTaskId);
    // Unlike in parseGraphTask the active list is not cleared: the tasks sent here join those
    // still running, and the whole list is sorted again.
    if (const TiXmlElement* graphTask = child(result, "GraphTask")) {
        addActiveGraphTasks(graphTask, data);
        data.sortActTaskData();
    }
    if (context.delegate) context.delegate->didGetGraphTaskGift(exp, gold, dscp);
}

void RanchActReply::parseRank(const TiXmlElement* result, const Context& context, CDataPool& pool) {
    GENGINE_ASSERT_GAME_LOCK();
    const TiXmlElement* rank = child(result, "Rank");
    // Without "Rank" the stored rankings stay untouched and didGetRank is not called.
    if (!rank) return;
    RankData& ranks = pool.m_rankData;
    for (const TiXmlElement* list = child(rank, "RankItem"); list; list = list->NextSiblingElement("RankItem")) {
        auto item = std::make_unique<RankItem>();
        item->nMyRank = getElementInt(list, "MyRank", 0);
        item->nSort = getElementInt(list, "Sort", 0);
        // The wanted number is held back until the entries have been read, then limited to their
        // count. With 3 entries the default of 10 becomes 3, and a sent -5 becomes 0.
        const int shown = getElementInt(list, "Num", 10);
        item->strNick = text(list, "Nick");
        // Must be read before the entry loop, which builds each strShow from it.
        item->strDscp = text(list, "Dscp");
        item->strMyNum = text(list, "MyNum");
        for (const TiXmlElement* entry = child(list, "Item"); entry; entry = entry->NextSiblingElement("Item")) {
            auto base = std::make_unique<tag_base_rank>();
            base->UID = uintOf(entry, "UID", -1);
            base->PID = getElementInt(entry, "PID", -1);
            base->strNick = text(entry, "Nick");
            // Only whether an id is set is kept. The 64-bit read matters for large ids: 4294967296
            // has nothing but zeros in its low 32 bits and still counts as set.
            base->bSina = getElementInt64(entry, "SinaID", 0) != 0;
            base->strNum = text(entry, "Num");
            base->strShow = rankShowText(item->strDscp, base->strNum);
            base->ID = getElementInt(entry, "ID", -1);
            item->addNewRankInfo(std::move(base));
        }
        // Entries to show: never more than the list holds.
        item->nNum = std::max(0, std::min(shown, item->getRankInfoSize()));
        ranks.addNewRankItem(std::move(item));
    }
    // The number is taken from the server as sent and is not checked against the lists read above.
    ranks.setRankNum(getElementInt(rank, "RankNum", 0));
    ranks.sortRank();
    if (context.delegate) context.delegate->didGetRank();
}

void RanchActReply::parseMatch(const TiXmlElement* result, const Context& context, CDataPool& pool) {
    GENGINE_ASSERT_GAME_LOCK();
    MatchData& matches = pool.m_matchData;
    // The old matches are dropped even if the reply has no "Race"; in that case the function ends
    // below without calling didGetMatchInfo.
    matches.clearMatchInfo();
    const TiXmlElement* race = child(result, "Race");
    if (!race) return;
    for (const TiXmlElement* item = child(race, "Item"); item; item = item->NextSiblingElement("Item")) {
        auto match = std::make_unique<ItemMatchInfo>();
        match->ID = uintOf(item, "ID", 0);
        // "Btn" and "Text" are optional wrappers around their own "Item" lists; a match without
        // them gets no buttons or no lines.
        for (const TiXmlElement* b = child(child(item, "Btn"), "Item"); b; b = b->NextSiblingElement("Item")) {
            tag_match_btn_type btn;
            btn.Url = text(b, "Url");
            btn.Type = getElementInt(b, "Type", 0);
            match->addNewBtnInfo(btn);
        }
        for (const TiXmlElement* t = child(child(item, "Text"), "Item"); t; t = t->NextSiblingElement("Item")) {
            tag_text_dscp_type line;
            line.Title = text(t, "Title");
            line.Dscp = replyTextGbk(t, "Dscp", kMatchLineBytes);
            line.Sort = getElementInt(t, "Sort", 0);
            match->addNewDscpInfo(line);
        }
        match->Name = text(item, "Name");
        match->Dscp = text(item, "Dscp");
        matches.addNewMatchInfo(std::move(match));
    }
    matches.sortMatch();
    // The address and text of "Race" itself are read only when no match was sent. Both are emptied
    // first, so a key missing from this reply does not leave an older value behind.
    if (matches.getMatchSize() == 0) {
        matches.strUrl.clear();
        matches.strDscp.clear();
        bool present = false;
        std::string url = replyTextGbk(race, "Url", &present);
        if (present) matches.strUrl = url;
        std::string dscp = replyTextGbk(race, "Dscp", &present);
        if (present) matches.strDscp = dscp;
    }
    if (context.delegate) context.delegate->didGetMatchInfo();
}

void RanchActReply::parseMedal(const TiXmlElement* result, const Context& context, CDataPool& pool) {
    GENGINE_ASSERT_GAME_LOCK();
    MedalData& medals = pool.m_medalData;
    medals.clearMedalInfo();
    for (const TiXmlElement* item = child(child(result, "Medal"), "Item"); item; item = item->NextSiblingElement("Item")) {
        auto medal = std::make_unique<tag_medal_info_type>();
        medal->uObjID = uintOf(item, "uObjID", 0);
        medal->uNum = countOf(item, "uNum", 0);
        // The medal's base record must be known to the pool. A medal with an unknown id is dropped
        // here, so each entry added by this loop has a non-null pBase.
        medal->pBase = pool.valueBaseSceneById(medal->uObjID);
        if (medal->pBase) medals.addNewMedalInfo(std::move(medal));
    }
    if (context.delegate) context.delegate->didGetMedalInfo();
}

void RanchActReply::parse(e_act_code act, TiXmlElement* result, const Context& context, CDataPool& pool) {
    GENGINE_ASSERT_GAME_LOCK();
    RanchActDelegate* d = context.delegate;
    // The case labels are e_act_code constants converted to int, which works only while that enum
    // is unscoped.
    switch (static_cast<int>(act)) {
    case R::ACT_FINISH_GUIDE:
        if (d) d->didFinishGuide();
        return;
    case R::ACT_INIT_MY_FARM:
        parseInitMyFarm(d);
        return;
    case R::ACT_EVOLVE_OWN:
    case R::ACT_EVOLVE_VISITED:
        // The ranch and the animal come from the request; the reply supplies only the experience
        // and gold.
        if (d) d->didEvolveAnimal(context.whose, uintOf(result, "Exp", 0), uintOf(result, "Gold", 0), context.animalId);
        return;
    case R::ACT_FRIEND_ANIMAL_ILL:
        if (d) d->didFridAnimalIll(uintOf(result, "Exp", 0));
        return;
    case R::ACT_CURE_OWN:
    case R::ACT_CURE_VISITED:
        if (d) d->didCureAnimal(context.whose, uintOf(result, "Exp", 0), context.animalId);
        return;
    case R::ACT_CLEAR_TRACK_OWN:
    case R::ACT_CLEAR_TRACK_VISITED:
        if (d) d->didClearTrack(context.whose, uintOf(result, "Exp", 0));
        return;
    case R::ACT_OESTRUS:
        if (d) d->didOestrus(uintOf(result, "Exp", 0));
        return;
    case R::ACT_COMPOUND:
        // The temporary string lives until the call returns, so the delegate's pointer is valid
        // just that long.
        if (d) d->didCompound(text(result, "Dscp").c_str());
        return;
    case R::ACT_GENIUS_LIST:
        if (d) {
            // didGetGeniusList takes a non-const reference, which cannot bind to a temporary,
            // hence the named string.
            std::string creHex = text(result, "CreHex");
            d->didGetGeniusList(creHex);
        }
        return;
    case R::ACT_ADD_CONFIRM_FRIEND:
        if (d) d->didAddConfirmFriend(uintOf(result, "ToLimit", 0), context.farmId);
        return;
    case R::ACT_DELETE_FRIEND:
        if (d) d->didDeleteFriend(context.deletedFriendId);
        return;
    case R::ACT_DELETE_CONFIRM_FRIEND:
        if (d) d->didDeleteConfirmFriend();
        return;
    case R::ACT_BAIL_SELF:
        if (d) d->didBailSelf();
        return;
    case R::ACT_BAIL_FRIEND:
        if (d) d->didBailFriend();
        return;
    case R::ACT_APPLY_MATCH:
        if (d) d->didApplyMatch();
        return;
    case R::ACT_ADD_FRIEND: {
        const unsigned int toLimit = uintOf(result, "ToLimit", 0);
        const unsigned int u = uintOf(result, "U", -1);
        tag_user_info& visited = pool.m_fridUserInfo;
        // The visited user is updated even without a delegate. A reply without "IsFri" keeps the
        // stored value, and that value is what the delegate gets.
        visited.IsFri = uintOf(result, "IsFri", static_cast<int>(visited.IsFri));
        if (d) d->didAddFriend(visited.IsFri, toLimit, u);
        return;
    }
    case R::ACT_RANDOM_FRIEND:
        parseFriendInfoList(result, pool.m_findFriendList);
        if (d) d->didGetRandomFriendInfo();
        return;
    case R::ACT_CONFIRM_FRIEND:
        parseFriendInfoList(result, pool.m_confirmFriendList);
        if (d) d->didGetConfirmFriend();
        return;
    case R::ACT_DELETE_PRV: {
        const std::string dscp = text(result, "Dscp");
        if (!d) return;
        // The message id is read back from the request's "MsID" parameter, as the reply is not
        // asked for it. An id of 0 skips the local removal, but the delegate is still called with
        // done set to true.
        const int id = paramInt(context.params, "MsID");
        if (id != 0) R::syncDeletePrvMess(id);
        d->didDeletePrv(dscp.c_str(), id, true);
        return;
    }
    case R::ACT_GET_TASK: {
        const TiXmlElement* task = child(result, "Task");
        // No "Task" means no callback. A task sent without an "ID" is reported as 4294967295.
        if (!task) return;
        const TiXmlElement* item = child(task, "Item");
        if (d) d->didGetTask(uintOf(item, "ID", -1), uintOf(item, "G", 0));
        return;
    }
    case R::ACT_RESIGN_TASK: {
        const unsigned int id = uintOf(child(child(result, "Task"), "Item"), "ID", -1);
        if (!d) return;
        // The lists are put in order before the delegate is called, so a screen that redraws from
        // the pool shows them sorted.
        sortAllTasks(pool.m_taskData);
        d->didResignTask(id);
        return;
    }
    case R::ACT_HARVEST: {
        const unsigned int exp = uintOf(result, "Exp", 0);
        std::string dscp = text(result, "Dscp");
        takeAtlasMask(result, pool);
        if (d) d->didHarvestMyAniml(exp, dscp);
        return;
    }
    case R::ACT_DROP_ANIMAL: {
        const unsigned int exp = uintOf(result, "Exp", 0);
        const unsigned int toPet = uintOf(result, "ToPet", -1);
        const unsigned int gold = uintOf(result, "Gold", 0);
        // kNone in place of an id stands for all mature animals; any other value removes that one
        // animal. Passing kNone to the erase call instead would look for an animal with the id
        // 4294967295.
        if (context.animalId == R::kNone)
            pool.m_myAnimalData.clearMatureAnimal();
        else
            pool.m_myAnimalData.eraseActiveAnimalById(context.animalId, true);
        if (d) d->didDropMyAnimal(exp, gold, toPet, context.animalId);
        return;
    }
    case R::ACT_EXPEND: {
        const unsigned int exp = uintOf(result, "Exp", 0);
        std::string dscp = text(result, "Dscp");
        const unsigned int qvB = uintOf(result, "QvB", 0);
        const unsigned int gold = uintOf(result, "Gold", 0);
        if (d) d->didExpend(gold, qvB, exp, dscp);
        return;
    }
    case R::ACT_STEAL: {
        const unsigned int exp = uintOf(result, "Exp", 0);
        const unsigned int gold = uintOf(result, "Gold", 0);
        std::string dscp = text(result, "Dscp");
        const unsigned int p = uintOf(result, "P", kDefaultStealP);
        const unsigned int baby = uintOf(result, "Baby", kDefaultBaby);
        const unsigned int sTime = uintOf(result, "STime", 0);
        const unsigned int hasObj = uintOf(result, "HasObj", 0);
        const int prison = getElementInt(result, "uPM", 0);
        // "uPM" is a duration in seconds and is stored as a point in time. At a wall clock of
        // 5000500 ms a sent 600 gives 5000 + 600 = 5600. A 0 or a missing key leaves the stored
        // time alone.
        if (prison != 0)
            pool.m_myUserInfo.uPM = static_cast<int64_t>(getTimeSource()->wallMs() / 1000) + prison;
        takeAtlasMask(result, pool);
        if (d) d->didStealFriend(exp, gold, dscp, p, baby, sTime, hasObj);
        return;
    }
    case R::ACT_BREED_OWN:
    case R::ACT_BREED_FRIEND: {
        const unsigned int objId = uintOf(result, "ObjID", 0);
        const unsigned int exp = uintOf(result, "Exp", 0);
        const unsigned int gold = uintOf(result, "Gold", 0);
        const unsigned int p = uintOf(result, "P", 1);
        tag_user_info& own = pool.m_myUserInfo;
        // The own energy is replaced only if the reply names it; otherwise the stored value is
        // written back unchanged.
        own.uEnergy = uintOf(result, "uEnergy", static_cast<int>(own.uEnergy));
        std::string dscp = text(result, "Dscp");
        const bool atlas = takeAtlasMask(result, pool);
        if (d) d->didBreedObj(exp, gold, objId, p, atlas, dscp);
        return;
    }
    case R::ACT_SYS_BREED: {
        const unsigned int objId = uintOf(result, "ObjID", 0);
        const unsigned int exp = uintOf(result, "Exp", 0);
        std::string dscp = text(result, "Dscp");
        // The object id is tested first: with 0 the mask is not even read, so a "CreHex" in such a
        // reply changes nothing and atlas is false.
        const bool atlas = objId != 0 && takeAtlasMask(result, pool);
        if (d) d->didSysBreedObj(exp, objId, atlas, dscp);
        return;
    }
    case R::ACT_BEAR_OWN:
    case R::ACT_BEAR_FRIEND: {
        const unsigned int objId = uintOf(result, "ObjID", 0);
        // The pool's current ranch decides which user is marked, not which of the two act codes
        // was sent.
        if (pool.isInSelfRanch())
            pool.m_myUserInfo.uStgFill = 2;
        else
            pool.m_fridUserInfo.IsSteal = 2;
        if (d) d->didBearAnimal(objId);
        return;
    }
    case R::ACT_LOTTERY_DRAW:
        parseLotteryDraw(result, context, pool);
        return;
    case R::ACT_LOTTERY_INFO:
        parseLotteryInfo(result, context, pool);
        return;
    case R::ACT_GRAPH_TASK:
        parseGraphTask(result, context, pool);
        return;
    case R::ACT_GRAPH_TASK_GIFT:
        parseGraphTaskGift(result, context, pool);
        return;
    case R::ACT_RANK:
        parseRank(result, context, pool);
        return;
    case R::ACT_MATCH_INFO:
        parseMatch(result, context, pool);
        return;
    case R::ACT_MEDAL_INFO:
        parseMedal(result, context, pool);
        return;
    // Nothing is reported for an act without a case. The general hooks didUpdata and didActFail
    // are not called in parse for any act, so raising them is up to the caller.
    default:
        return;
    }
}

} // namespace GEngine
