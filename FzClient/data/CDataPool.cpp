/*
 * Holds the one shared store of game data: base tables, player and friend records, scene
 * parameters, message state and the decoration nodes in the scene. The pool is made on first use
 * and guarded by a single static lock; methods that assert the game lock expect the caller to hold
 * it already. Loading goes from the scene settings and base tables to the player's own folder,
 * which needs the user id first. Scene nodes are kept in one list that owns a reference to each,
 * and they are let go before the scene manager.
 */
#include "FzClient/data/CDataPool.h"

#include "FzClient/data/CLanguage.h"
#include "FzClient/data/CfgPack.h"
#include "FzClient/data/FileUtil.h"
#include "FzClient/data/IEventTimeSink.h"
#include "FzClient/http/CUrl.h"
#include "FzCore/base/AppPath.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CFileWriteQueue.h"
#include "FzCore/base/CInstallSlot.h"
#include "FzCore/base/CSettings.h"
#include "FzCore/scene/CObject3D.h"
#include "FzCore/scene/ExtraInfo.h"
#include "FzCore/scene/ISceneManager.h"

#include <algorithm>

namespace GEngine {

// Stands ahead of the watch below because statics in one source file are built in the order they
// are defined, and the watch takes this lock's address.
CCritSec CDataPool::s_critSec;
namespace {
// Cache files asked for under the game lock are written once it is let go.
[[maybe_unused]] const bool kWritesLeaveTheLock = (CFileWriteQueue::shared().watch(&CDataPool::s_critSec), true);
} // namespace
std::string CDataPool::s_strCommDataPath;
std::string CDataPool::s_strUserDataPath;
// These are references to the CBaseData values, not copies, so reading the base tables updates
// them here too.
int& CDataPool::FEED_SHORT = CBaseData::FEED_SHORT;
int& CDataPool::FEED_FULL = CBaseData::FEED_FULL;
int& CDataPool::EXCRE_SHORT = CBaseData::EXCRE_SHORT;
std::atomic<CDataPool*> CDataPool::m_instance{nullptr};
std::atomic<ISceneManager*> CDataPool::s_pSceneMgr{nullptr};

namespace {

// Age texts.
constexpr int kTextSeconds = 53342;
constexpr int kTextMinutes = 53343;
constexpr int kTextHours = 53344;
constexpr int kTextNoTime = 53057;
constexpr long long kMaxAgeSeconds = 99999998;

std::string setting(const char* key, const char* fallback) {
    const CSettings* settings = CSettings::instance();
    return settings ? settings->get(key, fallback) : std::string(fallback);
}

// Makes the folder and any missing parents.
bool makeDirs(const std::string& path) {
    // An empty path counts as done, which ends the recursion for relative paths. For "/a/b/c" it
    // makes "/a", then "/a/b", then the folder itself; the slash at position 0 is not followed
    // further. The last check accepts a folder that someone else made in the meantime.
    if (path.empty() || isDirExists(path.c_str())) return true;
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !makeDirs(path.substr(0, slash))) return false;
    return createDir(path.c_str()) || isDirExists(path.c_str());
}

// Stores the text and returns its length in bytes, the result that the page address methods share.
int assigned(std::string& out, std::string text) {
    out = std::move(text);
    return static_cast<int>(out.size());
}

} // namespace

CDataPool* CDataPool::getInsance() {
    // The common case takes no lock. The acquire load pairs with the release store below, so a
    // thread that sees the pointer also sees a fully built pool.
    CDataPool* pool = m_instance.load(std::memory_order_acquire);
    if (pool) return pool;
    CAutoLock lock(&s_critSec);
    // Looks again under the lock, as another thread may have made the pool while this one waited.
    // The lock already orders the memory, so a relaxed load is enough.
    pool = m_instance.load(std::memory_order_relaxed);
    if (!pool) {
        pool = new CDataPool();
        m_instance.store(pool, std::memory_order_release);
        setHttpParamSource(pool);
    }
    return pool;
}

// Gives null instead of making a pool, for callers that must not bring one to life.
CDataPool* CDataPool::peekInstance() { return m_instance.load(std::memory_order_acquire); }

void CDataPool::destroy() {
    CAutoLock lock(&s_critSec);
    // The pointer is cleared before the delete, so peekInstance gives null while the pool is taken
    // down. The destructor takes the same lock again, so the lock must allow re-entry by its own
    // thread.
    delete m_instance.exchange(nullptr, std::memory_order_acq_rel);
}

CDataPool::CDataPool() : m_compoundData(&m_breedCompendInfo) {
    resetSceneParams(m_nParam);
    // Must follow the reset, or the lock-free copies would not match the starting parameters.
    syncHttpParams();
    s_strCommDataPath = getSavePath() + "/Save";
    m_strServiceUrl = setting(kServiceUrlSetting, kDefaultServiceUrl);
    // The folder has to be there, and its path set, before the account is read from it.
    makeDirs(s_strCommDataPath);
    m_accountInfo.readAccount(s_strCommDataPath.c_str());
}

CDataPool::~CDataPool() {
    CAutoLock lock(&s_critSec);
    CDataPool* self = this;
    // Clears the shared pointer when it still names this pool. After destroy it is already null,
    // and the exchange then changes nothing.
    m_instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
    if (getHttpParamSource() == this) setHttpParamSource(nullptr);
    m_baseData.clearBaseData();
    m_baseTaskData.clearBaseData();
    // Actors and decoration nodes live in the scene: they go while it is still held.
    for (AnimalData* data : {&m_myAnimalData, &m_fridAnimalData}) {
        data->clearActiveAniml();
        data->clearEggAniml();
    }
    clearSceneNodes();
    m_friendList.ResetFrientInfo();
    m_confirmFriendList.ResetFrientInfo();
    m_findFriendList.ResetFrientInfo();
    s_strCommDataPath.clear();
    s_strUserDataPath.clear();
    // Gives back the reference taken in setSceneMgr. The exchange empties the pointer first, so
    // getSceneMgr does not hand out a manager that is being released.
    if (ISceneManager* manager = s_pSceneMgr.exchange(nullptr)) manager->release();
    CInstallSlot<IAnimalActorFactory>::install(nullptr);
}

void CDataPool::setSceneMgr(ISceneManager* manager) {
    if (!manager) return;
    ISceneManager* none = nullptr;
    // The reference is taken before the pointer is published, so no other thread can see a manager
    // the pool does not hold. The first manager stays: when one is already set, the exchange fails
    // and the new reference is dropped.
    manager->ref();
    if (!s_pSceneMgr.compare_exchange_strong(none, manager)) manager->release();
}

ISceneManager* CDataPool::getSceneMgr() { return s_pSceneMgr.load(std::memory_order_acquire); }

void CDataPool::setAnimalActorFactory(IAnimalActorFactory* factory) {
    CInstallSlot<IAnimalActorFactory>::install(factory);
}

IAnimalActorFactory* CDataPool::getAnimalActorFactory() { return CInstallSlot<IAnimalActorFactory>::installed(); }

void CDataPool::setEventTimeSink(IEventTimeSink* sink) { CInstallSlot<IEventTimeSink>::install(sink); }

IEventTimeSink* CDataPool::getEventTimeSink() { return CInstallSlot<IEventTimeSink>::installed(); }

// ---- loading ----

bool CDataPool::LoadSceneConfig() { return LoadSceneConfig(getRunPath() + "/res/scene.dat"); }

bool CDataPool::LoadSceneConfig(const std::string& path) {
    const bool ok = GEngine::LoadSceneConfig(path, m_nParam, m_mapSceneModels);
    // Runs whether or not the load worked, so the lock-free copies match whatever m_nParam now
    // holds.
    syncHttpParams();
    return ok;
}

bool CDataPool::loadBaseData() { return loadBaseData(getRunPath(), getSavePath()); }

bool CDataPool::loadBaseData(const std::string& run, const std::string& save) {
    // The base tables are the one part that must load; without them nothing further is read. The
    // results of the later reads do not change the return value.
    if (!m_baseData.loadBaseDataFromPack(getCfgPackPath())) return false;
    // The task-table download and the picture-task reply write their tables to
    // the save folder; the copies shipped in the run folder are the fallback.
    if (!m_baseTaskData.readTaskBin(save + "/res/task.dat") && save != run)
        m_baseTaskData.readTaskBin(run + "/res/task.dat");
    m_breedCompendInfo.loadBreedData(run);
    if (!m_graphTaskData.readTaskBin(save + "/res/qvt2.dat") && save != run)
        m_graphTaskData.readTaskBin(run + "/res/qvt2.dat");
    m_guideData.loadGuideInfo(getCfgPackPath());
    return true;
}

void CDataPool::loadUserSaveDir() {
    // The folder is named by the user id, so m_myUserInfo must be filled in before this call.
    s_strUserDataPath = getSavePath() + "/Save/" + std::to_string(m_myUserInfo.uUserID);
    makeDirs(s_strUserDataPath);

    uint32_t brdCheck = 0, sysCheck = 0, newsCheck = 0;
    // Notices, system messages and news come from the folder shared by all accounts. Each read
    // returns a value for the state and fills its check stamp through the last argument.
    const int brd = m_messData.readBrdMess(s_strCommDataPath, brdCheck);
    const int sys = m_messData.readSysMess(s_strCommDataPath, sysCheck);
    const int news = m_messData.readNewsMess(s_strCommDataPath, newsCheck);
    for (DataState* state : {&m_myDataState, &m_fridDataState}) {
        state->setStt(STT_BRD, brd);
        state->setStt(STT_SYSMSG, sys);
        state->setStt(STT_NEWSMSG, news);
    }
    m_myDataState.setStt(STT_BRD_CHECK, static_cast<int>(brdCheck));
    m_myDataState.setStt(STT_SYSMSG_CHECK, static_cast<int>(sysCheck));
    m_myDataState.setStt(STT_NEWSMSG_CHECK, static_cast<int>(newsCheck));
    // Copies the stamps just set above, so it has to come after them.
    m_fridDataState.copyMessStamps(m_myDataState);

    // Dynamic and private messages belong to one player: they come from the user's folder and go
    // into the player's own state, not the friend's.
    m_myDataState.setStt(STT_DYNMSG, m_messData.readDynMess(s_strUserDataPath));
    m_myDataState.setStt(STT_PRVMSG, m_messData.readPrvMess(s_strUserDataPath));
}

// ---- parameters ----

int CDataPool::getParam(int index) const { return index >= 0 && index < kParamCount ? m_nParam[index] : 0; }

void CDataPool::setParam(int index, int value) {
    if (index < 0 || index >= kParamCount) return;
    m_nParam[index] = value;
    syncHttpParams();
}

void CDataPool::syncHttpParams() {
    // Mirrors the three parameters named by kHttpParams into atomics. Each value stands alone, so
    // relaxed order is enough. Whatever changes m_nParam must call this afterwards.
    for (int i = 0; i < 3; ++i) m_nHttpParam[i].store(m_nParam[kHttpParams[i]], std::memory_order_relaxed);
}

bool CDataPool::httpParam(int index, int& value) {
    if (index < 0 || index >= kParamCount) return false;
    // The mirrored parameters are answered without waiting for the game lock. Other indexes read
    // m_nParam itself and so need the lock below.
    for (int i = 0; i < 3; ++i)
        if (index == kHttpParams[i]) {
            value = m_nHttpParam[i].load(std::memory_order_relaxed);
            return true;
        }
    CAutoLock lock(&s_critSec);
    value = m_nParam[index];
    return true;
}

// ---- session and ranches ----

void CDataPool::setLoginSession(uint32_t uid, const std::string& session, const std::string& sessionKey) {
    m_loginInfo.uUserID = uid;
    m_loginInfo.strSession = session;
    m_loginInfo.strSessionKey = sessionKey;
}

tag_friend_info_item_data* CDataPool::getFriendInfoById(uint32_t uid) const {
    GENGINE_ASSERT_GAME_LOCK();
    // The sign is tested before the cast; otherwise a stored -1 would become 4294967295 and match
    // that uid. The result points into the list, so use it while the game lock is held.
    for (const auto& item : m_friendList.vecItems)
        if (item->nUID >= 0 && static_cast<uint32_t>(item->nUID) == uid) return item.get();
    return nullptr;
}

bool CDataPool::visitAnimal(e_whose_ranch whose, uint32_t id, const std::function<void(Animal&)>& fn) {
    // The lock stays held while fn runs, so the animal cannot go away under it; fn should be short
    // and must not keep the reference. An empty fn still gives true for an animal that exists,
    // which makes the call a plain presence test.
    CAutoLock lock(&s_critSec);
    Animal* animal = getAnimalData(whose).valueActiveAnimalById(id);
    if (!animal) return false;
    if (fn) fn(*animal);
    return true;
}

// ---- web pages ----

int CDataPool::getUrlByType(std::string& out, e_url_type type, int t) const {
    switch (type) {
    case URL_TYPE_ADVERT: return getAdvertizeUrl(out, t);
    case URL_TYPE_PAY: return getPayUrl(out);
    case URL_TYPE_MATCH: return getMatchUrl(out, t);
    case URL_TYPE_BBS: return getBBSUrl(out, t);
    case URL_TYPE_CHAT: return getChatUrl(out, t);
    }
    // An unknown type leaves out as it was and gives 0.
    return 0;
}

int CDataPool::getAdvertizeUrl(std::string& out, int) const {
    const tag_base_advertize* advert = m_advertizeData.valueAdvertizeInfoByIndex(0);
    if (!advert) return 0;
    // Session data is added just for adverts marked Login; others get their address unchanged. The
    // added part starts with "&", so it continues a query already begun in Url.
    if (!advert->Login) return assigned(out, advert->Url);
    return assigned(out, advert->Url + "&Session=" + m_loginInfo.strSession + "&UID=" +
                             std::to_string(m_loginInfo.uUserID) + "&SKey=" + m_loginInfo.strSessionKey);
}

int CDataPool::getPayUrl(std::string& out) const {
    // The account name is encoded because it may hold characters that have a meaning in an
    // address.
    return assigned(out, m_strServiceUrl + CUrl::urlEncode(m_loginInfo.strAccount));
}

int CDataPool::getMatchUrl(std::string& out, int t) const {
    return assigned(out, m_strMatchUrl + "&T=" + std::to_string(t));
}

int CDataPool::getBBSUrl(std::string& out, int t) const {
    // With no board address set, the site page is used as it is, without the T value.
    if (m_strBBSUrl.empty()) return assigned(out, getSiteUrl());
    return assigned(out, m_strBBSUrl + "&T=" + std::to_string(t));
}

int CDataPool::getChatUrl(std::string& out, int t) const {
    if (m_strChatUrl.empty()) return assigned(out, getSiteUrl());
    return assigned(out, m_strChatUrl + "&T=" + std::to_string(t));
}

int CDataPool::getSessionUrl(std::string& out, int t) const {
    // Builds only the tail of a query; the caller appends it to an address.
    return assigned(out, "&Session=" + m_loginInfo.strSession + "&UID=" + std::to_string(m_loginInfo.uUserID) +
                             "&SKey=" + m_loginInfo.strSessionKey + "&T=" + std::to_string(t));
}

std::string CDataPool::getSiteUrl() const { return setting(kSiteUrlSetting, kDefaultSiteUrl); }

// ---- decoration nodes ----

bool CDataPool::addSceneNode(int modelId, bool pickable, int nodeId) {
    GENGINE_ASSERT_GAME_LOCK();
    ISceneManager* manager = getSceneMgr();
    if (!manager) return false;
    // The reference that comes with new belongs to m_vecSceneNodes, and clearSceneNodes or
    // removeSceneNodeById gives it back.
    CObject3D* node = new CObject3D(manager);
    node->setModelId(modelId);
    node->setPickable(pickable);
    node->setID(nodeId);
    // A model without extra info keeps the placement the new node started with.
    if (const ExtraInfo* extra = manager->getModelExtraInfo(modelId)) {
        node->setPosition(Vector3df(extra->posX, extra->posY, extra->posZ));
        node->setRotation(Vector3df(extra->rotX, extra->rotY, extra->rotZ));
        node->setScale(Vector3df(extra->scaleX, extra->scaleY, extra->scaleZ));
    }
    manager->addSceneNode(node);
    m_vecSceneNodes.push_back(node);
    return true;
}

void CDataPool::clearSceneNodes() {
    GENGINE_ASSERT_GAME_LOCK();
    std::vector<ISceneNode*> nodes;
    // The member list is emptied before the first release, so it holds no pointer to a node
    // already deleted.
    nodes.swap(m_vecSceneNodes);
    // Releasing the last reference deletes the node, which leaves the tree.
    for (ISceneNode* node : nodes) node->release();
}

bool CDataPool::removeSceneNodeById(int nodeId) {
    GENGINE_ASSERT_GAME_LOCK();
    auto it = std::find_if(m_vecSceneNodes.begin(), m_vecSceneNodes.end(),
                           [nodeId](ISceneNode* node) { return node->getID() == nodeId; });
    if (it == m_vecSceneNodes.end()) return false;
    ISceneNode* node = *it;
    // Leaves the list before the release for the same reason. When several nodes share an id, one
    // call removes the first of them.
    m_vecSceneNodes.erase(it);
    node->release();
    return true;
}

bool CDataPool::setTutengById(int modelId) {
    GENGINE_ASSERT_GAME_LOCK();
    // Checked before the removal, so the old totem is not lost when no new one could be put up.
    if (!getSceneMgr()) return false;
    removeSceneNodeById(kTotemNodeId);
    return addSceneNode(modelId, false, kTotemNodeId);
}

bool CDataPool::setSceneById(int sceneId) {
    GENGINE_ASSERT_GAME_LOCK();
    const auto found = m_mapSceneModels.find(sceneId);
    if (found != m_mapSceneModels.end() && getSceneMgr()) {
        // The totem's node is in the same list and goes too, which is why it is put up again
        // below. An unknown scene id skips this step and keeps the present nodes.
        clearSceneNodes();
        for (int model : found->second) addSceneNode(model, false, -1);
    }
    // One totem at most: a scene that is put up again replaces it.
    if (const tag_base_scene_info* totem = getCurSceneInfo().pTotem) setTutengById(totem->Model);
    // Tells whether the scene id is known, not whether nodes were built: without a scene manager a
    // known id still gives true.
    return found != m_mapSceneModels.end();
}

void CDataPool::applyTotem(uint32_t, const tag_base_scene_info* record) {
    GENGINE_ASSERT_GAME_LOCK();
    // A null record leaves the present totem standing.
    if (record) setTutengById(record->Model);
}

void CDataPool::applyScene(uint32_t sceneId, const tag_base_scene_info*) {
    GENGINE_ASSERT_GAME_LOCK();
    setSceneById(static_cast<int>(sceneId));
}

// ---- other ----

void CDataPool::setProxy(const char* host, uint32_t port) {
    // A null host changes nothing, so a proxy set earlier stays in use; clearProxy turns it off.
    if (!host) return;
    m_strProxyHost = host;
    m_nProxyPort = port;
    m_bUseProxy = true;
}

void CDataPool::clearProxy() {
    m_strProxyHost.clear();
    m_nProxyPort = 0;
    m_bUseProxy = false;
}

void CDataPool::setEventTime(int own, int friendRanch) {
    GENGINE_ASSERT_GAME_LOCK();
    // A ranch whose user info is not loaded passes -1 in place of its time.
    own = m_myUserInfo.bLoaded ? own : -1;
    friendRanch = m_fridUserInfo.bLoaded ? friendRanch : -1;
    if (IEventTimeSink* sink = getEventTimeSink()) sink->setNextEventTime(own, friendRanch);
}

void CDataPool::TimetoNow(long long seconds, std::string& out) {
    // Up to 300 seconds the age is given in seconds, up to 3600 in minutes, beyond that in hours.
    // Zero, negative or too large ages get the text for no time.
    if (seconds <= 0 || seconds > kMaxAgeSeconds) {
        out = getErrStr(kTextNoTime);
    } else if (seconds <= 300) {
        out = getFmtStr(kTextSeconds, seconds);
    } else if (seconds <= 3600) {
        // Adding 30 rounds to the nearest minute: 301 seconds gives 331 / 60 = 5, and 330 gives
        // 360 / 60 = 6.
        out = getFmtStr(kTextMinutes, (seconds + 30) / 60);
    } else {
        // Hours keep their fraction, so 5400 seconds is passed on as 1.5.
        const float hours = static_cast<float>(seconds) / 3600.0f;
        out = getFmtStr(kTextHours, static_cast<double>(hours));
    }
}

} // namespace GEngine
