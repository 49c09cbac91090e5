/*
 * Polls the server for one ranch's change stamps and turns differences into delegate calls. The
 * constructor fixes whose ranch is asked about, setDelegate hands over the listener, and a parsed
 * reply goes through didParseXml to compareStamps, which works on the data pool's state for that
 * ranch. Stamps are only read here, so a difference is reported again by later polls until other
 * code stores the new value. The notice id is the exception: it is written at once.
 */
#include "FzClient/protocol/StateRequest.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/DataState.h"
#include "FzClient/data/TextCodec.h"
#include "FzClient/data/XmlRead.h"
#include "FzClient/protocol/BadNetDialog.h"
#include "FzClient/protocol/OwnedDelegate.h"
#include "FzClient/protocol/StateDelegate.h"
#include "FzCore/base/CAutoLock.h"

#include <memory>
#include <tinyxml.h>

namespace GEngine {
namespace {

using Notify = void (StateDelegate::*)(unsigned int);

// The reply's value of a stamp, or the stored one when the element is missing.
int replyStamp(const TiXmlElement* result, const char* name, int stored) {
    return getElementInt(result, name, stored);
}

// Tells each notification in turn when the stored stamp is known and the reply's differs.
void compare(const TiXmlElement* result, const char* name, int stored, StateDelegate* d,
             std::initializer_list<Notify> notify) {
    if (stored == DataState::kUnknown) return;
    // A missing element comes back as the stored value, so it never counts as a change. With 7
    // stored, a reply of 8 calls each notification with 8, in list order; the cast passes a reply
    // of -1 on as 4294967295.
    const int value = replyStamp(result, name, stored);
    if (value == stored || !d) return;
    for (Notify n : notify) (d->*n)(static_cast<unsigned int>(value));
}

} // namespace

StateRequest::StateRequest(e_whose_ranch whose) : IRanchRequest(ACT_STATE, false), m_eWhose(whose) {
    // Built with the act code: the constructor without one would clear the
    // frame stack's change flags from the poller thread.
    if (whose == WHOSE_FRIEND_RANCH) {
        CDataPool* pool = CDataPool::getInsance();
        CAutoLock lock(&CDataPool::s_critSec);
        setParam("FarmID", pool->m_fridUserInfo.uUserID);
    }
}

StateRequest::~StateRequest() { delete m_pDelegate; }

void StateRequest::setDelegate(StateDelegate* delegate) {
    replaceOwnedDelegate(m_pDelegate, delegate);
}

void StateRequest::compareStamps(const TiXmlElement* result, e_whose_ranch whose, DataState& state,
                                 StateDelegate* d) {
    GENGINE_ASSERT_GAME_LOCK();
    // The visited ranch's elements carry an f prefix, except Fri, which is read under one name for
    // both ranches.
    const bool own = whose == WHOSE_OWN_RANCH;
    compare(result, own ? "LScene" : "fLScene", state.getStt(STT_LSCENE), d, {&StateDelegate::sttLSceneChange});
    compare(result, own ? "VScene" : "fVScene", state.getStt(STT_VSCENE), d, {&StateDelegate::sttVSceneChange});
    compare(result, own ? "Anml" : "fAnml", state.getStt(STT_ANML), d, {&StateDelegate::sttAnmlChange});
    compare(result, "Fri", state.getStt(STT_FRI), d, {&StateDelegate::sttFriChange});
    if (!own && d) {
        // The friend's activity counts also before its first stamp is known (an
        // unknown stored stamp against a reply of -1 is no change).
        const int stored = state.getStt(STT_DYNMSG);
        const int value = replyStamp(result, "fDynMsg", stored);
        if (value != stored) d->sttDynMsgChange(static_cast<unsigned int>(value));
    }
    if (own && d) {
        compare(result, "Brd", state.getStt(STT_BRD), d, {&StateDelegate::sttBrdChange});
        compare(result, "SysMsg", state.getStt(STT_SYSMSG), d, {&StateDelegate::sttSysChange});
        // A changed check number repeats the plain notification before its own. If SysMsg goes
        // from 5 to 6 and SttSysMsgCheck from 2 to 3, the calls are sttSysChange(6),
        // sttSysChange(3) and sttSysMsgCheckChange(3).
        compare(result, "SttSysMsgCheck", state.getStt(STT_SYSMSG_CHECK), d,
                {&StateDelegate::sttSysChange, &StateDelegate::sttSysMsgCheckChange});
        compare(result, "SttBrdCheck", state.getStt(STT_BRD_CHECK), d,
                {&StateDelegate::sttBrdChange, &StateDelegate::sttBrdChcekChange});
        compare(result, "NewsMsg", state.getStt(STT_NEWSMSG), d, {&StateDelegate::sttNewsChange});
        compare(result, "SttNewsMsgCheck", state.getStt(STT_NEWSMSG_CHECK), d,
                {&StateDelegate::sttNewsChange, &StateDelegate::sttNewsCheckChange});
        compare(result, "PrvMsg", state.getStt(STT_PRVMSG), d, {&StateDelegate::sttPrvMsgChange});
        compare(result, "DynMsg", state.getStt(STT_DYNMSG), d, {&StateDelegate::sttDynMsgChange});
        compare(result, "Pack", state.getStt(STT_PACK), d, {&StateDelegate::sttPackChange});
        compare(result, "Mkt", state.getStt(STT_MKT), d, {&StateDelegate::sttMktChange});
    }
    if (const char* msgId = getElementText(result, "MsgID")) {
        std::unique_ptr<char[]> gbk(new char[kMsgIdBytes]);
        // An id that fails to convert leaves the old MsgID and sends no MsgIDChange. One that
        // converts is stored and told even when it equals the old one.
        if (utf8ToGbk(msgId, gbk.get(), kMsgIdBytes) >= 0) {
            state.MsgID = gbk.get();
            if (d) d->MsgIDChange();
        }
    }
    // Comes last and for every reply, changed or not, so a delegate can gather the calls above and
    // act once here.
    if (d) d->sttChangeFinish();
}

void StateRequest::didParseXml(TiXmlElement* result, e_act_code, unsigned int, std::string&) {
    GENGINE_ASSERT_GAME_LOCK();
    compareStamps(result, m_eWhose, CDataPool::getInsance()->getDataState(m_eWhose), m_pDelegate);
}

void StateRequest::didFailWithError(const CHttpMethod*, eHttpError, const char*) {
    CDataPool* pool = CDataPool::getInsance();
    CAutoLock lock(&CDataPool::s_critSec);
    // The slot follows the ranch shown now, not m_eWhose: a poll of the own ranch that fails after
    // the player has moved to a friend sets the friend's time. The lock stays held during the
    // dialog call below.
    if (pool->isInSelfRanch())
        pool->setEventTime(kRetrySeconds, -1);
    else
        pool->setEventTime(-1, kRetrySeconds);
    BadNetDialog()();
}

void StateRequest::xmlBaseFormatError(const char*) {}

void StateRequest::didRequestError(e_error_code, const char*) {}

} // namespace GEngine
