/*
 * Builds one ranch act, sends it and applies what the reply brings. A starter sets its parameters
 * and calls send(), which records the sections to apply for the own and the visited ranch, adds
 * the stamps the pool holds and starts the request. The reply reaches didParseXml(), which applies
 * the own sections, then the visited ones, and then passes the act's result to RanchActReply
 * together with the ids the starter stored. Transport errors, format errors and refused results
 * all go through tellFailure(), which informs the delegate at most once. Pool data is read and
 * changed under CDataPool::s_critSec.
 */
#include "FzClient/protocol/RanchActRequest.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/protocol/ActSections.h"
#include "FzClient/protocol/IClientLink.h"
#include "FzClient/protocol/IMainScreenLink.h"
#include "FzClient/protocol/RanchActDelegate.h"
#include "FzClient/protocol/RanchActReply.h"
#include "FzCore/base/CAutoLock.h"

#include <tinyxml.h>

#include <exception>

namespace GEngine {
namespace {

using S = ActSections;

// Own stamps of an act, by section bit, in the order they are added.
struct StampKey {
    // The bit is tested against a section mask, the index reads the value from
    // DataState::getStt(); the two number the same section differently.
    unsigned int bit;
    int index;
    const char* key;
};

constexpr StampKey kOwnStamps[] = {
    {STT_BIT_ANML, STT_ANML, "SttAnml"},
    {STT_BIT_PACK, STT_PACK, "SttPack"},
    {STT_BIT_VSCENE, STT_VSCENE, "SttVScene"},
    {STT_BIT_LSCENE, STT_LSCENE, "SttLScene"},
};

// The leading "f" keeps these keys apart from the own ones, so both sets fit in one request. There
// is no row for the pack: STT_BIT_PACK given to fridStateSet() sends nothing.
constexpr StampKey kVisitedStamps[] = {
    {STT_BIT_ANML, STT_ANML, "fSttAnml"},
    {STT_BIT_VSCENE, STT_VSCENE, "fSttVScene"},
    {STT_BIT_LSCENE, STT_LSCENE, "fSttLScene"},
};

constexpr unsigned int kPackLScene = STT_BIT_PACK | STT_BIT_LSCENE;
constexpr unsigned int kAnmlLScene = STT_BIT_ANML | STT_BIT_LSCENE;
constexpr unsigned int kAnmlVSceneLScene = STT_BIT_ANML | STT_BIT_VSCENE | STT_BIT_LSCENE;
// Covers each row of kOwnStamps; a new row there needs its bit added here too.
constexpr unsigned int kAllStamps = STT_BIT_ANML | STT_BIT_PACK | STT_BIT_VSCENE | STT_BIT_LSCENE;

// Takes no lock itself, so call it with s_critSec held, as the starters below do.
int ownStamp(int index) {
    return CDataPool::getInsance()->getDataState(WHOSE_OWN_RANCH).getStt(index);
}

} // namespace

RanchActRequest::RanchActRequest(e_whose_ranch whose, unsigned int farmId)
    : IRanchRequest(false), m_eWhose(whose), m_nFarmId(farmId) {
    autoWait(true);
}

RanchActRequest::~RanchActRequest() { delete m_pDelegate; }

RanchActRequest* RanchActRequest::setDelegate(RanchActDelegate* delegate) {
    // Setting the same pointer again must not delete it, or m_pDelegate would be left pointing at
    // freed memory. Passing null drops the current delegate.
    if (delegate != m_pDelegate) delete m_pDelegate;
    m_pDelegate = delegate;
    return this;
}

// Leaves the key out altogether when the value equals none, so the sentinel itself is not sent.
// Ids mostly use kNone as that sentinel; the graph task calls use 0.
void RanchActRequest::setParamUnless(const char* key, unsigned int value, unsigned int none) {
    if (value != none) setParam(key, value);
}

// The lock spans the whole loop, so the stamps sent together describe one state of the pool. For
// example, kPackLScene sends SttPack and then SttLScene.
void RanchActRequest::commentStateSet(unsigned int sections) {
    CAutoLock lock(&CDataPool::s_critSec);
    const DataState& own = CDataPool::getInsance()->getDataState(WHOSE_OWN_RANCH);
    for (const StampKey& s : kOwnStamps)
        if (sections & s.bit) setParam(s.key, own.getStt(s.index));
}

void RanchActRequest::fridStateSet(unsigned int sections) {
    CAutoLock lock(&CDataPool::s_critSec);
    const DataState& visited = CDataPool::getInsance()->getDataState(WHOSE_FRIEND_RANCH);
    for (const StampKey& s : kVisitedStamps)
        if (sections & s.bit) setParam(s.key, visited.getStt(s.index));
}

// The masks say which reply sections get applied, the stamp arguments which stamps go out, and the
// two may differ: GetTask() applies the task section but passes no stamps. Stamp bits without a
// row in the tables are passed over silently, so such stamps have to be set by the starter.
void RanchActRequest::send(e_act_code act, unsigned int ownMask, unsigned int visitedMask, unsigned int ownStamps,
                           unsigned int visitedStamps) {
    // Stored before the request starts, because the reply handling reads both masks.
    m_nMyMask = ownMask;
    m_nFridMask = visitedMask;
    if (ownStamps) commentStateSet(ownStamps);
    if (visitedStamps) fridStateSet(visitedStamps);
    setActionCode(act);
    // Has to stay last: once started, the request belongs to its HTTP method and may not be
    // touched here.
    startRequest();
}

void RanchActRequest::FinishGuideConfirm() { send(ACT_FINISH_GUIDE, 0, 0, 0, 0); }

void RanchActRequest::InitMyFarm() {
    {
        // The scope ends the lock before send(), so the request is not started while holding it.
        CAutoLock lock(&CDataPool::s_critSec);
        const CDataPool* pool = CDataPool::getInsance();
        setParam("UVID", pool->getGuideVisitId());
        setParam("Step", pool->getGuideStep());
    }
    // Every section there is; bits above the sixteen name nothing.
    send(ACT_INIT_MY_FARM, S::kAllSections, 0, kAllStamps, 0);
}

void RanchActRequest::openPayment() { send(ACT_OPEN_PAYMENT, 0, 0, 0, 0); }
void RanchActRequest::getMatchInfo() { send(ACT_MATCH_INFO, 0, 0, 0, 0); }
void RanchActRequest::getRandomFriendInfo() { send(ACT_RANDOM_FRIEND, 0, 0, 0, 0); }
void RanchActRequest::getConfirmFriend() { send(ACT_CONFIRM_FRIEND, 0, 0, 0, 0); }
void RanchActRequest::GetRank() { send(ACT_RANK, 0, 0, 0, 0); }

void RanchActRequest::getLotteryInfo(bool refresh) {
    // The key is sent only for a refresh; otherwise it is absent rather than 0.
    if (refresh) setParam("Refurbish", 1);
    send(ACT_LOTTERY_INFO, kPackLScene, 0, kPackLScene, 0);
}

void RanchActRequest::startLotteryObj(unsigned int type, unsigned int rand) {
    setParam("Type", type);
    setParam("Rand", rand);
    {
        CAutoLock lock(&CDataPool::s_critSec);
        setParam("GiftList", CDataPool::getInsance()->m_lottPrizeData.getLotterGiftList());
        // Private messages have no row in kOwnStamps, so this stamp is set by hand while the mask
        // below still asks for the section.
        setParam("SttPrvMsg", ownStamp(STT_PRVMSG));
    }
    send(ACT_LOTTERY_DRAW, kPackLScene | STT_BIT_PRVMSG, 0, kPackLScene, 0);
}

void RanchActRequest::harvestMyAnimal() {
    send(ACT_HARVEST, kPackLScene | STT_BIT_VSCENE, 0, kPackLScene | STT_BIT_VSCENE, 0);
}

void RanchActRequest::BailSelf() { send(ACT_BAIL_SELF, STT_BIT_LSCENE, 0, STT_BIT_LSCENE, 0); }

// Refreshes the lasting scene of both ranches, with SttLScene for the own one and fSttLScene for
// the visited one. The visited half is applied only if the request was constructed with
// WHOSE_FRIEND_RANCH.
void RanchActRequest::BailFriend() {
    setParam("FarmID", m_nFarmId);
    send(ACT_BAIL_FRIEND, STT_BIT_LSCENE, STT_BIT_LSCENE, STT_BIT_LSCENE, STT_BIT_LSCENE);
}

void RanchActRequest::ExpendMyFarm(bool premium) {
    setParam("Type", premium ? 1 : 0);
    send(ACT_EXPEND, STT_BIT_LSCENE, 0, STT_BIT_LSCENE, 0);
}

void RanchActRequest::CompoundMyFarm(unsigned int compoundId) {
    setParam("CompoundID", compoundId);
    send(ACT_COMPOUND, kPackLScene, 0, kPackLScene, 0);
}

void RanchActRequest::bearMyAnimal(unsigned int animal) {
    // Kept for the reply context, where RanchActReply gets it as animalId. It is stored even when
    // it is kNone and no AnmlID goes out.
    m_nAnimalId = animal;
    setParamUnless("AnmlID", animal, kNone);
    send(ACT_BEAR_OWN, kPackLScene | STT_BIT_VSCENE | STT_BIT_ANML, 0, kAllStamps, 0);
}

void RanchActRequest::bearFriendAnimal(unsigned int animal) {
    m_nAnimalId = animal;
    setParamUnless("AnmlID", animal, kNone);
    setParam("FarmID", m_nFarmId);
    // The effects are split by ranch: pack and lasting scene are refreshed for the player, animals
    // and volatile scene for the visited ranch.
    send(ACT_BEAR_FRIEND, kPackLScene, STT_BIT_ANML | STT_BIT_VSCENE, kPackLScene, STT_BIT_ANML | STT_BIT_VSCENE);
}

void RanchActRequest::OestrusFriend(unsigned int animal) {
    m_nAnimalId = animal;
    setParamUnless("AnmlID", animal, kNone);
    setParam("FarmID", m_nFarmId);
    send(ACT_OESTRUS, kPackLScene, STT_BIT_ANML, kPackLScene, STT_BIT_ANML);
}

void RanchActRequest::fridAnimalIll(unsigned int animal) {
    m_nAnimalId = animal;
    setParamUnless("AnmlID", animal, kNone);
    setParam("FarmID", m_nFarmId);
    send(ACT_FRIEND_ANIMAL_ILL, STT_BIT_LSCENE, STT_BIT_ANML, STT_BIT_LSCENE, STT_BIT_ANML);
}

void RanchActRequest::dropMyAnimal(unsigned int animal) {
    m_nAnimalId = animal;
    setParamUnless("AnmlID", animal, kNone);
    send(ACT_DROP_ANIMAL, kAnmlLScene, 0, kAnmlLScene, 0);
}

// The ranch given to the constructor picks the act code as well as the sections. On the own ranch
// animals and lasting scene both go in the own mask; on a visited one the animals move to the
// visited mask while the lasting scene stays the player's.
void RanchActRequest::evolveAnimal(unsigned int animal) {
    m_nAnimalId = animal;
    setParamUnless("AnmlID", animal, kNone);
    if (m_eWhose == WHOSE_OWN_RANCH) {
        send(ACT_EVOLVE_OWN, kAnmlLScene, 0, kAnmlLScene, 0);
    } else {
        setParam("FarmID", m_nFarmId);
        send(ACT_EVOLVE_VISITED, STT_BIT_LSCENE, STT_BIT_ANML, STT_BIT_LSCENE, STT_BIT_ANML);
    }
}

void RanchActRequest::cureAnimal(unsigned int animal) {
    m_nAnimalId = animal;
    setParamUnless("AnmlID", animal, kNone);
    if (m_eWhose == WHOSE_OWN_RANCH) {
        send(ACT_CURE_OWN, kAnmlLScene, 0, kAnmlLScene, 0);
    } else {
        setParam("FarmID", m_nFarmId);
        // didRequestError() looks for this act code when the server refuses a cure, so the own and
        // visited codes must stay distinct.
        send(ACT_CURE_VISITED, STT_BIT_LSCENE, STT_BIT_ANML, STT_BIT_LSCENE, STT_BIT_ANML);
    }
}

void RanchActRequest::clearTrack() {
    if (m_eWhose == WHOSE_OWN_RANCH) {
        send(ACT_CLEAR_TRACK_OWN, STT_BIT_PACK | kAnmlVSceneLScene, 0, kAnmlVSceneLScene, 0);
    } else {
        setParam("FarmID", m_nFarmId);
        send(ACT_CLEAR_TRACK_VISITED, kPackLScene, kAnmlVSceneLScene, STT_BIT_LSCENE, kAnmlVSceneLScene);
    }
}

void RanchActRequest::StealFriend() {
    setParam("FarmID", m_nFarmId);
    send(ACT_STEAL, kPackLScene, STT_BIT_VSCENE, kPackLScene, STT_BIT_VSCENE);
}

// Breeds two animals without naming a farm. The overloads differ only in argument count and all
// arguments are unsigned, so one extra value silently changes the act: (7, 9, 1, 50) sends AnmlID2
// 9 and Num 1, while (7, 9, 1, 50, 0) sends FarmID 9, AnmlID2 1 and Num 50.
void RanchActRequest::startBreedObj(unsigned int animal1, unsigned int animal2, unsigned int num,
                                    unsigned int energy) {
    setParamUnless("AnmlID1", animal1, kNone);
    setParamUnless("AnmlID2", animal2, kNone);
    setParamUnless("Num", num, kNone);
    setParam("uEnergy", energy);
    send(ACT_BREED_OWN, kPackLScene | STT_BIT_VSCENE | STT_BIT_ANML, 0, kAllStamps, 0);
}

void RanchActRequest::startBreedObj(unsigned int animal1, unsigned int farm, unsigned int animal2, unsigned int num,
                                    unsigned int energy) {
    setParamUnless("AnmlID1", animal1, kNone);
    setParamUnless("AnmlID2", animal2, kNone);
    setParamUnless("Num", num, kNone);
    // The farm goes only into the parameter. Visited sections of the reply are still applied under
    // m_nFarmId from the constructor.
    setParamUnless("FarmID", farm, kNone);
    setParam("uEnergy", energy);
    send(ACT_BREED_FRIEND, kPackLScene | STT_BIT_ANML, STT_BIT_ANML, kAllStamps, STT_BIT_ANML | STT_BIT_VSCENE);
}

void RanchActRequest::startSysBreedObj(unsigned int animal, unsigned int obj, unsigned int num, unsigned int energy) {
    setParamUnless("AnmlID", animal, kNone);
    setParamUnless("ObjID", obj, kNone);
    setParamUnless("Num", num, kNone);
    setParam("uEnergy", energy);
    send(ACT_SYS_BREED, kPackLScene | STT_BIT_VSCENE | STT_BIT_ANML, 0, STT_BIT_ANML | kPackLScene, 0);
}

void RanchActRequest::GetGeniusList(unsigned int farm) {
    setParamUnless("FarmID", farm, kNone);
    send(ACT_GENIUS_LIST, 0, 0, 0, 0);
}

void RanchActRequest::getGraphTask(unsigned int g, unsigned int gc) {
    // Here 0 means "not given", unlike the ids above, which use kNone.
    setParamUnless("G", g, 0);
    setParamUnless("GC", gc, 0);
    send(ACT_GRAPH_TASK, 0, 0, 0, 0);
}

void RanchActRequest::getGraphTaskGift(unsigned int graphTaskId) {
    m_nGraphTaskId = graphTaskId;
    setParamUnless("GraphTaskID", graphTaskId, 0);
    send(ACT_GRAPH_TASK_GIFT, kPackLScene, 0, kPackLScene, 0);
}

void RanchActRequest::GetTask(unsigned int taskId, e_task_type kind) {
    setParam("TaskID", taskId);
    // Under this key goes the kind of task, whereas RanchInfoRequest sends a stamp under the same
    // name.
    setParamUnless("SttTask", static_cast<unsigned int>(kind), kNone);
    send(ACT_GET_TASK, STT_BIT_TASK, 0, 0, 0);
}

void RanchActRequest::ResignTask(unsigned int taskId) {
    setParam("TaskID", taskId);
    send(ACT_RESIGN_TASK, STT_BIT_TASK, 0, 0, 0);
}

void RanchActRequest::addFriend(unsigned int id) {
    setParam("FarmID", id);
    send(ACT_ADD_FRIEND, 0, 0, 0, 0);
}

void RanchActRequest::addConfirmFriend(unsigned int id) {
    setParam("FarmID", id);
    {
        CAutoLock lock(&CDataPool::s_critSec);
        setParam("SttFri", ownStamp(STT_FRI));
    }
    // Replaces the constructor's ranch id, so that the reply context carries the new friend's id
    // as farmId. It must happen before send(), since the reply may be handled at any time after
    // that.
    m_nFarmId = id;
    send(ACT_ADD_CONFIRM_FRIEND, STT_BIT_FRI, 0, 0, 0);
}

void RanchActRequest::DeleteConfirmFriend(unsigned int id) {
    setParam("FarmID", id);
    send(ACT_DELETE_CONFIRM_FRIEND, 0, 0, 0, 0);
}

void RanchActRequest::deleteFriend(unsigned int id) {
    setParam("FarmID", id);
    // Handed to RanchActReply as deletedFriendId; m_nFarmId is left as constructed.
    m_nDeleteFriendId = id;
    send(ACT_DELETE_FRIEND, 0, 0, 0, 0);
}

void RanchActRequest::DeletePrv(unsigned int msgId) {
    // didRequestError() reads this key back from m_params when the message is already gone, so
    // both places must use the same name.
    setParam("MsID", msgId);
    {
        CAutoLock lock(&CDataPool::s_critSec);
        setParam("SttPrvMsg", ownStamp(STT_PRVMSG));
    }
    send(ACT_DELETE_PRV, STT_BIT_PRVMSG, 0, 0, 0);
}

void RanchActRequest::ApplyMatch(unsigned int rid) {
    setParamUnless("RID", rid, kNone);
    send(ACT_APPLY_MATCH, STT_BIT_LSCENE, 0, STT_BIT_LSCENE, 0);
}

void RanchActRequest::getMedalInfo() {
    {
        CAutoLock lock(&CDataPool::s_critSec);
        const CDataPool* pool = CDataPool::getInsance();
        // The id comes from the ranch the pool currently shows, not from m_nFarmId. On the own
        // ranch no FarmID is sent.
        if (!pool->isInSelfRanch()) setParam("FarmID", pool->getCurRanchId());
    }
    send(ACT_MEDAL_INFO, 0, 0, 0, 0);
}

// Applies each section named in m_nMyMask and marks it as changed. The mark is set before parsing,
// so a section that throws midway still counts as changed. Apart from the animals, an absent
// element is passed on as null and marked all the same.
void RanchActRequest::applyOwnSections(TiXmlElement* result) {
    GENGINE_ASSERT_GAME_LOCK();
    const unsigned int mask = m_nMyMask;
    int& changed = *m_pMyRetFlag;
    // The login id, not m_nFarmId: acts on a visited ranch also bring sections of the player's own
    // ranch.
    const uint32_t ownId = CDataPool::getInsance()->getLoginUserId();
    const e_whose_ranch own = WHOSE_OWN_RANCH;
    if (mask & STT_BIT_ANML) {
        // Without this element the animals are neither touched nor marked.
        if (TiXmlElement* anml = result->FirstChildElement("Anml")) {
            changed |= STT_BIT_ANML;
            S::animals(anml, ownId, own);
        }
    }
    if (mask & STT_BIT_LSCENE) {
        changed |= STT_BIT_LSCENE;
        S::lastingScene(result->FirstChildElement("LScene"), ownId, own);
    }
    if (mask & STT_BIT_PACK) {
        changed |= STT_BIT_PACK;
        S::pack(result->FirstChildElement("Pack"));
    }
    if (mask & STT_BIT_VSCENE) {
        changed |= STT_BIT_VSCENE;
        S::volatileScene(result->FirstChildElement("VScene"), ownId, own);
    }
    if (mask & STT_BIT_TASK) {
        changed |= STT_BIT_TASK;
        S::tasks(result->FirstChildElement("Task"));
    }
    if (mask & STT_BIT_PRVMSG) {
        changed |= STT_BIT_PRVMSG;
        S::privateMessages(result->FirstChildElement("PrvMsg"), own);
    }
    if (mask & STT_BIT_FRI) {
        changed |= STT_BIT_FRI;
        S::friends(result->FirstChildElement("Fri"));
    }
    if (mask & STT_BIT_MKT) {
        changed |= STT_BIT_MKT;
        S::shop(result->FirstChildElement("Mkt"));
    }
    if (mask & STT_BIT_SYSMSG) {
        changed |= STT_BIT_SYSMSG;
        S::systemMessages(result->FirstChildElement("SysMsg"));
    }
    if (mask & STT_BIT_BRD) {
        changed |= STT_BIT_BRD;
        S::speakerMessages(result->FirstChildElement("Brd"));
    }
    if (mask & STT_BIT_NEWSMSG) {
        changed |= STT_BIT_NEWSMSG;
        S::newsMessages(result->FirstChildElement("NewsMsg"));
    }
}

// Works like applyOwnSections(), but reads the "f" elements, uses m_nFarmId as the owner and
// collects the marks in the visited flags.
void RanchActRequest::applyVisitedSections(TiXmlElement* result) {
    GENGINE_ASSERT_GAME_LOCK();
    const unsigned int mask = m_nFridMask;
    int& changed = *m_pFridRetFlag;
    const e_whose_ranch visited = WHOSE_FRIEND_RANCH;
    if (mask & STT_BIT_ANML) {
        if (TiXmlElement* anml = result->FirstChildElement("fAnml")) {
            changed |= STT_BIT_ANML;
            S::animals(anml, m_nFarmId, visited);
        }
    }
    if (mask & STT_BIT_VSCENE) {
        changed |= STT_BIT_VSCENE;
        S::volatileScene(result->FirstChildElement("fVScene"), m_nFarmId, visited);
    }
    if (mask & STT_BIT_LSCENE) {
        changed |= STT_BIT_LSCENE;
        S::lastingScene(result->FirstChildElement("fLScene"), m_nFarmId, visited);
    }
    // Runs whatever the mask holds, even when it is 0, and may add to the same marks.
    S::visitedDynamicChange(result, changed);
}

void RanchActRequest::didParseXml(TiXmlElement* result, e_act_code act, unsigned int, std::string&) {
    GENGINE_ASSERT_GAME_LOCK();
    if (!result) return;
    try {
        // Has to come before the sections, which fill what the load prepares.
        if (act == ACT_INIT_MY_FARM) S::prepareFullLoad(m_eWhose, m_nFarmId, *m_pFridRetFlag);
        S::readPageUrls(result);
        applyOwnSections(result);
        // An act made for the own ranch skips the visited sections even if its visited mask is not
        // empty.
        if (m_eWhose == WHOSE_FRIEND_RANCH) applyVisitedSections(result);
    } catch (const std::exception&) {
        // What the sections before stands; the act's result waits for a reply
        // that applies whole.
        xmlBaseFormatError("act section failed");
        // xmlBaseFormatError() has already told the delegate of the failure; going on would follow
        // didActFail() with didUpdata().
        return;
    }

    // Ids the starter did not store stay 0. The parameters and the delegate are lent as pointers
    // and remain owned by the request.
    RanchActReply::Context context;
    context.whose = m_eWhose;
    context.farmId = m_nFarmId;
    context.animalId = m_nAnimalId;
    context.deletedFriendId = m_nDeleteFriendId;
    context.graphTaskId = m_nGraphTaskId;
    context.params = &m_params;
    context.delegate = m_pDelegate;
    RanchActReply::parse(act, result, context, *CDataPool::getInsance());
    if (m_pDelegate) m_pDelegate->didUpdata();
}

// More than one failure callback may run for a request, so the flag lets only the first one
// through; it is set before the call, so a failure raised from inside the delegate is not told
// again. Some callers already hold the lock, such as didRequestError(), so s_critSec must allow
// its holder to enter again.
void RanchActRequest::tellFailure() {
    CAutoLock lock(&CDataPool::s_critSec);
    if (m_bFailureTold) return;
    m_bFailureTold = true;
    if (m_pDelegate) m_pDelegate->didActFail();
}

void RanchActRequest::didFailWithError(const CHttpMethod* method, eHttpError error, const char* text) {
    IRanchRequest::didFailWithError(method, error, text);
    tellFailure();
}

void RanchActRequest::xmlBaseFormatError(const char* text) {
    IRanchRequest::xmlBaseFormatError(text);
    tellFailure();
}

// Reports the failure first, then brings the local state in line with what the result code says
// about the server. The codes are plain int constants, hence the cast in the switch.
void RanchActRequest::didRequestError(e_error_code code, const char* text) {
    IRanchRequest::didRequestError(code, text);
    CAutoLock lock(&CDataPool::s_critSec);
    tellFailure();
    CDataPool* pool = CDataPool::getInsance();
    switch (static_cast<int>(code)) {
    case kCodeMessageGone: {
        if (m_eActCode != ACT_DELETE_PRV) return;
        // The message is gone on the server: gone here too, as after a deletion.
        clientLink().nextReplyStamp();
        *m_pFridRetFlag = 0;
        *m_pMyRetFlag = STT_BIT_PRVMSG;
        // The delegate has heard didActFail() by now and for a nonzero id gets didDeletePrv() as
        // well. The marks above are overwritten, not added to, so private messages are the only
        // change left standing.
        const int id = RanchActReply::paramInt(&m_params, "MsID");
        syncDeletePrvMess(id);
        if (id != 0 && m_pDelegate) m_pDelegate->didDeletePrv(nullptr, id, false);
        syncTopFrame();
        return;
    }
    case kCodeStorageFull1:
    case kCodeStorageFull2:
    case kCodeStorageFull3:
        // Which copy is corrected depends on where the player is now, not on the ranch the act was
        // made for.
        if (pool->isInSelfRanch())
            pool->m_myUserInfo.uStgFill = 0;
        else
            pool->m_fridUserInfo.IsSteal = 0;
        // There may be no main screen, in which case the corrected flag simply waits in the pool.
        if (IMainScreenLink* main = getMainScreenLink()) main->startUpdate(kActStateStep);
        return;
    case kCodeFriendCureRefused:
        if (m_eActCode == ACT_CURE_VISITED) pool->m_fridUserInfo.uReserved1 = 0;
        return;
    case kCodePollSoon1:
    case kCodePollSoon2:
        // The first argument is for the own ranch and the second for the visited one; the side not
        // concerned gets -1.
        if (pool->isInSelfRanch())
            pool->setEventTime(kPollSoonSeconds, -1);
        else
            pool->setEventTime(-1, kPollSoonSeconds);
        return;
    default:
        return;
    }
}

} // namespace GEngine
