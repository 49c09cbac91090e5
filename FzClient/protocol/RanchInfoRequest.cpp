/*
 * Pulls chosen sections of a ranch's state and applies the reply to the pool. A start method
 * records the sections in m_nSections and sends the stamps for them; applySections() later uses
 * the same mask to decide what to parse. A full load first switches the pool to the ranch through
 * enterRanch(), while a change pull applies ranch sections only if the pool still holds that
 * ranch. Each applied section is marked in the return flags and reported to the delegate, which
 * hears didRecevieFinish() at the end.
 */
#include "FzClient/protocol/RanchInfoRequest.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/XmlRead.h"
#include "FzClient/protocol/BadNetDialog.h"
#include "FzClient/protocol/MessReply.h"
#include "FzClient/protocol/RanchReply.h"
#include "FzClient/protocol/ReplyText.h"
#include "FzCore/base/CAutoLock.h"

#include <tinyxml.h>

#include <exception>

namespace GEngine {

// The position is the STT index and also the bit number, so the order must not change: SttPack at
// index 8 goes out for bit 1 << 8, which is 256.
const char* const RanchInfoRequest::s_ArrParamName[16] = {
    "SttLScene", "SttVScene", "SttAnml", "SttBrd",         "SttSysMsg",     "SttPrvMsg",
    "SttDynMsg", "SttNewsMsg", "SttPack", "SttMkt",        "SttTask",       "SttFri",
    "SttSysMsgCheck", "SttBrdCheck", "SttNewsMsgCheck", "MsgID",
};
// The position is the bit number of the kind. The pack and shop tables differ in the second entry,
// so they cannot be merged.
const char* const RanchInfoRequest::s_ArrPackParam[5] = {"Egg", "Prdt", "Feed", "Prps", "Ornm"};
const char* const RanchInfoRequest::s_ArrShopParam[5] = {"Egg", "Tech", "Feed", "Prps", "Ornm"};

namespace {

// The value a stamp goes out with.
int stampToSend(const DataState& stamps, int index) {
    const int stamp = stamps.getStt(index);
    // A known stamp goes out as stored. An unknown one is replaced by a placeholder, and the check
    // stamps, from STT_SYSMSG_CHECK upwards, have one of their own.
    if (stamp != DataState::kUnknown) return stamp;
    return index >= STT_SYSMSG_CHECK ? RanchInfoRequest::kUnknownCheck : RanchInfoRequest::kUnknownStamp;
}

// Each kind bit of kinds present sends its key with "1".
void addKindKeys(IRanchRequest& request, int kinds, const char* const (&keys)[5]) {
    // With kinds 5, binary 101, keys[0] and keys[2] are sent, which is Egg and Feed in both
    // tables.
    for (int i = 0; i < 5; ++i)
        if (kinds & (1 << i)) request.setParam(keys[i], "1");
}

} // namespace

RanchInfoRequest::RanchInfoRequest(unsigned int farmId, RanchUpdateMode mode, e_whose_ranch whose)
    : IRanchRequest(ACT_RANCH_INFO), m_nFarmId(farmId), m_eWhose(whose), m_eMode(mode) {
    autoWait(true);
}

RanchInfoRequest::~RanchInfoRequest() { delete m_pDelegate; }

RanchInfoRequest* RanchInfoRequest::setDelegate(RanchInfoDelegate* delegate) {
    // Guards against deleting the very delegate that is being set again.
    if (delegate != m_pDelegate) delete m_pDelegate;
    m_pDelegate = delegate;
    return this;
}

// Makes a message section and its check bit travel together, whichever of them the caller named:
// STT_BIT_BRD_CHECK alone comes back with STT_BIT_BRD added. applySections() has no branch for the
// check bits and relies on the section bit being there.
unsigned int RanchInfoRequest::completePairs(unsigned int s) {
    if (!(s & kPairedBits)) return s;
    if (s & STT_BIT_SYSMSG) s |= STT_BIT_SYSMSG_CHECK;
    if (s & STT_BIT_BRD) s |= STT_BIT_BRD_CHECK;
    if (s & STT_BIT_SYSMSG_CHECK) s |= STT_BIT_SYSMSG;
    if (s & STT_BIT_NEWSMSG) s |= STT_BIT_NEWSMSG_CHECK;
    if (s & STT_BIT_NEWSMSG_CHECK) s |= STT_BIT_NEWSMSG;
    if (s & STT_BIT_BRD_CHECK) s |= STT_BIT_BRD;
    return s;
}

// Leaves FarmID out when the request is for the player's own ranch. Call it with the lock held,
// since it asks the pool.
void RanchInfoRequest::addFarmId(CDataPool& pool) {
    if (!pool.isInSelfRanch(m_nFarmId)) setParam("FarmID", m_nFarmId);
}

void RanchInfoRequest::startRequest(unsigned int sections) {
    // The completed mask is what gets stored, so the stamps sent and the sections applied later
    // agree.
    m_nSections = completePairs(sections);
    {
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool& pool = *CDataPool::getInsance();
        addFarmId(pool);
        // Entering a visited ranch asks for everything: what an earlier visit
        // (of maybe another ranch) left in the copy says nothing about this one.
        DataState stamps;
        // Only a full load of a visited ranch keeps the freshly built state; a change pull, or any
        // pull of the own ranch, takes the stored stamps.
        if (m_eMode != RANCH_UPDATE_FULL || m_eWhose == WHOSE_OWN_RANCH) stamps = pool.getDataState(m_eWhose);
        for (int i = 0; i <= STT_MSG_ID; ++i) {
            if (!(m_nSections & (1u << i))) continue;
            // The message id comes straight from its own field and gets no placeholder, unlike the
            // stamps.
            if (i == STT_MSG_ID)
                setParam(s_ArrParamName[i], stamps.MsgID);
            else
                setParam(s_ArrParamName[i], stampToSend(stamps, i));
        }
    }
    // Called after the lock scope has closed, so the request does not start with the lock held.
    IRanchRequest::startRequest();
}

void RanchInfoRequest::startPackRequest(e_package_act kinds) {
    // Remembered so that applySections() parses the same kinds that were asked for.
    m_nPackKinds = kinds;
    m_nSections = STT_BIT_PACK;
    {
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool& pool = *CDataPool::getInsance();
        addFarmId(pool);
        // The stamp says what the client holds; of a kind it never received it
        // holds nothing, whatever the other kinds' stamp.
        const bool held = pool.m_packageInfo.isPackActRequest(kinds);
        setParam(s_ArrParamName[STT_PACK],
                 held ? stampToSend(pool.getDataState(WHOSE_OWN_RANCH), STT_PACK) : kUnknownStamp);
    }
    addKindKeys(*this, kinds, s_ArrPackParam);
    IRanchRequest::startRequest();
}

// Follows startPackRequest() with the shop's own kinds, keys and held check. The stamp is read
// from the own ranch's state whatever m_eWhose says, as the shop is not tied to a visited ranch.
void RanchInfoRequest::startShopRequest(e_shop_act kinds) {
    m_nShopKinds = kinds;
    m_nSections = STT_BIT_MKT;
    {
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool& pool = *CDataPool::getInsance();
        addFarmId(pool);
        const bool held = pool.m_shopInfo.isShopActRequst(kinds);
        setParam(s_ArrParamName[STT_MKT],
                 held ? stampToSend(pool.getDataState(WHOSE_OWN_RANCH), STT_MKT) : kUnknownStamp);
    }
    addKindKeys(*this, kinds, s_ArrShopParam);
    IRanchRequest::startRequest();
}

void RanchInfoRequest::startTaskRequest(e_task_type kind) {
    m_nSections = STT_BIT_TASK;
    int stamp = 0;
    {
        CAutoLock lock(&CDataPool::s_critSec);
        stamp = CDataPool::getInsance()->getDataState(WHOSE_OWN_RANCH).getStt(STT_TASK);
    }
    // The task stamp goes out as stored, unknown included.
    if (kind == TASK_TYPE_EXTRA) stamp = kExtraTaskStamp;
    setParam(s_ArrParamName[STT_TASK], stamp);
    IRanchRequest::startRequest();
}

// Creates and starts a change pull without the waiting view. The new request is not deleted here
// because, once started, it belongs to its HTTP method; the wait setting and the delegate must
// therefore be in place before the start.
void RanchInfoRequest::startChangeRequest(unsigned int farmId, e_whose_ranch whose, unsigned int sections,
                                          RanchInfoDelegate* delegate) {
    auto* request = new RanchInfoRequest(farmId, RANCH_UPDATE_CHANGES, whose);
    request->autoWait(false);
    request->setDelegate(delegate);
    request->startRequest(sections);
}

// Tells whether the pool's copy still belongs to the ranch this pull was made for. If a change
// pull for ranch 12 is answered after the visited copy moved to 15, its ranch sections are
// dropped. A held id of 0 counts as a match, and a full load always passes because it has just
// stored its own id.
bool RanchInfoRequest::holdsRanch(CDataPool& pool) const {
    if (m_eMode == RANCH_UPDATE_FULL) return true;
    const uint32_t held = pool.getCurUserInfo(m_eWhose).uUserID;
    return held == 0 || held == m_nFarmId;
}

// Clears the visited marks before applySections() adds to them, then makes the pool's copy that of
// this ranch.
void RanchInfoRequest::prepareFullLoad(CDataPool& pool) {
    *m_pFridRetFlag = 0;
    enterRanch(pool, m_eWhose, m_nFarmId);
}

void RanchInfoRequest::parsePageUrls(CDataPool& pool, const TiXmlElement* result) {
    GENGINE_ASSERT_GAME_LOCK();
    takeReplyText(result, "BBS", pool.m_strBBSUrl);
    takeReplyText(result, "Chat", pool.m_strChatUrl);
}

// Makes the given ranch the current one and empties the visited copy, even when the ranch entered
// is the player's own. The user id stored here is what holdsRanch() later compares against.
void RanchInfoRequest::enterRanch(CDataPool& pool, e_whose_ranch whose, unsigned int farmId) {
    tag_user_info& user = pool.getCurUserInfo(whose);
    user.bLoaded = true;
    user.uUserID = farmId;
    // The last values are taken from the current ones, so each must be saved before its current
    // value is overwritten; the other way round, both would name the new ranch.
    pool.setLastRanch(pool.getCurRanch());
    pool.setCurRanch(whose);
    pool.setLastRanchId(pool.getCurRanchId());
    pool.setCurRanchId(farmId);

    DataState& visited = pool.getDataState(WHOSE_FRIEND_RANCH);
    visited.reset();
    // Must follow the reset, which would otherwise wipe the message stamps just copied.
    visited.copyMessStamps(pool.getDataState(WHOSE_OWN_RANCH));
    AnimalData& visitedAnimals = pool.getAnimalData(WHOSE_FRIEND_RANCH);
    visitedAnimals.clearActiveAniml();
    visitedAnimals.clearEggAniml();
    pool.getSceneInfo(WHOSE_FRIEND_RANCH).reset();
    pool.m_messData.setFridDynChange(0);
    pool.m_messData.setLastFridDynStt(-1);
    pool.clearSceneNodes();
    pool.m_messData.clearVisitedMess();

    if (whose == WHOSE_OWN_RANCH) {
        // Counterpart of clearObject3D() below, which runs when the player leaves the own ranch
        // for a visited one.
        pool.getAnimalData(WHOSE_OWN_RANCH).createObject3D();
        visitedAnimals.clearActiveAniml();
        visitedAnimals.clearEggAniml();
        const tag_scene_info& scene = pool.getSceneInfo(WHOSE_OWN_RANCH);
        if (scene.uSceneID != 0) pool.setSceneById(static_cast<int>(scene.uSceneID));
        // Needs both an id and a resolved pTotem, as the model is read through that pointer.
        if (scene.uTotemID != 0 && scene.pTotem) pool.setTutengById(scene.pTotem->Model);
    } else if (pool.getLastRanch() == WHOSE_OWN_RANCH) {
        // Coming from another visited ranch the own actors are gone already.
        pool.getAnimalData(WHOSE_OWN_RANCH).clearObject3D();
    }
}

// Goes through the sections in a fixed order; for each one asked for, it parses, marks and then
// tells the delegate, so a callback sees its section already stored. An element missing from the
// reply reaches the parser as null.
void RanchInfoRequest::applySections(CDataPool& pool, TiXmlElement* result) {
    GENGINE_ASSERT_GAME_LOCK();
    // The ranch of the request picks the flags for all sections, so a pack pulled along with a
    // visited ranch is marked on the visited side.
    int& marks = m_eWhose == WHOSE_OWN_RANCH ? *m_pMyRetFlag : *m_pFridRetFlag;
    parsePageUrls(pool, result);

    // Decided once, before parsing writes to the copy, so all sections of a reply are judged
    // alike.
    const bool held = holdsRanch(pool);
    // Sections of the ranch itself apply only while its copy holds it; the
    // player's own lists always do.
    auto asked = [&](unsigned bit, bool ofRanch) { return (m_nSections & bit) && (held || !ofRanch); };
    auto section = [&](const char* name) { return result->FirstChildElement(name); };
    RanchInfoDelegate* d = m_pDelegate;
    const e_whose_ranch w = m_eWhose;
    MessData& mess = pool.m_messData;

    if (asked(STT_BIT_LSCENE, true)) {
        const TiXmlElement* lscene = section("LScene");
        RanchReply::parseUserInfo(pool, lscene, w);
        RanchReply::parseConstSceneInfo(pool, lscene, w);
        tag_user_info& user = pool.getCurUserInfo(w);
        // IsFri and IsSteal sit directly under the result, not inside LScene. Both must be set
        // before the callback, which receives this user.
        keepElementInt(result, "IsFri", user.IsFri);
        user.IsSteal = static_cast<uint32_t>(getElementInt(result, "IsSteal", 0));
        marks |= STT_BIT_LSCENE;
        if (d) d->didReceiveLScene(m_eMode, w, pool.getSceneInfo(w), user);
    }
    if (asked(STT_BIT_ANML, true)) {
        marks |= STT_BIT_ANML;
        // The returned mode tells updateAnimalInfo() how to proceed, so the two calls belong
        // together and in this order.
        const int mode = RanchReply::parseAnimalInfo(pool, section("Anml"), w);
        RanchReply::updateAnimalInfo(pool, pool.getAnimalData(w), mode);
        if (d) d->didRecevieAnimal(m_eMode, w, pool.getAnimalData(w));
    }
    if (asked(STT_BIT_VSCENE, true)) {
        RanchReply::parseVolatileSceneInfo(pool, section("VScene"), w);
        marks |= STT_BIT_VSCENE;
        if (d) d->didReceiveVScene(m_eMode, w, pool.getSceneInfo(w), pool.getCurUserInfo(w));
    }
    if (asked(STT_BIT_PACK, false)) {
        // A pull that names no kinds gets all of them.
        RanchReply::parsePackage(pool, section("Pack"), m_nPackKinds ? m_nPackKinds : PackageInfo::kAllPackKinds);
        marks |= STT_BIT_PACK;
        if (d) d->didReceviePackage(pool.m_packageInfo);
    }
    if (asked(STT_BIT_BRD, false)) {
        MessReply::parseSpeaker(pool, section("Brd"));
        marks |= STT_BIT_BRD;
        if (d) d->didReceiveMess(mess, MESS_BRD);
    }
    if (asked(STT_BIT_NEWSMSG, false)) {
        MessReply::parseNews(pool, section("NewsMsg"));
        marks |= STT_BIT_NEWSMSG;
        if (d) d->didReceiveMess(mess, MESS_NEWS);
    }
    if (asked(STT_BIT_DYNMSG, true)) {
        MessReply::parseDynMess(pool, section("DynMsg"), w);
        marks |= STT_BIT_DYNMSG;
        if (d) d->didReceiveMess(mess, MESS_DYN);
    }
    if (asked(STT_BIT_SYSMSG, false)) {
        MessReply::parseSysMess(pool, section("SysMsg"));
        marks |= STT_BIT_SYSMSG;
        if (d) d->didReceiveMess(mess, MESS_SYS);
    }
    // Like the dynamic messages, these depend on the ranch and are skipped if the copy now holds
    // another one; speaker, news and system messages apply regardless.
    if (asked(STT_BIT_PRVMSG, true)) {
        MessReply::parseLeaveMess(pool, section("PrvMsg"), w);
        marks |= STT_BIT_PRVMSG;
        if (d) d->didReceiveMess(mess, MESS_PRV);
    }
    if (asked(STT_BIT_MKT, false)) {
        // As with the pack, 0 means that no kinds were named and all are parsed.
        RanchReply::parseShop(pool, section("Mkt"), m_nShopKinds ? m_nShopKinds : ShopInfo::kAllShopKinds);
        marks |= STT_BIT_MKT;
        if (d) d->didReceiveShop(pool.m_shopInfo);
    }
    if (asked(STT_BIT_TASK, false)) {
        // Announced only: the task lists come with the common sections.
        marks |= STT_BIT_TASK;
        if (d) d->didTask();
    }
    // The friend order is the player's, but its stamp is the copy's.
    if (asked(STT_BIT_FRI, true)) {
        MessReply::parseFri(pool, section("Fri"), w);
        marks |= STT_BIT_FRI;
        if (d) d->didReceiveFri();
    }
    if (asked(STT_BIT_MSG_ID, false)) {
        MessReply::parseMsg(pool, section("Msg"));
        marks |= STT_BIT_MSG_ID;
        if (d) d->didReceiveMsg();
    }
}

void RanchInfoRequest::didParseXml(TiXmlElement* result, e_act_code, unsigned int, std::string&) {
    GENGINE_ASSERT_GAME_LOCK();
    CDataPool& pool = *CDataPool::getInsance();
    try {
        // Comes first because it clears the marks and stores the ranch id that the sections build
        // on.
        if (m_eMode == RANCH_UPDATE_FULL) prepareFullLoad(pool);
        applySections(pool, result);
        // Reached only if no section threw; after an exception the delegate does not get this
        // call.
        if (m_pDelegate) m_pDelegate->didRecevieFinish(m_eMode, m_eWhose);
    } catch (const std::exception&) {
        // Records are owned by their lists and stamps are stored after their
        // data, so what stands is consistent; the rest comes with the next pull.
        xmlBaseFormatError("ranch section failed");
    }
}

void RanchInfoRequest::didFailWithError(const CHttpMethod* method, eHttpError error, const char* text) {
    // A failed full load shows the network dialog and does not pass the error to the base class. A
    // reply that was too large is excepted and takes the usual path, as do failed change pulls.
    if (m_eActCode == ACT_RANCH_INFO && m_eMode == RANCH_UPDATE_FULL && error != HTTP_ERROR_TOO_LARGE) {
        CAutoLock lock(&CDataPool::s_critSec);
        BadNetDialog()();
        return;
    }
    IRanchRequest::didFailWithError(method, error, text);
}

// This and the following functions only hand the pool to the parsers that applySections() uses.
// They mark no section, tell no delegate and take no lock. The unnamed id is ignored; whose alone
// selects the copy.
void RanchInfoRequest::parseUserInfo(const TiXmlElement* lscene, unsigned int, e_whose_ranch whose) {
    RanchReply::parseUserInfo(*CDataPool::getInsance(), lscene, whose);
}
void RanchInfoRequest::parseConstSceneInfo(const TiXmlElement* lscene, unsigned int, e_whose_ranch whose) {
    RanchReply::parseConstSceneInfo(*CDataPool::getInsance(), lscene, whose);
}
void RanchInfoRequest::parseVolatileSceneInfo(const TiXmlElement* vscene, unsigned int, e_whose_ranch whose) {
    RanchReply::parseVolatileSceneInfo(*CDataPool::getInsance(), vscene, whose);
}
// Pass the returned mode on to updateAnimalInfo(), as applySections() does.
int RanchInfoRequest::parseAnimalInfo(const TiXmlElement* anml, unsigned int, e_whose_ranch whose) {
    return RanchReply::parseAnimalInfo(*CDataPool::getInsance(), anml, whose);
}
void RanchInfoRequest::updateAnimalInfo(AnimalData& animals, int mode) {
    RanchReply::updateAnimalInfo(*CDataPool::getInsance(), animals, mode);
}
// The kinds go through unchanged: 0 is not widened to all kinds here, so callers must name what
// they want. The same holds for parseShop().
void RanchInfoRequest::parsePackage(const TiXmlElement* pack, e_package_act kinds) {
    RanchReply::parsePackage(*CDataPool::getInsance(), pack, kinds);
}
void RanchInfoRequest::parseShop(const TiXmlElement* mkt, e_shop_act kinds) {
    RanchReply::parseShop(*CDataPool::getInsance(), mkt, kinds);
}
void RanchInfoRequest::parseSpeaker(const TiXmlElement* brd) { MessReply::parseSpeaker(*CDataPool::getInsance(), brd); }
void RanchInfoRequest::parseNews(const TiXmlElement* news) { MessReply::parseNews(*CDataPool::getInsance(), news); }
void RanchInfoRequest::parseSysMess(const TiXmlElement* sys) { MessReply::parseSysMess(*CDataPool::getInsance(), sys); }
void RanchInfoRequest::parseLeaveMess(const TiXmlElement* prv, e_whose_ranch whose) {
    MessReply::parseLeaveMess(*CDataPool::getInsance(), prv, whose);
}
void RanchInfoRequest::parseDynMess(const TiXmlElement* dyn, e_whose_ranch whose) {
    MessReply::parseDynMess(*CDataPool::getInsance(), dyn, whose);
}
void RanchInfoRequest::parseFri(const TiXmlElement* fri, e_whose_ranch whose) {
    MessReply::parseFri(*CDataPool::getInsance(), fri, whose);
}
void RanchInfoRequest::parseMsg(const TiXmlElement* msg) { MessReply::parseMsg(*CDataPool::getInsance(), msg); }

} // namespace GEngine
