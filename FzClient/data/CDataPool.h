#pragma once
#include "FzClient/data/AccountInfo.h"
#include "FzClient/data/ActSystemType.h"
#include "FzClient/data/AdvertizeData.h"
#include "FzClient/data/AnimalData.h"
#include "FzClient/data/BaseTaskData.h"
#include "FzClient/data/CBaseData.h"
#include "FzClient/data/CEnergePool.h"
#include "FzClient/data/CGetBreedCompendInfo.h"
#include "FzClient/data/CGuideData.h"
#include "FzClient/data/CLottPrizeData.h"
#include "FzClient/data/CompoundData.h"
#include "FzClient/data/DataState.h"
#include "FzClient/data/FriendData.h"
#include "FzClient/data/FriendRecords.h"
#include "FzClient/data/GraphTaskData.h"
#include "FzClient/data/IAnimalDataOwner.h"
#include "FzClient/data/ISceneApplier.h"
#include "FzClient/data/InAppBillData.h"
#include "FzClient/data/MatchData.h"
#include "FzClient/data/MedalData.h"
#include "FzClient/data/MessData.h"
#include "FzClient/data/PackageInfo.h"
#include "FzClient/data/RankData.h"
#include "FzClient/data/SceneConfig.h"
#include "FzClient/data/ShopInfo.h"
#include "FzClient/data/SinaUser.h"
#include "FzClient/data/TaskData.h"
#include "FzClient/data/WhoseRanch.h"
#include "FzClient/data/tag_login_gift_day.h"
#include "FzClient/data/tag_login_info.h"
#include "FzClient/data/tag_scene_info.h"
#include "FzClient/data/tag_user_info.h"
#include "FzClient/http/IHttpParamSource.h"
#include "FzCore/base/CCritSec.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace GEngine {

class IAnimalActorFactory;
class IEventTimeSink;
class ISceneManager;
class ISceneNode;

// Web pages the shell can open.
enum e_url_type {
    URL_TYPE_ADVERT = 1,
    URL_TYPE_PAY = 2,
    URL_TYPE_MATCH = 3,
    URL_TYPE_BBS = 4,
    URL_TYPE_CHAT = 5,
};

// The one store of game state: the session, the own ranch and one visited ranch,
// the base tables, the message, task, friend, rank, match, lottery, advert, bill
// and guide data, the game parameters, web-page addresses, the decoration nodes
// of the 3D scene and the HTTP proxy.
//
// Everything here is read and written under s_critSec (recursive): reply parsers
// on HTTP workers, screens and the frame on the main thread. The pool takes the
// lock itself only to make or destroy the singleton and where it serves other
// layers (httpParam). Records are owned by the pool; a pointer into it is good
// only while the lock is held; code that needs a record later keeps its id.
//
// The members are the state itself and are public, as a record's fields are.
class CDataPool : public ISceneApplier, public IHttpParamSource, private IAnimalDataOwner {
public:
    // Parameters with known users.
    enum e_param {
        PARAM_SEX_LEVEL = 1,
        PARAM_BEAR_LEVEL = 3,
        PARAM_LEAVE_MESS_LEVEL = 5,
        PARAM_EVOLVE_LEVEL = 6,
        PARAM_REBEAR_LEVEL = 7,
        PARAM_FRIEND_FEED_LEVEL = 8,
        PARAM_BAIL_FRIEND_GOLD = 10,
        PARAM_BAIL_SELF_GOLD = 11,
        PARAM_POLICE_COUNT = 12,
        PARAM_PRISON_TERM = 13,                // seconds of a prison term
        PARAM_PRISON_SERVED_BEFORE_BAIL = 14,  // seconds served before bail is possible
        PARAM_BAIL_LEVEL = 15,
        PARAM_POLL_INTERVAL = 16,
        PARAM_SEX_ITEM2_LEVEL = 18,
        PARAM_SIGNATURE = kSignatureParam,  // 19, stored +2000 after loading
        PARAM_TRANSITION_FRAME = 20,
        PARAM_CLICK_TIME = 21,
        PARAM_THEFT_LEVEL = 22,
        PARAM_HTTP_TIMEOUT = 60,
        PARAM_HTTP_RECONNECT = 61,
        PARAM_PET_SIZE = 62,
        PARAM_MATCH_LEVEL = 63,  // lowest level to sign up for a match
        PARAM_MATCH_FEE = 64,    // the sign-up fee in gold
        PARAM_POLL_PERIOD = 68,
        PARAM_FEED_LEVEL_GAP = 72,
        PARAM_HOSPITAL_BAR = 76,
        PARAM_GUIDE_HINT_SECONDS = 77,
        PARAM_HTTP_SWITCH = 249,  // 1005 switches 60 and 61 on
    };
    static constexpr int kParamCount = kSceneParamCount;
    static constexpr int kHttpSwitchOn = 1005;
    // Node id of the totem among the decoration nodes; other decorations use -1.
    static constexpr int kTotemNodeId = 1;
    static constexpr int kDefaultChannel = 10000;
    // Settings (CSettings) of the two web-service addresses, and their defaults.
    static constexpr const char* kServiceUrlSetting = "service_page_url";
    static constexpr const char* kSiteUrlSetting = "public_site_url";
    static constexpr const char* kDefaultServiceUrl = "http://127.0.0.1/wap/index.php?N=";
    static constexpr const char* kDefaultSiteUrl = "http://127.0.0.1/";

    // The singleton, made on the first call (safe when several threads ask at
    // once). Made anew after destroy().
    static CDataPool* getInsance();
    // The singleton or null; never makes one.
    static CDataPool* peekInstance();
    // Deletes the singleton under the lock; the next getInsance makes a fresh pool.
    static void destroy();

    // The game-state lock.
    static CCritSec s_critSec;
    // Common save folder (save path + "/Save") and the user's (+ "/<uid>").
    static std::string s_strCommDataPath;
    static std::string s_strUserDataPath;
    // The base data's feed and excrement thresholds.
    static int& FEED_SHORT;
    static int& FEED_FULL;
    static int& EXCRE_SHORT;

    ~CDataPool() override;
    CDataPool(const CDataPool&) = delete;
    CDataPool& operator=(const CDataPool&) = delete;

    // The scene manager that takes the decoration nodes; only the first one set
    // is kept (the pool holds a reference until it is destroyed).
    void setSceneMgr(ISceneManager* manager);
    static ISceneManager* getSceneMgr();
    // The maker of animal actors (not owned; null: records have no actor).
    static void setAnimalActorFactory(IAnimalActorFactory* factory);
    static IAnimalActorFactory* getAnimalActorFactory();
    // Where setEventTime hands the times: the state pollers' sink, which the client
    // installs (not owned; null: the times go nowhere).
    static void setEventTimeSink(IEventTimeSink* sink);
    static IEventTimeSink* getEventTimeSink();

    // Loading steps of the client's start.
    // The parameter table and the scene decorations from "/res/scene.dat" of the
    // run folder; a missing or damaged file leaves every parameter at 30.
    bool LoadSceneConfig();
    bool LoadSceneConfig(const std::string& path);
    // BaseData.xml from the configuration pack, then the task tables, breeding
    // tables, picture tasks and guide steps; false, with nothing loaded, when
    // BaseData.xml is missing or does not parse.
    bool loadBaseData();
    // The same with the two folders given: tables the game rewrites (task.dat,
    // qvt2.dat) are read from the save folder first, the shipped copies in the
    // run folder are the fallback.
    bool loadBaseData(const std::string& runPath, const std::string& savePath);
    // The user's save folder (made when missing) and the message caches.
    void loadUserSaveDir();

    // Game parameters; 0 for an index outside the table. Change them through
    // setParam or LoadSceneConfig, which keep the HTTP layer's copy current.
    int getParam(int index) const;
    void setParam(int index, int value);
    // The HTTP layer asks from inside its own locks, so parameters 249, 60 and 61
    // come from a copy that needs no game lock; others are read under it.
    bool httpParam(int index, int& value) override;

    // Session.
    tag_login_info& getLoginInfo() { return m_loginInfo; }
    uint32_t getLoginUserId() const { return m_loginInfo.uUserID; }
    void setLoginSession(uint32_t uid, const std::string& session, const std::string& sessionKey);
    void setSession(const std::string& session) { m_loginInfo.strSession = session; }
    void setActType(e_act_sysyem_type type) { m_eActType = type; }
    e_act_sysyem_type getActType() const { return m_eActType; }
    // What the request envelope sends while the newcomer guide runs (UVID, Step).
    bool isGuideRunning() const { return m_guideData.isRunning(); }
    uint32_t getGuideVisitId() const { return m_guideData.getVisitID(); }
    uint32_t getGuideStep() const { return m_guideData.getStep(); }

    // Ranch selection.
    uint32_t getCurRanchId(e_whose_ranch whose) const { return getCurUserInfo(whose).uUserID; }
    uint32_t getCurRanchId() const { return m_nCurRanchId; }
    uint32_t getLastRanchId() const { return m_nLastRanchId; }
    void setCurRanchId(uint32_t id) { m_nCurRanchId = id; }
    void setLastRanchId(uint32_t id) { m_nLastRanchId = id; }
    e_whose_ranch getCurRanch() const { return m_eCurRanch; }
    e_whose_ranch getLastRanch() const { return m_eLastRanch; }
    void setCurRanch(e_whose_ranch whose) { m_eCurRanch = whose; }
    void setLastRanch(e_whose_ranch whose) { m_eLastRanch = whose; }
    // The shown ranch is the own one: its id is the login user id.
    bool isInSelfRanch() const { return m_nCurRanchId == m_loginInfo.uUserID; }
    // id is the own user record's id.
    bool isInSelfRanch(uint32_t id) const { return id == m_myUserInfo.uUserID; }
    // Which copy the shown ranch uses.
    e_whose_ranch getShownRanch() const { return isInSelfRanch() ? WHOSE_OWN_RANCH : WHOSE_FRIEND_RANCH; }
    AnimalData& getAnimalData(e_whose_ranch whose) { return whose == WHOSE_FRIEND_RANCH ? m_fridAnimalData : m_myAnimalData; }
    AnimalData& getCurRanchAnimalData() { return getAnimalData(getShownRanch()); }
    DataState& getDataState(e_whose_ranch whose) { return whose == WHOSE_FRIEND_RANCH ? m_fridDataState : m_myDataState; }
    DataState& getCurDataState() { return getDataState(getShownRanch()); }
    tag_user_info& getCurUserInfo(e_whose_ranch whose) { return whose == WHOSE_FRIEND_RANCH ? m_fridUserInfo : m_myUserInfo; }
    const tag_user_info& getCurUserInfo(e_whose_ranch whose) const {
        return whose == WHOSE_FRIEND_RANCH ? m_fridUserInfo : m_myUserInfo;
    }
    tag_user_info& getCurUserInfo() { return getCurUserInfo(getShownRanch()); }
    tag_scene_info& getSceneInfo(e_whose_ranch whose) { return whose == WHOSE_FRIEND_RANCH ? m_fridSceneInfo : m_mySceneInfo; }
    tag_scene_info& getCurSceneInfo() { return getSceneInfo(getShownRanch()); }
    // The entry of the last friend-list page with that user id, or null.
    tag_friend_info_item_data* getFriendInfoById(uint32_t uid) const;

    // Looks an animal up by id under the lock and runs fn on it; false when the
    // ranch has no active animal of that id any more. For code that keeps an
    // animal between frames or across threads.
    bool visitAnimal(e_whose_ranch whose, uint32_t id, const std::function<void(Animal&)>& fn);

    // Base-data lookups.
    CBaseData& getBaseData() { return m_baseData; }
    const tag_base_animal_info* valueBaseAnimalById(uint32_t id) const { return m_baseData.valueBaseAnimalById(id); }
    const tag_base_scene_info* valueBaseSceneById(uint32_t id) const { return m_baseData.valueBaseSceneById(id); }
    const tag_base_product* valueBaseProductById(uint32_t id) const { return m_baseData.valueBaseProductById(id); }
    const tag_base_feed* valueBaseFeedById(uint32_t id) const { return m_baseData.valueBaseFeedById(id); }
    const tag_base_tool* valueBaseToolById(uint32_t id) const { return m_baseData.valueBaseToolById(id); }
    const tag_base_skill* valueBaseSkillById(uint32_t id) const { return m_baseData.valueBaseSkillById(id); }
    const tag_base_obj* valueBaseObjById(int type, uint32_t id) const { return m_baseData.valueBaseObjById(type, id); }
    const tag_base_animal_info* valueBaseAnimalByMask(uint32_t mask) const { return m_baseData.valueBaseAnimalByMask(mask); }
    const tag_base_animal_info* valueBaseAnimalByMaskIndex(size_t i) const {
        return m_baseData.valueBaseAnimalByMaskIndex(i);
    }
    size_t getBaseAnimalSize() const { return m_baseData.getBaseAnimalSize(); }
    size_t getBaseSystemBreedSize() const { return m_baseData.getBaseSystemBreedSize(); }
    const tag_base_animal_info* valueSysBreedAnimalByIndex(size_t i) const {
        return m_baseData.valueSysBreedAnimalByIndex(i);
    }
    const tag_base_feed* valueBaseFeedByType(int type) const { return m_baseData.valueBaseFeedByType(type); }
    const tag_base_tool* valueBaseToolByType(int type) const { return m_baseData.valueBaseToolByType(type); }
    tag_base_task* valueBaseTaskById(uint32_t id, int type) const { return m_baseTaskData.valueBaseTaskById(id, type); }
    static int PackActToBaseAct(int packKind) { return CBaseData::PackActToBaseAct(packKind); }

    // Web pages. Each writes the address into out and returns its length; where
    // there is nothing to write, out is left as it was and 0 returned.
    int getUrlByType(std::string& out, e_url_type type, int t) const;
    int getAdvertizeUrl(std::string& out, int t) const;
    int getPayUrl(std::string& out) const;
    int getMatchUrl(std::string& out, int t) const;
    int getBBSUrl(std::string& out, int t) const;
    int getChatUrl(std::string& out, int t) const;
    int getSessionUrl(std::string& out, int t) const;
    // The public web site of the product (a setting).
    std::string getSiteUrl() const;

    // Scene decoration nodes; nothing is put up without a scene manager.
    bool addSceneNode(int modelId, bool pickable, int nodeId);
    void clearSceneNodes();
    // Puts up the decorations of a scene (from scene.dat) and the current ranch's
    // totem; false when the scene is not listed, which keeps the decorations.
    bool setSceneById(int sceneId);
    // Replaces the totem node (there is one at most).
    bool setTutengById(int modelId);
    bool removeSceneNodeById(int nodeId = kTotemNodeId);
    size_t getSceneNodeSize() const { return m_vecSceneNodes.size(); }
    ISceneNode* getSceneNodeByIndex(size_t i) const { return i < m_vecSceneNodes.size() ? m_vecSceneNodes[i] : nullptr; }

    // ISceneApplier: a totem or scene that a reply applied.
    void applyTotem(uint32_t totemId, const tag_base_scene_info* record) override;
    void applyScene(uint32_t sceneId, const tag_base_scene_info* record) override;

    // HTTP proxy.
    void setProxy(const char* host, uint32_t port);
    void clearProxy();

    // The server's next event times to the event-time sink: the own time only
    // when the own ranch has been loaded, the friend's likewise; -1 for the other.
    void setEventTime(int own, int friendRanch);

    // Age text of a number of seconds (the texts 53342, 53343, 53344, 53057).
    static void TimetoNow(long long seconds, std::string& out);

    // ---- state ----
    AccountInfo m_accountInfo;
    BaseTaskData m_baseTaskData;
    int m_nParam[kParamCount];
    CEnergePool m_energyPool;
    tag_login_info m_loginInfo;
    AnimalData m_myAnimalData{this};
    PackageInfo m_packageInfo;
    ShopInfo m_shopInfo;
    tag_scene_info m_mySceneInfo;
    tag_user_info m_myUserInfo;
    MessData m_messData;
    DataState m_myDataState;
    TaskData m_taskData;
    RankData m_rankData;
    FriendData m_friendData;
    MatchData m_matchData;
    MedalData m_medalData;
    AdvertizeData m_advertizeData;
    GraphTaskData m_graphTaskData;
    CGetBreedCompendInfo m_breedCompendInfo;
    CompoundData m_compoundData;
    InAppBillData m_inAppBillData;
    CLottPrizeData m_lottPrizeData;
    CGuideData m_guideData;
    tag_scene_info m_fridSceneInfo;
    AnimalData m_fridAnimalData{this};
    tag_user_info m_fridUserInfo;
    DataState m_fridDataState;
    uint32_t m_nCurRanchId = 0;
    uint32_t m_nLastRanchId = 0;
    e_whose_ranch m_eLastRanch = WHOSE_OWN_RANCH;
    e_whose_ranch m_eCurRanch = WHOSE_OWN_RANCH;
    uint32_t m_nLeaveMessUid = 0;  // the native leave-message screen writes to this user
    std::string m_strServiceUrl;   // ends in "?N="
    std::string m_strBBSUrl;       // GBK, from the server
    std::string m_strChatUrl;
    std::string m_strGuideHelp;
    std::string m_strWebUrl;  // the page the shell's web screen loads (exit code 11)
    int m_nPayChannelOpen = 0;
    int m_nLoginGiftNum = 0;
    int m_nLoginGiftDay = 0;
    // Days 1 to 6 of the login series, at index day - 1.
    tag_login_gift_day m_loginGiftDays[tag_login_gift_day::kDays];
    bool m_bLoginGift = true;
    e_act_sysyem_type m_eActType = ACT_SYS_OWN;
    SinaUser m_sinaUser;
    SceneModelMap m_mapSceneModels;
    tag_friend_info_data m_friendList;
    tag_friend_info_data m_confirmFriendList;
    tag_friend_info_data m_findFriendList;
    uint32_t m_nLastLevel = 0;
    int m_nChannel = kDefaultChannel;
    bool m_bChannelNoticeShown = false;
    bool m_bGeniusList = false;
    int m_nSendStealCount = 0;
    int m_nLastTaskIndex = 0;
    int m_nCurTaskType = TASK_TYPE_MAIN;
    tag_friend_pace m_friendPace;
    std::string m_strMatchUrl;
    std::string m_strOrderSN;
    bool m_bVisitLogin = false;
    CBaseData m_baseData;
    std::string m_strProxyHost;
    uint32_t m_nProxyPort = 0;
    bool m_bUseProxy = false;

private:
    CDataPool();
    void syncHttpParams();
    // What the two animal lists read of the pool.
    int animalPetSize() const override { return getParam(PARAM_PET_SIZE); }
    uint32_t ownFeedLevel() const override { return getCurUserInfo(WHOSE_OWN_RANCH).uFeedLevel; }
    const tag_base_animal_info* animalKind(uint32_t kindId) const override { return valueBaseAnimalById(kindId); }

    static constexpr int kHttpParams[3] = {PARAM_HTTP_SWITCH, PARAM_HTTP_TIMEOUT, PARAM_HTTP_RECONNECT};
    std::atomic<int> m_nHttpParam[3];

    std::vector<ISceneNode*> m_vecSceneNodes;  // owned

    static std::atomic<CDataPool*> m_instance;
    static std::atomic<ISceneManager*> s_pSceneMgr;
};

} // namespace GEngine

// Debug builds (the dev and tsan presets) check that the calling thread holds the
// game lock, CDataPool::s_critSec, at the entry points documented to run under
// it; release builds check nothing.
#define GENGINE_ASSERT_GAME_LOCK() GENGINE_ASSERT_HELD(::GEngine::CDataPool::s_critSec)
