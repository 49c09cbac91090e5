/*
 * Turns an item action into a server request and applies its reply. A start method fills the
 * parameters, stores what the reply will need in members and ends in send, which adds the stamps
 * of the sections asked for, sets the act code and starts the request. When the reply comes,
 * didParseXml lets applySections bring those sections into the data pool, guided by the same two
 * masks, then hands the stored values to GoodsActionReply::parse for the act's own result.
 * Whatever the reply reads therefore has to be stored before send.
 */
#include "FzClient/protocol/GoodsActionRequest.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/TextCodec.h"
#include "FzClient/protocol/ActSections.h"
#include "FzClient/protocol/GoodsActionDelegate.h"
#include "FzClient/protocol/GoodsActionReply.h"
#include "FzCore/base/CAutoLock.h"

#include <tinyxml.h>

#include <exception>
#include <vector>

namespace GEngine {
namespace {

using S = ActSections;

// Every action here asks for at least these two sections, the pack and the lasting scene; the
// masks below add the animals and the volatile scene.
constexpr unsigned int kPackLScene = STT_BIT_PACK | STT_BIT_LSCENE;
constexpr unsigned int kPackAnmlLScene = kPackLScene | STT_BIT_ANML;
constexpr unsigned int kPackAnmlVSceneLScene = kPackAnmlLScene | STT_BIT_VSCENE;

// Ties a section's bit in a request mask to its stamp's index in DataState and the query key it is
// sent under. With unknownAsOne, 1 is sent in place of DataState::kUnknown; without it the unknown
// value goes out as it is.
struct StampKey {
    unsigned int bit;
    int index;
    const char* key;
    bool unknownAsOne;
};

// In the order they are added.
constexpr StampKey kOwnStamps[] = {
    {STT_BIT_ANML, STT_ANML, "SttAnml", true},       {STT_BIT_PACK, STT_PACK, "SttPack", true},
    {STT_BIT_MKT, STT_MKT, "SttMkt", true},          {STT_BIT_VSCENE, STT_VSCENE, "SttVScene", false},
    {STT_BIT_LSCENE, STT_LSCENE, "SttLScene", false}, {STT_BIT_BRD, STT_BRD, "SttBrd", false},
    {STT_BIT_TASK, STT_TASK, "SttTask", false},
};

constexpr StampKey kVisitedStamps[] = {
    {STT_BIT_ANML, STT_ANML, "fSttAnml", false},
    {STT_BIT_VSCENE, STT_VSCENE, "fSttVScene", false},
    {STT_BIT_LSCENE, STT_LSCENE, "fSttLScene", false},
};

uint32_t ownUserId() {
    CAutoLock lock(&CDataPool::s_critSec);
    return CDataPool::getInsance()->getLoginUserId();
}

} // namespace

GoodsActionRequest::GoodsActionRequest(e_whose_ranch whose, unsigned int farmId)
    : IRanchRequest(false), m_eWhose(whose), m_nFarmId(farmId) {
    autoWait(true);
}

GoodsActionRequest::GoodsActionRequest() : GoodsActionRequest(WHOSE_OWN_RANCH, ownUserId()) {}

GoodsActionRequest::~GoodsActionRequest() { delete m_pDelegate; }

GoodsActionRequest* GoodsActionRequest::setDelegate(GoodsActionDelegate* delegate) {
    // Setting the same delegate again must not delete it, or m_pDelegate would point at a
    // destroyed object. Since the request deletes what it holds, give each request a delegate of
    // its own, made with new.
    if (delegate != m_pDelegate) delete m_pDelegate;
    m_pDelegate = delegate;
    return this;
}

// kNone, MONEY_TYPE_NONE and a null msg mean left out: no parameter is set and the member keeps
// its value. Selling 2 of item 5 sets ObjID=5 and Num=2 and nothing else here. The object and
// animal ids are also kept for the reply parser.
void GoodsActionRequest::commentParamSet(unsigned int objId, unsigned int num, e_money_type money,
                                         unsigned int farmId, const char* msg, unsigned int animalId) {
    if (objId != kNone) {
        setParam("ObjID", objId);
        m_nObjId = objId;
    }
    if (animalId != kNone) {
        setParam("AnmlID", animalId);
        m_nAnimalId = animalId;
    }
    if (num != kNone) {
        setParam("Num", num);
        m_nNum = num;
    }
    if (money != MONEY_TYPE_NONE) {
        setParam("Type", static_cast<int>(money));
        m_eMoney = money;
    }
    if (farmId != kNone) {
        setParam("FarmID", farmId);
        m_nTargetFarmId = farmId;
    }
    // Free text: setParam encodes it, so it cannot change the query around it.
    if (msg) setParam("Msg", msg);
}

// Sends the own ranch's stamps for the sections in the mask, in table order: a purchase adds
// SttPack, SttMkt and SttLScene. own refers into the pool, so the lock stays held through the
// whole loop.
void GoodsActionRequest::commentStateSet(unsigned int mask) {
    CAutoLock lock(&CDataPool::s_critSec);
    const DataState& own = CDataPool::getInsance()->getDataState(WHOSE_OWN_RANCH);
    for (const StampKey& s : kOwnStamps) {
        if (!(mask & s.bit)) continue;
        const int stamp = own.getStt(s.index);
        setParam(s.key, s.unknownAsOne && stamp == DataState::kUnknown ? 1 : stamp);
    }
}

void GoodsActionRequest::fridStateSet(unsigned int mask) {
    CAutoLock lock(&CDataPool::s_critSec);
    // A copy: the stamps are read while other replies may change the record.
    const DataState visited = CDataPool::getInsance()->getDataState(WHOSE_FRIEND_RANCH);
    for (const StampKey& s : kVisitedStamps)
        if (mask & s.bit) setParam(s.key, visited.getStt(s.index));
}

// The common end of the start methods. The masks are kept because applySections uses them to
// choose which parts of the reply to apply, so what is asked for and what is read stay in step.
// Nothing may be set after startRequest, as the HTTP worker can then already be handling the
// reply.
void GoodsActionRequest::send(e_act_code act, unsigned int ownMask, unsigned int visitedMask) {
    m_nMyMask = ownMask;
    m_nFridMask = visitedMask;
    commentStateSet(ownMask);
    if (m_eWhose == WHOSE_FRIEND_RANCH && visitedMask) fridStateSet(visitedMask);
    setActionCode(act);
    startRequest();
}

// Guards the actions meant for one kind of ranch only. On a mismatch the request is given up, and
// the caller has to return at once without setting or sending anything more.
bool GoodsActionRequest::onlyFor(e_whose_ranch whose) {
    if (m_eWhose == whose) return true;
    // An act of the other kind of ranch: nothing to ask the server.
    discardUnsent();
    return false;
}

void GoodsActionRequest::startPurchase(unsigned int obj, e_shop_act kind, unsigned int num, e_money_type money) {
    (void)kind;  // the shop kind is not sent
    commentParamSet(obj, num, money, kNone, nullptr, kNone);
    send(ACT_PURCHASE, STT_BIT_MKT | kPackLScene, 0);
}

void GoodsActionRequest::startSaleAllObj(unsigned int t) {
    setParam("T", t);
    send(ACT_SALE_ALL, kPackLScene, 0);
}

void GoodsActionRequest::startSaleObj(unsigned int obj, unsigned int num, e_package_act kind) {
    commentParamSet(obj, num, MONEY_TYPE_NONE, kNone, nullptr, kNone);
    m_nPackKind = static_cast<int>(kind);
    send(ACT_SALE, kPackLScene, 0);
}

void GoodsActionRequest::startGiftObj(unsigned int farm, unsigned int obj, e_package_act kind, unsigned int num) {
    commentParamSet(obj, num, MONEY_TYPE_NONE, farm, nullptr, kNone);
    m_nPackKind = static_cast<int>(kind);
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // Counted before send, because the reply's pack section may lower the record; settleGift
        // compares the two to see whether the gift is still to be taken off. An item not in the
        // pack counts as 0.
        const tag_base_pack_data* item = CDataPool::getInsance()->m_packageInfo.valuePackElementById(kind, obj);
        m_nGiftCountBefore = item ? item->uNum : 0;
    }
    send(ACT_GIFT, kPackLScene, 0);
}

void GoodsActionRequest::startHatchAnimal(unsigned int obj, unsigned int num) {
    commentParamSet(obj, num, MONEY_TYPE_NONE, kNone, nullptr, kNone);
    send(ACT_HATCH, kPackAnmlLScene, 0);
}

// The last two arguments are not used. On the own ranch the animals and the volatile scene are
// asked for in the own mask; on a visited one they move to the visited mask, and that ranch's id
// goes along as FarmID.
void GoodsActionRequest::startAddBaseFeed(unsigned int num, unsigned int, bool) {
    if (m_eWhose == WHOSE_OWN_RANCH) {
        commentParamSet(kNone, num, MONEY_TYPE_NONE, kNone, nullptr, kNone);
        send(ACT_BASE_FEED_OWN, kPackAnmlVSceneLScene, 0);
    } else {
        commentParamSet(kNone, num, MONEY_TYPE_NONE, m_nFarmId, nullptr, kNone);
        send(ACT_BASE_FEED_VISITED, kPackLScene, STT_BIT_ANML | STT_BIT_VSCENE);
    }
}

void GoodsActionRequest::startAddSpecialFeed(unsigned int obj, unsigned int animal, unsigned int farm) {
    if (m_eWhose == WHOSE_OWN_RANCH) {
        commentParamSet(obj, kNone, MONEY_TYPE_NONE, kNone, nullptr, animal);
        send(ACT_SPECIAL_FEED_OWN, kPackAnmlVSceneLScene, 0);
    } else {
        commentParamSet(obj, kNone, MONEY_TYPE_NONE, farm, nullptr, animal);
        send(ACT_SPECIAL_FEED_VISITED, kPackLScene, STT_BIT_ANML | STT_BIT_VSCENE);
    }
}

void GoodsActionRequest::startDrawBox(unsigned int obj) {
    commentParamSet(obj, kNone, MONEY_TYPE_NONE, kNone, nullptr, kNone);
    send(ACT_DRAW_BOX, kPackLScene, 0);
}

void GoodsActionRequest::startCubeWeather() {
    if (m_eWhose == WHOSE_OWN_RANCH) {
        send(ACT_CUBE_WEATHER_OWN, kPackLScene, 0);
    } else {
        commentParamSet(kNone, kNone, MONEY_TYPE_NONE, m_nFarmId, nullptr, kNone);
        send(ACT_CUBE_WEATHER_VISITED, kPackLScene, STT_BIT_LSCENE);
    }
}

void GoodsActionRequest::startThrowTrack(unsigned int obj, const char* msg) {
    // GBK in memory, UTF-8 on the wire, at most kTrackMsgBytes with the end; a
    // text that does not convert is left out.
    std::vector<char> utf8(kTrackMsgBytes, '\0');
    // A negative result means the conversion failed, and a null msg is not converted at all.
    // Either way Msg is left out and the track is still sent.
    const bool converted = msg && gbkToUtf8(msg, utf8.data(), static_cast<unsigned>(utf8.size())) >= 0;
    commentParamSet(obj, kNone, MONEY_TYPE_NONE, m_nFarmId, converted ? utf8.data() : nullptr, kNone);
    send(ACT_THROW_TRACK, kPackLScene, STT_BIT_ANML | STT_BIT_VSCENE | STT_BIT_LSCENE);
}

void GoodsActionRequest::startUseProperty(unsigned int obj, unsigned int enable, e_package_act kind) {
    commentParamSet(obj, kNone, MONEY_TYPE_NONE, kNone, nullptr, kNone);
    setParam("Enable", enable != 0 ? 1 : 0);
    m_nPackKind = static_cast<int>(kind);
    send(ACT_USE_PROPERTY, kPackLScene, 0);
}

void GoodsActionRequest::startUseOrnm(unsigned int obj, unsigned int enable, e_scene_type type) {
    // Set first, because startUseProperty already starts the request and applySections needs the
    // scene type to pick totem or background.
    m_nSceneType = static_cast<int>(type);
    startUseProperty(obj, enable, PACK_ACT_DECORATE);
}

void GoodsActionRequest::ChangeSex(unsigned int obj, unsigned int animal) {
    if (!onlyFor(WHOSE_OWN_RANCH)) return;
    commentParamSet(obj, kNone, MONEY_TYPE_NONE, kNone, nullptr, animal);
    send(ACT_CHANGE_SEX, kPackAnmlLScene, 0);
}

void GoodsActionRequest::GoldExchange(unsigned int obj) {
    commentParamSet(obj, kNone, MONEY_TYPE_NONE, m_nFarmId, nullptr, kNone);
    send(ACT_GOLD_EXCHANGE, kPackLScene, 0);
}

void GoodsActionRequest::Ligation(unsigned int obj, unsigned int animal) {
    if (!onlyFor(WHOSE_OWN_RANCH)) return;
    commentParamSet(obj, kNone, MONEY_TYPE_NONE, kNone, nullptr, animal);
    send(ACT_LIGATION, kPackAnmlLScene, 0);
}

void GoodsActionRequest::FriendLigation(unsigned int obj, unsigned int animal) {
    if (!onlyFor(WHOSE_FRIEND_RANCH)) return;
    commentParamSet(obj, kNone, MONEY_TYPE_NONE, m_nFarmId, nullptr, animal);
    // The animal belongs to the visited ranch, so the animals are asked for through the visited
    // mask and the own mask leaves them out.
    send(ACT_FRIEND_LIGATION, kPackLScene, STT_BIT_ANML);
}

void GoodsActionRequest::ReBear(unsigned int obj, unsigned int animal) {
    if (!onlyFor(WHOSE_OWN_RANCH)) return;
    commentParamSet(obj, kNone, MONEY_TYPE_NONE, kNone, nullptr, animal);
    send(ACT_REBEAR, kPackAnmlLScene, 0);
}

void GoodsActionRequest::FriendReBear(unsigned int obj, unsigned int animal) {
    if (!onlyFor(WHOSE_FRIEND_RANCH)) return;
    commentParamSet(obj, kNone, MONEY_TYPE_NONE, m_nFarmId, nullptr, animal);
    send(ACT_FRIEND_REBEAR, kPackLScene, STT_BIT_ANML);
}

void GoodsActionRequest::startSetWeather(unsigned int weather) {
    if (m_eWhose == WHOSE_OWN_RANCH) {
        commentParamSet(weather, kNone, MONEY_TYPE_NONE, kNone, nullptr, kNone);
        send(ACT_SET_WEATHER_OWN, kPackLScene, 0);
    } else {
        commentParamSet(weather, kNone, MONEY_TYPE_NONE, m_nFarmId, nullptr, kNone);
        send(ACT_SET_WEATHER_VISITED, kPackLScene, STT_BIT_LSCENE);
    }
}

void GoodsActionRequest::startDayGift() { send(ACT_DAY_GIFT, kPackLScene, 0); }

void GoodsActionRequest::startGreenerGift() { send(ACT_GREENER_GIFT, kPackLScene, 0); }

void GoodsActionRequest::startTaskGift(unsigned int taskId, e_task_type kind) {
    m_nTaskId = taskId;
    if (taskId != kNone) setParam("TaskID", taskId);
    if (kind == TASK_TYPE_MAIN || kind == TASK_TYPE_OTHER || kind == TASK_TYPE_SPECIAL) {
        CAutoLock lock(&CDataPool::s_critSec);
        // For these three kinds the stamp itself is overwritten with the kind's number, which send
        // then reads back and sends as SttTask; for other kinds the stamp already held goes out.
        // The lock ends with this block, before commentStateSet takes it again.
        CDataPool::getInsance()->getDataState(WHOSE_OWN_RANCH).setStt(STT_TASK, static_cast<int>(kind));
    }
    send(ACT_TASK_GIFT, STT_BIT_TASK | kPackLScene, 0);
}

void GoodsActionRequest::startAddPetBaseFeed(unsigned int animal) {
    if (!onlyFor(WHOSE_OWN_RANCH)) return;
    commentParamSet(kNone, kNone, MONEY_TYPE_NONE, kNone, nullptr, animal);
    send(ACT_PET_BASE_FEED, kPackAnmlVSceneLScene, 0);
}

void GoodsActionRequest::startAddPetSpecialFeed(unsigned int obj, unsigned int animal) {
    if (!onlyFor(WHOSE_OWN_RANCH)) return;
    commentParamSet(obj, kNone, MONEY_TYPE_NONE, kNone, nullptr, animal);
    send(ACT_PET_SPECIAL_FEED, kPackAnmlLScene, 0);
}

// Applies the sections the masks asked for, own ranch first, and collects their bits in the two
// return flags with |=, so that bits set earlier stay. For the own ranch, a missing animals,
// volatile scene, shop or pack element is passed on as null; a missing lasting scene is skipped,
// though its bit is set all the same. An exception from one section leaves the later ones
// unapplied.
void GoodsActionRequest::applySections(TiXmlElement* result) {
    GENGINE_ASSERT_GAME_LOCK();
    CDataPool* pool = CDataPool::getInsance();
    const uint32_t ownId = pool->getLoginUserId();
    const e_whose_ranch own = WHOSE_OWN_RANCH;
    int& changed = *m_pMyRetFlag;
    const unsigned int mask = m_nMyMask;
    if (mask & STT_BIT_ANML) {
        changed |= STT_BIT_ANML;
        S::animals(result->FirstChildElement("Anml"), ownId, own);
    }
    if (mask & STT_BIT_LSCENE) {
        changed |= STT_BIT_LSCENE;
        if (TiXmlElement* lscene = result->FirstChildElement("LScene")) {
            if (m_eActCode == ACT_USE_PROPERTY && m_nPackKind == PACK_ACT_DECORATE) {
                // An ornament put up: its totem or background is applied again
                // from the reply, even when the id did not change.
                tag_scene_info& scene = pool->getSceneInfo(own);
                // Has to happen before lastingScene gets the element: with background 7 shown and
                // 7 in the reply, the id is first set to 0, so the 7 is applied again. Types other
                // than the totem reset the background.
                if (m_nSceneType == SCENE_TYPE_TOTEM) {
                    scene.bTotemPending = true;
                    scene.uTotemID = 0;
                } else {
                    scene.bScenePending = true;
                    scene.uSceneID = 0;
                }
            }
            S::lastingScene(lscene, ownId, own);
        }
    }
    if (mask & STT_BIT_VSCENE) {
        changed |= STT_BIT_VSCENE;
        S::volatileScene(result->FirstChildElement("VScene"), ownId, own);
    }
    // Asked for by purchases only: the shop's stock and limits follow them.
    if (mask & STT_BIT_MKT) {
        changed |= STT_BIT_MKT;
        S::shop(result->FirstChildElement("Mkt"));
    }
    if (mask & STT_BIT_PACK) {
        changed |= STT_BIT_PACK;
        S::pack(result->FirstChildElement("Pack"));
    }
    if (m_eWhose != WHOSE_FRIEND_RANCH) return;
    int& visitedChanged = *m_pFridRetFlag;
    if (m_nFridMask & STT_BIT_ANML) {
        visitedChanged |= STT_BIT_ANML;
        S::animals(result->FirstChildElement("fAnml"), m_nFarmId, WHOSE_FRIEND_RANCH);
    }
    if (m_nFridMask & STT_BIT_VSCENE) {
        // Unlike the animals above, a missing fVScene is neither flagged nor passed on.
        if (TiXmlElement* vscene = result->FirstChildElement("fVScene")) {
            visitedChanged |= STT_BIT_VSCENE;
            S::volatileScene(vscene, m_nFarmId, WHOSE_FRIEND_RANCH);
        }
    }
    S::visitedDynamicChange(result, visitedChanged);
}

// Sections come first and the act's own result second, because settling a gift compares against
// the pack the reply brought, and delegates are meant to see the finished state. A reply without a
// Result changes nothing here and reports nothing.
void GoodsActionRequest::didParseXml(TiXmlElement* result, e_act_code act, unsigned int, std::string&) {
    GENGINE_ASSERT_GAME_LOCK();
    if (!result) return;
    try {
        applySections(result);
    } catch (const std::exception&) {
        // What the sections before stands; the result waits for a reply that
        // applies whole.
        xmlBaseFormatError("item section failed");
        return;
    }
    GoodsActionReply::Context context;
    context.whose = m_eWhose;
    context.farmId = m_nFarmId;
    context.objId = m_nObjId;
    context.animalId = m_nAnimalId;
    context.packKind = m_nPackKind;
    context.giftCountBefore = m_nGiftCountBefore;
    // Context only borrows the request's parameters and delegate, so it must not outlive the
    // request.
    context.params = &m_params;
    context.delegate = m_pDelegate;
    GoodsActionReply::parse(act, result, context, *CDataPool::getInsance());
}

} // namespace GEngine
