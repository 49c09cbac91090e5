/*
 * Builds the login, account, settings, message and match requests and applies their replies to the
 * data pool. A start method sets the act code and parameters, keeps in members what the reply will
 * need, and ends in send(), or in refuse() when a required argument is null. A good reply reaches
 * didParseXml, which has parseResult read the sections asked for through m_nMask and then branches
 * on the act; failures arrive through three other callbacks. Login replies end in parseUpdateInfo,
 * which decides whether resources must be fetched first. The outcome goes to the delegate, which
 * the request owns.
 */
#include "FzClient/protocol/OSInputRequest.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzClient/data/XmlRead.h"
#include "FzClient/http/CUrl.h"
#include "FzClient/protocol/IClientLink.h"
#include "FzClient/protocol/IInputScreens.h"
#include "FzClient/protocol/IReplySections.h"
#include "FzClient/protocol/OSInputDelegate.h"
#include "FzClient/protocol/ReplyText.h"
#include "FzClient/protocol/ServerConfig.h"
#include "FzClient/protocol/SettingObject.h"
#include "FzClient/update/ResConfig.h"
#include "FzClient/update/ResUpdate.h"
#include "FzClient/update/ResUpdateDelegate.h"
#include "FzCore/base/AppPath.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CSettings.h"
#include "FzCore/base/FileBytes.h"
#include "FzCore/ui/CUIManager.h"

#include <tinyxml.h>

#include <cstdlib>

namespace GEngine {
namespace {

// Limit handed to readWholeFile, 65536 bytes; three numbers are read from that file.
constexpr uint64_t kMaxUserXmlBytes = 64 * 1024;

// The acts of this family.
enum : int {
    // These are plain ints and not e_act_code values, hence the casts in the start methods and in
    // the switch of didParseXml. One act can serve two starts: 1101 is sent by ndUserLogin and by
    // sinaUserLogin, and AppID tells them apart when the reply comes.
    kActRegister = 1000,
    kActLogin = 1001,
    kActVisitLogin = 1002,
    kActPlatformLogin = 1101,
    kActBind = 1102,
    kActCreate = 1103,
    kActPayState = 1202,
    kActBillItems = 1203,
    kActOrderNumber = 1205,
    kActLeaveMsg = 2006,
    kActMsgGM = 2008,
    kActSetting = 3001,
    kActFetchUserInfo = 3002,
    kActMyPassword = 3004,
    kActFindFriend = 3106,
    kActBigBrd = 3305,
    kActFeedGift = 3430,
    kActApplyMatch = 3712,
    kActSupportFriend = 3713,
};

// The platform codes the bind reply answers with its own "App" values, and
// those it answers with a plain success.
bool bindAnswersWithApp(int app) { return app == 10002 || app == 10004 || app == 10020; }
// A code in neither group makes paresBindResult save the account under ACT_SYS_SINA before it
// reports.
bool bindAnswersPlain(int app) { return app == 10006 || app == 10007; }

// Text of a child of the reply root; empty when missing.
bool rootText(const TiXmlElement* parent, const char* name, std::string& out) {
    return getElementText(parent, name, out);
}

} // namespace

// Shared between requests: the reply to a friend search stores an id here and startVisitFriend
// takes it. 0 means there is nobody to visit.
std::atomic<uint32_t> OSInputRequest::m_nFriendId{0};

OSInputRequest::OSInputRequest() : IRanchRequest(false) {}

OSInputRequest::~OSInputRequest() {
    // A delegate's destructor may do work of its own. LoginWaiter's reports an unanswered login
    // and releases the waiting thread, so a request that ended without this delete could leave
    // that thread waiting until its time limit.
    delete m_pDelegate;
    wipeSecret(m_strPwd);
    wipeSecret(m_strNewPwd);
}

OSInputRequest* OSInputRequest::setDelegate(OSInputDelegate* delegate) {
    // Setting the same delegate again does nothing; without the test it would be deleted and then
    // kept as a dangling pointer. A different one replaces and deletes the old.
    if (delegate != m_pDelegate) {
        delete m_pDelegate;
        m_pDelegate = delegate;
    }
    return this;
}

void OSInputRequest::initServerConfig() { initServerConfig(getRunPath() + "/res/user.xml"); }

void OSInputRequest::initServerConfig(const std::string& path) {
    std::string text;
    // A file that cannot be read or parsed, or has no root, leaves the three globals as they are.
    // Once there is a root, a missing element becomes 1: a file with just gzip 0 gives url 1, gzip
    // 0 and encrypt 1.
    if (!readWholeFile(path, text, kMaxUserXmlBytes)) return;
    TiXmlDocument doc;
    if (!parseXmlText(doc, text.c_str())) return;
    const TiXmlElement* root = doc.RootElement();
    if (!root) return;
    g_urlID = getElementInt(root, "url", 1);
    g_gzip = getElementInt(root, "gzip", 1);
    g_encrypt = getElementInt(root, "encrypt", 1);
}

// ---- starting ----

bool OSInputRequest::refuse() {
    // Gives up before anything was sent. The request deletes itself, and its delegate with it, so
    // it must have been made with new, and a caller that gets false must not touch it again.
    delete this;
    return false;
}

bool OSInputRequest::send() {
    // The reply is handled on an HTTP worker, so whatever it needs has to be in the members before
    // this call.
    startRequest();
    return true;
}

std::string OSInputRequest::paramValue(const char* key) const {
    auto it = m_params.find(key);
    // Parameters are held URL-encoded and decoded on the way out: a stored %40 comes back as @. A
    // key that was not set gives an empty text, so a caller that must tell the two apart looks
    // into m_params itself.
    return it == m_params.end() ? std::string() : CUrl::urlDecode(it->second);
}

int OSInputRequest::appId() const {
    // Read back from the request's own query, so that the reply handlers learn which platform the
    // request was for. 0 stands for a request without an AppID.
    auto it = m_params.find("AppID");
    return it == m_params.end() ? 0 : textToInt(it->second.c_str());
}

void OSInputRequest::setChannel(const char* channel, bool keepChannel) {
    // Null and empty both mean the default channel, and in that case m_nChannel in the pool keeps
    // its value even with keepChannel set.
    if (channel && *channel) {
        setParam("C", channel);
        if (keepChannel) {
            CAutoLock lock(&CDataPool::s_critSec);
            CDataPool::getInsance()->m_nChannel = textToInt(channel);
        }
    } else {
        setParam("C", kDefaultChannel);
    }
}

// Sets the keys the login starts share; K is left out when there is no digest. The account, guest
// and app-store logins pass true for keepChannel, the microblog login and account creation pass
// false.
void OSInputRequest::setLoginKeys(const char* channel, bool keepChannel) {
    std::string listMd5;
    ResConfig().getConfigMd5(listMd5);
    if (!listMd5.empty()) setParam("K", listMd5);
    setParam("T", "1");
    setParam("V", kClientVersion);
    setParam("S", "1");
    setChannel(channel, keepChannel);
}

void OSInputRequest::setMicroblogKeys() {
    // The lock is held until both texts are in the query, as sina refers to the pool's object and
    // is not a copy.
    CAutoLock lock(&CDataPool::s_critSec);
    const SinaUser& sina = CDataPool::getInsance()->m_sinaUser;
    setParam("wname", sina.strUserName);
    setParam("wpwd", sina.strPassword);
}

// Sends the stamps held for the sections in mask: kSectionPack | kSectionBrd gives SttPack and
// SttBrd without SttLScene. It does not set m_nMask, which decides what parseResult reads, so a
// start that wants both has to do both.
void OSInputRequest::stateSet(uint32_t mask) {
    CAutoLock lock(&CDataPool::s_critSec);
    const DataState& own = CDataPool::getInsance()->m_myDataState;
    if (mask & kSectionLScene) setParam("SttLScene", own.getStt(STT_LSCENE));
    if (mask & kSectionPack) setParam("SttPack", own.getStt(STT_PACK));
    if (mask & kSectionBrd) setParam("SttBrd", own.getStt(STT_BRD));
}

bool OSInputRequest::userRegister(const char* usr, const char* pwd, const char* channel, const char* imei,
                                  const char* inviteCode) {
    if (!usr || !pwd) return refuse();
    // Registering and the logins load user.xml anew; the other starts use the globals as they
    // stand.
    initServerConfig();
    setActionCode(static_cast<e_act_code>(kActRegister));
    // Kept for parseRegister, which puts them into the pool's login and the saved accounts without
    // looking for them in the reply.
    m_strUser = usr;
    m_strPwd = pwd;
    setParam("Usr", usr);
    setParam("Pwd", pwd);
    if (imei) setParam("Imei", imei);
    setChannel(channel, false);
    setParam("Version", kClientVersion);
    uint32_t visitId;
    {
        CAutoLock lock(&CDataPool::s_critSec);
        visitId = CDataPool::getInsance()->m_guideData.getVisitID();
    }
    // A guest's visit id goes along when there is one; 0 is left out.
    if (visitId != 0) setParam("VisitId", visitId);
    if (inviteCode && *inviteCode) setParam("IvCode", inviteCode);
    setParam("PType", "1");
    return send();
}

bool OSInputRequest::userLogin(const char* usr, const char* pwd, const char* channel, const char* imei,
                               bool autoLogin, bool passRem) {
    if (!usr || !pwd) return refuse();
    initServerConfig();
    setActionCode(static_cast<e_act_code>(kActLogin));
    m_strUser = usr;
    // Copied here and into the query, so the caller may wipe its own password as soon as this
    // returns, as LoginWaiter does.
    m_strPwd = pwd;
    // The two flags are not sent; parseLogin puts them into the saved account.
    m_bAutoLogin = autoLogin ? 1 : 0;
    m_bPassRem = passRem ? 1 : 0;
    setParam("Usr", usr);
    setParam("Pwd", pwd);
    if (imei) setParam("Imei", imei);
    setLoginKeys(channel, true);
    return send();
}

bool OSInputRequest::VisitLogin(int uvid, const char* channel, const char* imei) {
    initServerConfig();
    setActionCode(static_cast<e_act_code>(kActVisitLogin));
    // No name or password is kept, as parseVisitLogin saves no account.
    setParam("UVID", uvid);
    if (imei) setParam("Imei", imei);
    setLoginKeys(channel, true);
    return send();
}

bool OSInputRequest::ndUserLogin(const char* appUin, const char* appSession, const char* channel, const char* imei,
                                 const char* imei2) {
    if (!appUin || !appSession) return refuse();
    initServerConfig();
    setActionCode(static_cast<e_act_code>(kActPlatformLogin));
    setParam("AppUin", appUin);
    setParam("AppSession", appSession);
    setParam("AppID", kAppStorePlatform);
    setLoginKeys(channel, true);
    // A null imei falls back to imei2; an empty one does not and is sent as it is.
    if (imei)
        setParam("Imei", imei);
    else if (imei2)
        setParam("Imei", imei2);
    return send();
}

bool OSInputRequest::sinaUserLogin(const char* channel) {
    initServerConfig();
    setActionCode(static_cast<e_act_code>(kActPlatformLogin));
    setMicroblogKeys();
    // The act is the same as in ndUserLogin; this AppID makes pareseZADerer take the branch with
    // the focus list and the saved microblog account.
    setParam("AppID", kAppMicroblog);
    setLoginKeys(channel, false);
    return send();
}

bool OSInputRequest::bindQvAccount(const char* usr, const char* pwd, const char* appUin, const char* appSession) {
    if (!usr || !pwd) return refuse();
    setActionCode(static_cast<e_act_code>(kActBind));
    // Kept because paresBindResult makes them the pool's login, except under ACT_SYS_NO_NATIVE.
    m_strUser = usr;
    m_strPwd = pwd;
    // The platform pair is optional here, whereas ndUserLogin refuses to start without it.
    if (appUin) setParam("AppUin", appUin);
    if (appSession) setParam("AppSession", appSession);
    setParam("AppID", kAppStorePlatform);
    setParam("Usr", usr);
    setParam("Pwd", pwd);
    return send();
}

bool OSInputRequest::bindQvAccountForSina(const char* usr, const char* pwd, bool follow) {
    if (!usr || !pwd) return refuse();
    setActionCode(static_cast<e_act_code>(kActBind));
    m_strUser = usr;
    m_strPwd = pwd;
    setParam("Usr", usr);
    setParam("Pwd", pwd);
    setMicroblogKeys();
    setParam("AppID", kAppMicroblog);
    setParam("AppFID", follow ? "TRUE" : "FALSE");
    return send();
}

bool OSInputRequest::createNewQvAccount(const char* appUin, const char* appSession, const char* appNick,
                                        const char* channel, const char* imei) {
    if (!appUin || !appSession) return refuse();
    setActionCode(static_cast<e_act_code>(kActCreate));
    setParam("AppUin", appUin);
    setParam("AppSession", appSession);
    setParam("AppID", kAppStorePlatform);
    if (appNick) setParam("AppNick", appNick);
    uint32_t visitId;
    {
        CAutoLock lock(&CDataPool::s_critSec);
        visitId = CDataPool::getInsance()->m_guideData.getVisitID();
    }
    std::string listMd5;
    ResConfig().getConfigMd5(listMd5);
    if (!listMd5.empty()) setParam("K", listMd5);
    setParam("T", "1");
    setParam("V", kClientVersion);
    setParam("S", "1");
    setParam("Version", kClientVersion);
    // Sent even when it is 0, unlike in userRegister.
    setParam("VisitId", visitId);
    setChannel(channel, false);
    if (imei && *imei) setParam("Imei", imei);
    return send();
}

// No name or password is kept: the server makes the account, and parseCreateNewAccountResult reads
// both from the reply.
bool OSInputRequest::createNewQvAccoutForSina(const char* channel, bool follow) {
    setActionCode(static_cast<e_act_code>(kActCreate));
    setMicroblogKeys();
    setParam("AppID", kAppMicroblog);
    setLoginKeys(channel, false);
    setParam("AppFID", follow ? "TRUE" : "FALSE");
    return send();
}

bool OSInputRequest::startSetting(const SettingObject& form) {
    setActionCode(static_cast<e_act_code>(kActSetting));
    // The mask makes parseResult read the reply's LScene section before the delegate hears
    // didSetting.
    m_nMask = kSectionLScene;
    stateSet(kSectionLScene);
    // An empty nick means unchanged. The texts below carry a flag for that instead, so an empty
    // one can be sent.
    if (!form.strNick.empty()) setParam("Nick", form.strNick);
    const struct {
        const char* key;
        const std::string& text;
        bool changed;
    } texts[] = {{"Sig1", form.strSig1, form.bSig1Changed},         {"Sig2", form.strSig2, form.bSig2Changed},
                 {"City", form.strCity, form.bCityChanged},         {"RealName", form.strRealName, form.bRealNameChanged},
                 {"RealID", form.strRealID, form.bRealIDChanged},   {"Tel", form.strTel, form.bTelChanged},
                 {"QQ", form.strQQ, form.bQQChanged},               {"Email", form.strEmail, form.bEmailChanged}};
    for (const auto& t : texts)
        if (t.changed) setParam(t.key, t.text);
    const struct {
        const char* key;
        int value;
    } numbers[] = {{"FrdSet", form.nFrdSet}, {"MchSet", form.nMchSet}, {"GPSSet", form.nGPSSet},
                   {"Sex", form.nSex},       {"Mrrg", form.nMrrg}};
    // -1 stands for unchanged, which leaves 0 as a value that is sent: with nSex 0 and nMrrg -1
    // the query gets Sex=0 and no Mrrg.
    for (const auto& n : numbers)
        if (n.value != -1) setParam(n.key, n.value);
    return send();
}

bool OSInputRequest::startFetchUserInfo() {
    setActionCode(static_cast<e_act_code>(kActFetchUserInfo));
    return send();
}

bool OSInputRequest::startMyPassword(const char* oldPwd, const char* newPwd) {
    if (!oldPwd || !newPwd) return refuse();
    setActionCode(static_cast<e_act_code>(kActMyPassword));
    // Kept so that parseMyPassword can store it once the server has accepted the change; the old
    // password goes into the query and no member.
    m_strNewPwd = newPwd;
    setParam("Pwd1", oldPwd);
    setParam("Pwd2", newPwd);
    return send();
}

bool OSInputRequest::startLeaveMsg(unsigned farm, const char* msg) {
    if (!msg) return refuse();
    setActionCode(static_cast<e_act_code>(kActLeaveMsg));
    setParam("FarmID", farm);
    setParam("Msg", msg);
    return send();
}

bool OSInputRequest::startSendMsgGM(const char* msg) {
    if (!msg) return refuse();
    setActionCode(static_cast<e_act_code>(kActMsgGM));
    setParam("Msg", msg);
    return send();
}

bool OSInputRequest::startBigBrd(const char* msg) {
    if (!msg) return refuse();
    setActionCode(static_cast<e_act_code>(kActBigBrd));
    // Mask and stateSet are given the same two sections, so the stamps sent match the parts of the
    // reply that parseResult will read.
    m_nMask = kSectionPack | kSectionBrd;
    setParam("Msg", msg);
    stateSet(kSectionPack | kSectionBrd);
    return send();
}

bool OSInputRequest::startFindFriend(const char* text, bool byName) {
    if (!text) return refuse();
    setActionCode(static_cast<e_act_code>(kActFindFriend));
    // The flag chooses the key under which the text is sent; didParseXml handles both answers
    // alike.
    setParam(byName ? "Name" : "Nick", text);
    return send();
}

bool OSInputRequest::ApplyMatch(unsigned rid) {
    setActionCode(static_cast<e_act_code>(kActApplyMatch));
    // An rid of -1, which is 4294967295 as unsigned, means none and is left out, while 0 is sent.
    if (rid != static_cast<unsigned>(-1)) setParam("RID", rid);
    stateSet(kSectionLScene);
    {
        CAutoLock lock(&CDataPool::s_critSec);
        // The user id is taken now and not when the reply comes, so the LScene section is read for
        // the player who asked. didParseXml reads that section itself with this id, which is why
        // m_nMask is not set here.
        m_nOwnUid = CDataPool::getInsance()->m_myUserInfo.uUserID;
    }
    return send();
}

bool OSInputRequest::SupportFriend(unsigned rid, unsigned farm, unsigned num, unsigned type) {
    setActionCode(static_cast<e_act_code>(kActSupportFriend));
    const struct {
        const char* key;
        unsigned value;
    } values[] = {{"RID", rid}, {"FarmID", farm}, {"Num", num}, {"Type", type}};
    // The rule for -1 in ApplyMatch holds for these four values too.
    for (const auto& v : values)
        if (v.value != static_cast<unsigned>(-1)) setParam(v.key, v.value);
    stateSet(kSectionLScene);
    {
        CAutoLock lock(&CDataPool::s_critSec);
        m_nOwnUid = CDataPool::getInsance()->m_myUserInfo.uUserID;
    }
    return send();
}

bool OSInputRequest::startVisitFriend() {
    CAutoLock lock(&CDataPool::s_critSec);
    // Tested before the id is taken, so without screens the friend found stays there for a later
    // call.
    IInputScreens* screens = getInputScreens();
    if (!screens) return false;
    // Taking and clearing the id in one step means that one search leads to one visit, and two
    // calls cannot both get it.
    const uint32_t id = m_nFriendId.exchange(0);
    if (id == 0) return false;
    clientLink().popTopFrame();
    if (CUIManager* ui = CUIManager::peekInstance()) ui->showWaitingView(true);
    screens->visitRanch(id);
    return true;
}

// ---- failures ----

void OSInputRequest::didFailWithError(const CHttpMethod*, eHttpError error, const char*) {
    // A reply over the size limit is reported as malformed and not as a network error.
    if (error == HTTP_ERROR_TOO_LARGE) {
        xmlBaseFormatError("xml body size error");
        return;
    }
    CAutoLock lock(&CDataPool::s_critSec);
    // The text id is the base plus the error's number, so the language table has to follow the
    // numbering of eHttpError.
    if (m_pDelegate) m_pDelegate->didFailWithError(error, getErrStr(kNetErrorBaseText + static_cast<int>(error)).c_str());
}

void OSInputRequest::xmlBaseFormatError(const char* text) {
    CAutoLock lock(&CDataPool::s_critSec);
    if (m_pDelegate) m_pDelegate->xmlBaseFormatError(text);
}

void OSInputRequest::didRequestError(e_error_code code, const char* text) {
    CAutoLock lock(&CDataPool::s_critSec);
    // The failure is reported first. What follows serves the update screen and applies to requests
    // with one of two AppIDs.
    if (m_pDelegate) m_pDelegate->didRequestError(code, text);
    const int app = appId();
    if (app != kAppMicroblog && app != kAppNoNative) return;
    // The update screen still learns whether resources are to be fetched, with
    // the failure's code; the login itself has failed and is not reported again.
    m_nUpdateCode = code;
    if (code == ERROR_CODE_SERVER_TEXT) return;
    TiXmlDocument doc;
    // This callback is given no tree, so the stored reply is parsed again; root points into doc
    // and lives no longer than it. The name test keeps out text that parses as XML but has another
    // root.
    TiXmlElement* root = parseXmlText(doc, m_strReply.c_str()) ? doc.RootElement() : nullptr;
    if (root && root->ValueStr() == kRootName) parseUpdateInfo(root, false);
}

// ---- replies ----

void OSInputRequest::didParseXml(TiXmlElement* result, e_act_code act, unsigned int uid, std::string& session) {
    GENGINE_ASSERT_GAME_LOCK();
    CDataPool& pool = *CDataPool::getInsance();
    // The parent of the result element is the reply root, where App, Up and the microblog account
    // texts are looked up. Root stays null without a result or a parent.
    TiXmlElement* root = result && result->Parent() ? result->Parent()->ToElement() : nullptr;
    // Runs before the branch, so the sections are in the pool by the time a delegate hears of
    // success.
    parseResult(result, pool);
    switch (static_cast<int>(act)) {
    case kActRegister:
        parseRegister(pool, uid);
        return;
    case kActLogin:
        parseLogin(pool, uid, session, root);
        return;
    case kActVisitLogin:
        parseVisitLogin(pool, uid, root);
        return;
    case kActPlatformLogin:
        pareseZADerer(pool, uid, root);
        return;
    case kActBind:
        paresBindResult(pool, uid, root);
        return;
    case kActCreate:
        parseCreateNewAccountResult(pool, uid, root);
        return;
    case kActSetting:
        if (IInputScreens* screens = getInputScreens()) screens->settingsSaved();
        if (m_pDelegate) m_pDelegate->didSetting();
        return;
    case kActFetchUserInfo:
        parseFetchUserInfo(pool, result);
        return;
    case kActMyPassword:
        parseMyPassword(pool);
        return;
    case kActLeaveMsg:
        if (m_pDelegate) m_pDelegate->didLeaveMess();
        return;
    case kActMsgGM:
        if (m_pDelegate) m_pDelegate->didSendMsgGM();
        return;
    case kActBigBrd:
        if (m_pDelegate) m_pDelegate->didUseBar();
        return;
    case kActFindFriend: {
        // A reply without a player, or with the id -1 that names none, found nobody.
        const char* text = getElementText(result, "U");
        const uint32_t found = text ? static_cast<uint32_t>(textToInt(text)) : 0;
        // An id of -1 becomes 4294967295, which is UINT32_MAX, in the cast and is stored as 0.
        // Storing 0 also drops the result of an earlier search, so startVisitFriend cannot go to
        // the friend found before.
        m_nFriendId = found == UINT32_MAX ? 0 : found;
        if (m_pDelegate) m_pDelegate->didAddFriend();
        return;
    }
    case kActApplyMatch:
    case kActSupportFriend:
        if (const TiXmlElement* lscene = result ? result->FirstChildElement("LScene") : nullptr)
            if (IReplySections* sections = getReplySections())
                sections->parseLScene(lscene, WHOSE_OWN_RANCH, m_nOwnUid);
        if (m_pDelegate) {
            if (static_cast<int>(act) == kActApplyMatch)
                m_pDelegate->didApplyMatch();
            else
                m_pDelegate->didSupportFriend();
        }
        return;
    case kActPayState: {
        const TiXmlElement* pay = result ? result->FirstChildElement("Pay") : nullptr;
        const int status = getElementInt(pay, "Status", 0);
        if (m_pDelegate) m_pDelegate->didGFanPay(status, "");
        return;
    }
    case kActBillItems:
        parseBillInfo(pool, result);
        return;
    case kActOrderNumber: {
        const TiXmlElement* pay = result ? result->FirstChildElement("Pay") : nullptr;
        const char* order = getElementText(pay, "OrderSN");
        // A reply without a number empties the stored one, so an old order cannot pass for the
        // new.
        pool.m_strOrderSN = order ? order : "";
        if (m_pDelegate) m_pDelegate->didGetGfanOrderId();
        return;
    }
    case kActFeedGift: {
        bool present = false;
        std::string text = replyTextGbk(result, "Dscp", &present);
        if (text.size() > 2047) text.resize(2047);
        CUIManager* ui = CUIManager::peekInstance();
        // The toast needs both the Dscp text and a UI. The steps after it do not depend on the
        // text, so the waiting view closes even when the reply had none.
        if (present && ui) ui->showToastView(text, -1, false);
        if (IInputScreens* screens = getInputScreens()) screens->feedGiftReceived();
        if (ui) ui->showWaitingView(false);
        if (m_pDelegate) m_pDelegate->didGetFeedGift();
        return;
    }
    // For an act not listed the sections have still been read by parseResult; the delegate is not
    // called.
    default:
        return;
    }
}

void OSInputRequest::parseResult(TiXmlElement* result, CDataPool& pool) {
    GENGINE_ASSERT_GAME_LOCK();
    if (!m_nMask || !result) return;
    IReplySections* sections = getReplySections();
    // The flag is raised for a section that was asked for even if the reply lacks it or no parsers
    // are installed; reading it needs both. The uid is the pool's at the time of the reply, unlike
    // in the match requests.
    if (m_nMask & kSectionLScene) {
        *m_pMyRetFlag |= kSectionLScene;
        const TiXmlElement* lscene = result->FirstChildElement("LScene");
        if (sections && lscene) sections->parseLScene(lscene, WHOSE_OWN_RANCH, pool.m_myUserInfo.uUserID);
    }
    if (m_nMask & kSectionPack) {
        *m_pMyRetFlag |= kSectionPack;
        const TiXmlElement* pack = result->FirstChildElement("Pack");
        if (sections && pack) sections->parsePack(pack);
    }
    if (m_nMask & kSectionBrd) {
        *m_pMyRetFlag |= kSectionBrd;
        const TiXmlElement* brd = result->FirstChildElement("Brd");
        if (sections && brd) sections->parseBrd(brd);
    }
}

// Puts one uid into the login data, the own user record and the current ranch, so the player's own
// ranch becomes the current one.
void OSInputRequest::setIdentity(CDataPool& pool, unsigned int uid) {
    pool.m_loginInfo.uUserID = uid;
    // Ids from 20000 on count as registered: 19999 gives 0 and 20000 gives 1.
    pool.m_guideData.setRegistered(uid >= 20000 ? 1 : 0);
    pool.setCurRanchId(uid);
    pool.m_myUserInfo.uUserID = uid;
}

// For own accounts first and second are the auto-login and remember-password flags; the microblog
// callers pass 1 and 0.
void OSInputRequest::saveAccount(CDataPool& pool, const std::string& name, const std::string& password,
                                 uint8_t first, uint8_t second, int system) {
    // An account without a name is nothing the login screen could offer.
    if (name.empty()) return;
    const auto kind = static_cast<e_act_sysyem_type>(system);
    // Pushed first, so that the file written next holds the new account.
    pool.m_accountInfo.pushNewAccount(Account(name, password, first, second), kind);
    pool.m_accountInfo.writeAccount(CDataPool::s_strCommDataPath.c_str(), kind);
}

void OSInputRequest::parseRegister(CDataPool& pool, unsigned int uid) {
    pool.m_loginInfo.strPassword = m_strPwd;
    pool.m_loginInfo.strAccount = m_strUser;
    pool.m_loginInfo.uUserID = uid;
    // While the guide runs or once it has ended, the user data path moves to a directory named
    // after the new id, such as /Save/23456 under the save path. In other states it is left as it
    // is.
    if (pool.m_guideData.isRunning() || pool.m_guideData.isEnded())
        CDataPool::s_strUserDataPath = getSavePath() + "/Save/" + std::to_string(uid);
    setIdentity(pool, uid);
    saveAccount(pool, m_strUser, m_strPwd, m_bAutoLogin, m_bPassRem, ACT_SYS_OWN);
    // Registering does not go through parseUpdateInfo. The delegate gets a reference to the pool's
    // own login data, not a copy, and is called under the game lock.
    if (m_pDelegate) m_pDelegate->didSuccessRegister(pool.m_loginInfo, uid);
}

void OSInputRequest::parseLogin(CDataPool& pool, unsigned int uid, const std::string& session, TiXmlElement* root) {
    pool.m_loginInfo.strSession = session;
    pool.m_loginInfo.strPassword = m_strPwd;
    pool.m_loginInfo.strAccount = m_strUser;
    setIdentity(pool, uid);
    saveAccount(pool, m_strUser, m_strPwd, m_bAutoLogin, m_bPassRem, ACT_SYS_OWN);
    // Success is not reported here but left to parseUpdateInfo, after the pool is filled, because
    // resources may have to be fetched first.
    parseUpdateInfo(root, true);
}

void OSInputRequest::parseVisitLogin(CDataPool& pool, unsigned int uid, TiXmlElement* root) {
    setIdentity(pool, uid);
    pool.m_bVisitLogin = true;
    parseUpdateInfo(root, true);
}

void OSInputRequest::pareseZADerer(CDataPool& pool, unsigned int uid, TiXmlElement* root) {
    setIdentity(pool, uid);
    const int app = appId();
    if (app == kAppStorePlatform || app == kAppNoNative) {
        const TiXmlElement* appInfo = root ? root->FirstChildElement("App") : nullptr;
        // Usr says where the account details come from: with 3 they are read from the reply, with
        // 2 under kAppNoNative from the request's own AppUser and AppPwd. Other values leave the
        // pool's login as it was.
        const int usr = getElementInt(appInfo, "Usr", 0);
        if (m_pDelegate) m_pDelegate->didZADererResult(usr);
        if (usr == 3) {
            rootText(appInfo, "Name", pool.m_loginInfo.strAccount);
            rootText(appInfo, "Pwd", pool.m_loginInfo.strPassword);
        } else if (app == kAppNoNative && usr == 2) {
            // The key is tested first because paramValue gives an empty text for one that was not
            // sent, which would wipe the stored name.
            if (m_params.count("AppUser")) pool.m_loginInfo.strAccount = paramValue("AppUser");
            if (m_params.count("AppPwd")) pool.m_loginInfo.strPassword = paramValue("AppPwd");
        }
    } else if (app == kAppMicroblog) {
        parseMyFocusList(pool, getElementText(root, "appfri"));
        rootText(root, "Name", pool.m_loginInfo.strAccount);
        rootText(root, "Pwd", pool.m_loginInfo.strPassword);
        // This branch finds name and password at the root and reads no Usr, so the delegate is
        // given 3, the value that stands for details brought by the reply in the branch above.
        saveAccount(pool, pool.m_loginInfo.strAccount, pool.m_loginInfo.strPassword, 1, 0, ACT_SYS_SINA);
        if (m_pDelegate) m_pDelegate->didZADererResult(3);
    }
    parseUpdateInfo(root, true);
}

void OSInputRequest::paresBindResult(CDataPool& pool, unsigned int uid, TiXmlElement* root) {
    pool.m_loginInfo.uUserID = uid;
    pool.m_guideData.setRegistered(uid >= 20000 ? 1 : 0);
    if (pool.getActType() != ACT_SYS_NO_NATIVE) {
        pool.m_loginInfo.strAccount = m_strUser;
        pool.m_loginInfo.strPassword = m_strPwd;
    }
    pool.m_myUserInfo.uUserID = uid;
    pool.setCurRanchId(uid);
    const int app = appId();
    // The identity is stored by now even without an AppID. Code 10004 passes on the reply's Usr
    // and Status, 10006 reports 3 and 200, and a code in neither group saves the account first and
    // then reports 3 and 200.
    if (app == 0) return;
    if (bindAnswersWithApp(app)) {
        const TiXmlElement* appInfo = root ? root->FirstChildElement("App") : nullptr;
        if (m_pDelegate) m_pDelegate->didBindAccount(getElementInt(appInfo, "Usr", 0), getElementInt(appInfo, "Status", 0));
    } else if (bindAnswersPlain(app)) {
        if (m_pDelegate) m_pDelegate->didBindAccount(3, 200);
    } else {
        saveAccount(pool, pool.m_loginInfo.strAccount, pool.m_loginInfo.strPassword, 1, 0, ACT_SYS_SINA);
        if (m_pDelegate) m_pDelegate->didBindAccount(3, 200);
    }
}

void OSInputRequest::parseCreateNewAccountResult(CDataPool& pool, unsigned int uid, TiXmlElement* root) {
    setIdentity(pool, uid);
    const int app = appId();
    if (app == 0) return;
    // On these two platforms the new account goes into the pool's login but not into the saved
    // accounts, and the reply's own Usr is passed on.
    if (app == kAppStorePlatform || app == kAppNoNative) {
        const TiXmlElement* appInfo = root ? root->FirstChildElement("App") : nullptr;
        rootText(appInfo, "Name", pool.m_loginInfo.strAccount);
        rootText(appInfo, "Pwd", pool.m_loginInfo.strPassword);
        if (m_pDelegate) m_pDelegate->didCreateNewQvAccount(getElementInt(appInfo, "Usr", 0));
        return;
    }
    // The account saved is the one the server just made.
    rootText(root, "Name", pool.m_loginInfo.strAccount);
    rootText(root, "Pwd", pool.m_loginInfo.strPassword);
    saveAccount(pool, pool.m_loginInfo.strAccount, pool.m_loginInfo.strPassword, 1, 0, ACT_SYS_SINA);
    if (m_pDelegate) m_pDelegate->didCreateNewQvAccount(3);
}

void OSInputRequest::parseMyFocusList(CDataPool& pool, const char* text) {
    if (!text) return;
    const std::string list = text;
    // Cuts the list at its commas, and a piece that does not start with a number is added as 0:
    // "12,,34" adds 12, 0 and 34, and "5," adds 5 and 0. The loop ends at the piece without a
    // comma after it.
    for (size_t from = 0;;) {
        const size_t comma = list.find(',', from);
        const std::string piece = list.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        char* end = nullptr;
        const long long id = std::strtoll(piece.c_str(), &end, 10);
        pool.m_sinaUser.addFocusId(end == piece.c_str() ? 0 : id);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
}

// Decides what follows a login. An Up element either starts an update or has the local files
// verified; without one the local files decide alone. didSuccessLogin is called from here in two
// cases: there is no update delegate, or there is no Up element and no bad file.
void OSInputRequest::parseUpdateInfo(TiXmlElement* root, bool reportLogin) {
    GENGINE_ASSERT_GAME_LOCK();
    ResUpdate* updater = ResUpdate::getInstance();
    ResUpdateDelegate* update = updater->getDelegate();
    if (!update) {
        if (reportLogin && m_pDelegate) m_pDelegate->didSuccessLogin();
        return;
    }
    const TiXmlElement* up = root ? root->FirstChildElement("Up") : nullptr;
    if (up) {
        const int version = getAtrributeInt(up, "Version", 0);
        const int source = getAtrributeInt(up, "Source", 0);
        updater->setServerCode(version, source);
        updater->setHightPriorityResUrl(up->Attribute("BaseUrl"));
        // Address and step are set before verifyNotify, so the update delegate finds the updater
        // ready when it is called.
        if (source == ResUpdate::kSourceRequired || source == ResUpdate::kSourceOffered) {
            updater->setConfigUrl(up->Attribute("Url"));
            updater->setUpdateStep(UPDATE_STEP_CONFIG);
            update->verifyNotify(version, m_nUpdateCode);
            return;
        }
        // The server asks for no update, but files on disk may still be damaged. A bad one turns
        // the source into required while the server's version is kept, and the step goes straight
        // to the files without fetching the list. Verifying has to come before the bad list is
        // looked at.
        updater->verifyRes();
        if (!updater->getVecBadRes().empty()) {
            updater->setServerCode(version, ResUpdate::kSourceRequired);
            updater->setUpdateStep(UPDATE_STEP_FILES);
            update->verifyNotify(version, m_nUpdateCode);
            return;
        }
        update->verifyNotify(version, m_nUpdateCode);
        if (version == ResUpdate::kSourceCurrent) update->updateFinish();
        return;
    }
    // No word from the server: the files on disk decide. Damaged ones are
    // fetched as for an update required, and the screen is told so.
    updater->verifyRes();
    if (!updater->getVecBadRes().empty()) {
        updater->setServerCode(ResUpdate::kSourceCurrent, ResUpdate::kSourceRequired);
        updater->setUpdateStep(UPDATE_STEP_FILES);
        update->verifyNotify(ResUpdate::kSourceCurrent, m_nUpdateCode);
        return;
    }
    update->verifyNotify(ResUpdate::kSourceCurrent, m_nUpdateCode);
    if (reportLogin && m_pDelegate) m_pDelegate->didSuccessLogin();
}

void OSInputRequest::parseFetchUserInfo(CDataPool& pool, TiXmlElement* result) {
    const TiXmlElement* info = result ? result->FirstChildElement("info") : nullptr;
    if (!info) return;
    tag_user_info& own = pool.m_myUserInfo;
    // The table ties each key to a field of the pool's user record by reference, so the loop
    // writes there directly. A text the reply lacks keeps its old value.
    const struct {
        const char* key;
        std::string& field;
    } texts[] = {{"Nick", own.strNick},       {"Sig1", own.strSig1},     {"Sig2", own.strSig2},
                 {"City", own.City},          {"RealName", own.RealName}, {"RealID", own.RealID},
                 {"Tel", own.Tel},            {"QQ", own.QQ},            {"Email", own.Email}};
    for (const auto& t : texts) {
        bool present = false;
        std::string text = replyTextGbk(info, t.key, &present);
        if (present) t.field = std::move(text);
    }
    // Unlike the texts, a missing number is not kept but set to its default: 1 for FrdSet, Sex and
    // Mrrg, 0 for MchSet and GPSSet.
    own.FrdSet = getElementInt(info, "FrdSet", 1);
    own.MchSet = getElementInt(info, "MchSet", 0);
    own.GPSSet = getElementInt(info, "GPSSet", 0);
    own.uSex = getElementInt(info, "Sex", 1);
    own.Mrrg = getElementInt(info, "Mrrg", 1);
    if (m_pDelegate) m_pDelegate->didFetchUserInfo();
}

void OSInputRequest::parseMyPassword(CDataPool& pool) {
    // The password as typed, not as it went into the query.
    pool.m_loginInfo.strPassword = m_strNewPwd;
    // Looked up under the current login's name among the own accounts; when it is not there, the
    // password changes in the pool's login alone.
    if (Account* saved = pool.m_accountInfo.findAccount(pool.m_loginInfo.strAccount, ACT_SYS_OWN)) {
        // A copy, so that nothing depends on the saved pointer while pushNewAccount changes the
        // list. Its password is wiped once the file is written.
        Account changed = *saved;
        changed.strPwd = m_strNewPwd;
        pool.m_accountInfo.pushNewAccount(changed, ACT_SYS_OWN);
        pool.m_accountInfo.writeAccount(CDataPool::s_strCommDataPath.c_str(), ACT_SYS_OWN);
        wipeSecret(changed.strPwd);
    }
    if (m_pDelegate) m_pDelegate->didMyPassword();
}

void OSInputRequest::parseBillInfo(CDataPool& pool, TiXmlElement* result) {
    InAppBillData& bills = pool.m_inAppBillData;
    // Each reply replaces the list, so one without items, or without a result, leaves it empty.
    bills.clearBaseData();
    for (const TiXmlElement* item = result ? result->FirstChildElement("Item") : nullptr; item;
         item = item->NextSiblingElement("Item")) {
        auto bill = std::make_unique<BaseBillInfo>();
        bill->Name = replyTextGbk(item, "Name");
        bill->ID = replyTextGbk(item, "ID");
        bill->price = getElementInt(item, "price", 0);
        bill->Sort = getElementInt(item, "Sort", 0);
        bills.addNewBillInfo(std::move(bill));
    }
    bills.sortBaseData();
    if (m_pDelegate) m_pDelegate->didGetInfoBillInfo();
}

} // namespace GEngine
