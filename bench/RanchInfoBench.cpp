// The ranch-information reply the game handles most: a full ranch (50 animals,
// 100 inventory and 100 shop items, 100 messages, 50 friends, a notice) parsed
// and applied to the data pool, against a bare TinyXML parse of the same bytes.
// Target: parse + apply within 1.5 x the bare parse; the apply alone is
// measured too. The reply is built by the local game server from a generated
// scenario, as tests and the run command get theirs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CfgPack.h"
#include "FzClient/data/XmlRead.h"
#include "FzClient/protocol/RanchInfoRequest.h"
#include "FzCore/base/AppPath.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/scene/CSceneManager.h"
#include "bench/support/AllocCounter.h"
#include "bench/support/BenchDir.h"
#include "tools/devserver/lib/RanchScenario.h"
#include "tools/devserver/lib/RecordedRequest.h"
#include "tools/devserver/lib/Scenario.h"
#include "tools/devserver/lib/SignatureRule.h"
#include "tools/respack/lib/BaseDataXmlWriter.h"
#include "tools/respack/lib/CfgPackWriter.h"

using namespace GEngine;
using tillora::bench::AllocMeter;
using tillora::bench::BenchDir;

namespace {

// Generates a scenario as XML text, lets the server library turn it into a reply body, and feeds
// that body to TinyXML alone or to RanchInfoRequest::didParseXml. The applying benchmarks first
// construct a RanchPool, which prepares the process-wide CDataPool with catalogue, scene manager
// and login session, and tears it down at scope end. Each applies the reply once before its meter
// starts, and didParseXml runs under CDataPool::s_critSec. The counts and id bases here link
// scenario, catalogue and the closing check, so they have to change together.
constexpr unsigned kPlayer = 20001;
constexpr int kAnimals = 50;
constexpr int kPackPerKind = 20;  // five kinds: 100 items
constexpr int kShopPerKind = 25;  // four kinds: 100 items
constexpr int kMessPerKind = 20;  // five kinds: 100 messages
constexpr int kFriends = 50;

// Kind ids of the generated catalogue.
constexpr int kAnimalBase = 1000, kProductBase = 2000, kFeedBase = 3000, kToolBase = 4000, kSceneBase = 11200;

// Text goes in unescaped, which lets callers nest elements by passing el output as text; plain
// text must therefore be free of < and &.
std::string el(const std::string& name, const std::string& text) { return "<" + name + ">" + text + "</" + name + ">"; }
// Flags such as i % 7 == 0 arrive here as bool and are written as 1 or 0.
std::string el(const std::string& name, long long v) { return el(name, std::to_string(v)); }

// Every value is computed from loop indexes, so repeated calls give the same text and the
// benchmarks work on equal scenarios.
std::string scenarioText() {
    const std::string words[] = {"小羊", "牧场", "今天", "金币", "好友", "来访", "送给你", "一只"};
    // Joins n words starting at index i and wraps after the eighth: text(0, 12) gives words 0 to
    // 7, then 0 to 3 again.
    auto text = [&](int i, int n) {
        std::string s;
        for (int k = 0; k < n; ++k) s += words[(i + k) % 8];
        return s;
    };
    // The uid is a literal equal to kPlayer, as is the UID in fullReply's query; keep the three
    // equal.
    std::string s = "<Scenario><Ranch uid=\"20001\"><Result><BBS>http://127.0.0.1/bbs/?f=1</BBS></Result>";
    s += "<LScene stt=\"5\" mode=\"1\">" + el("uPhotoID", 801) + el("uLevel", 30) + el("uStar", 4) + el("uQvB", 90) +
         el("uGold", 123456) + el("uExp", 9000) + el("uCurExp", 100) + el("uLevelExp", 2000) + el("uFeedLevel", 60) +
         el("uMaxFeedLevel", 80) + el("uUpGold", 9000) + el("uUpQvB", 30) + el("uFeedMax", 900) + el("uSex", 1) +
         el("uTask", 4) + el("uVip", 2) + el("uEnergy", 70) + el("strNick", text(0, 3)) + el("strSig1", text(1, 6)) +
         el("uDesignation", text(2, 2)) + el("uTotemID", kSceneBase + 2) + el("uSceneID", kSceneBase + 1) +
         el("WthPeriod", 3600) + el("WthFrom", 600) + "</LScene>";
    s += "<VScene stt=\"4\" mode=\"1\">" + el("uFeedNum", 400) + el("uStgFill", 30) + el("uLeftMatches", 2) +
         el("strSig2", text(3, 5)) + "</VScene>";
    s += "<Anml stt=\"7\" mode=\"1\">";
    for (int i = 0; i < kAnimals; ++i) {
        // uBaseID cycles through the 20 animals of the catalogue. For i = 23 the item has uID 123,
        // uBaseID 1003, uCurSeason 4, nSex 1 and uSick 0.
        s += "<Item>" + el("uID", 100 + i) + el("uBaseID", kAnimalBase + i % 20) + el("uCurSeason", 1 + i % 5) +
             el("uGrowTime", 3600 + i) + el("uLeftTime", 1800 + i) + el("nSex", i % 2) + el("uSick", i % 7 == 0) +
             el("uHunger", i % 3 == 0) + el("uNeedSex", 0) + el("uWait", i % 4 == 0) + el("uBear", i % 5 == 0) +
             el("uFeedID", kFeedBase + 1) + el("uBearTime", 600) + el("uCanBear", 1) + el("uLigation", 0) +
             el("uNextFeed", 300 + i) + el("uLastFeed", 100 + i);
        // True for i = 9, 19, 29, 39 and 49, so five of the 50 animals carry the pet fields.
        if (i % 10 == 9) s += el("uIsPet", 1) + el("uPetATK", 10) + el("uPetDEF", 8) + el("uPetHP", 30) + el("uPetMAXHP", 40);
        s += "</Item>";
    }
    s += "</Anml>";
    const char* const messKinds[] = {"Brd", "SysMsg", "NewsMsg", "PrvMsg", "DynMsg"};
    for (int k = 0; k < 5; ++k) {
        const std::string kind = messKinds[k];
        // Only the first three kinds, Brd, SysMsg and NewsMsg, get a check attribute.
        s += "<" + kind + " stt=\"3\"" + (k < 3 ? " check=\"9\"" : "") + ">";
        for (int i = 0; i < kMessPerKind; ++i) {
            // Each kind numbers its messages from its own thousand, so ids do not collide between
            // kinds: Brd has 1000 to 1019, DynMsg 5000 to 5019. Times lie one minute apart.
            s += "<Item>" + el("uID", 1000 * (k + 1) + i) + el("uPhotoID", 800 + i) + el("USender", 30000 + i) +
                 el("strName", text(i, 2)) + el("strMsg", text(i, 12)) + el("Time", 1700000000 + i * 60) +
                 el("Type", 1 + i % 2) + "</Item>";
        }
        s += "</" + kind + ">";
    }
    // Eggs take the animals' ids. With 20 items counted up from each base, the pack's ids stay
    // inside the ranges catalogue() defines.
    const std::pair<const char*, int> packKinds[] = {
        {"Egg", kAnimalBase}, {"Prdt", kProductBase}, {"Feed", kFeedBase}, {"Prps", kToolBase}, {"Ornm", kSceneBase}};
    s += "<Pack stt=\"6\" mode=\"1\">";
    for (const auto& [name, base] : packKinds)
        for (int i = 0; i < kPackPerKind; ++i)
            s += el(name, el("uObjID", base + i) + el("uNum", 1 + i) + el("uPrice", 10 * i) + el("uGift", i % 2) +
                              el("uBuyNum", i) + el("uFees", 1) + el("uFrdUse", i % 3));
    s += "</Pack><Mkt stt=\"3\">";
    const std::pair<const char*, int> shopKinds[] = {
        {"Egg", kAnimalBase}, {"Feed", kFeedBase}, {"Prps", kToolBase}, {"Ornm", kSceneBase}};
    for (const auto& [name, base] : shopKinds)
        for (int i = 0; i < kShopPerKind; ++i)
            s += el(name, el("uObjID", base + i) + el("uLevel", 1 + i) + el("uGold", 100 * i) + el("uQvB", i) +
                              el("uSoldOut", 0) + el("uPerLmt", 10) + el("uSellLimit", 99) + el("uOwnLimit", 999) +
                              el("uDiscount", 90) + el("uNum", 5));
    s += "</Mkt><Fri stt=\"4\">";
    // The first 20 friends are also the message senders, 30000 to 30019. As 101 is prime, the 50 R
    // values are all different, and they come unsorted: 0, 37, 74, 10 and so on.
    for (int i = 0; i < kFriends; ++i) s += "<I>" + el("U", 30000 + i) + el("R", (i * 37) % 101) + "</I>";
    s += "</Fri><Msg id=\"N1\"><Item>" + el("ID", 1) + el("Login", 1) + el("Title", text(0, 3)) +
         el("Context", text(1, 20)) + el("Url", "http://127.0.0.1/n/1") + "</Item></Msg>";
    return s + "</Ranch></Scenario>";
}

// The reply the local game server gives a full load that asks every section.
std::string fullReply() {
    devserver::Scenario scenario;
    devserver::RanchScenario ranches;
    // The benchmarks do not catch this exception, so a broken scenario ends the run instead of
    // producing figures for an empty reply.
    if (!scenario.parse(scenarioText()) || !ranches.load(scenario)) throw std::runtime_error("bad scenario");
    devserver::RecordedRequest request;
    std::string query = "Act=1088";
    // Walks the request's own parameter table, so a name added there is asked for here without a
    // change.
    for (const char* key : RanchInfoRequest::s_ArrParamName) query += std::string("&") + key + "=1";
    request.parseTarget("/index.php?" + query + "&UID=20001", devserver::SignatureRule());
    return ranches.answer(request).body;
}

respack::BaseDataXml catalogue() {
    respack::BaseDataXml xml;
    // Must cover the i % 20 that scenarioText uses for uBaseID.
    for (int i = 0; i < 20; ++i)
        xml.item("Animals", {{"Id", std::to_string(kAnimalBase + i)}, {"Star", "2"}, {"MaxSeason", "4"},
                             {"nMask", std::to_string(i)}, {"Name", "A"}});
    // The single entry of Type 22 is id 11202, the one LScene names as uTotemID; its uSceneID,
    // 11201, has Type 21.
    for (int i = 0; i < 30; ++i)
        xml.item("Scenes", {{"Id", std::to_string(kSceneBase + i)}, {"Type", i == 2 ? "22" : "21"},
                            {"Model", std::to_string(9000 + i)}});
    for (int i = 0; i < 30; ++i) {
        xml.item("Feeds", {{"Id", std::to_string(kFeedBase + i)}, {"Type", "4"}});
        xml.item("Tools", {{"Id", std::to_string(kToolBase + i)}, {"Type", "17"}});
        xml.item("Products", {{"Id", std::to_string(kProductBase + i)}, {"Class", "1"}});
    }
    return xml;
}

// A data pool with the catalogue and a scene manager; the message caches are
// written into the folder only when withCaches is set.
class RanchPool {
public:
    explicit RanchPool(bool withCaches) {
        // The last argument 1 replaces a value already in the environment. The variables are set
        // before the path reset, so that paths resolved after it lead into m_dir. They stay set
        // when the pool is gone.
        setenv("TILLORA_SAVE", m_dir.path().c_str(), 1);
        setenv("TILLORA_BUNDLE", m_dir.file("no-bundle").c_str(), 1);
        resetAppPathsForTest();
        std::string pack;
        if (!respack::buildCfgPack({{"BaseData.xml", respack::writeBaseDataXml(catalogue())}}, pack))
            throw std::runtime_error("pack");
        // Has to come before loadBaseData, because the catalogue exists only inside this pack.
        setCfgPackPath(m_dir.write("cfg.dat", pack));
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool* pool = CDataPool::getInsance();
        if (!pool->loadBaseData(m_dir.path(), m_dir.path())) throw std::runtime_error("base data");
        m_scene = new CSceneManager(nullptr);
        pool->setSceneMgr(m_scene);
        pool->setLoginSession(kPlayer, "s", "k");
        pool->m_myUserInfo.uUserID = kPlayer;
        pool->loadUserSaveDir();
        // Done after loadUserSaveDir, which could otherwise set the paths again; with both empty
        // the message caches are not written.
        if (!withCaches) {
            CDataPool::s_strCommDataPath.clear();
            CDataPool::s_strUserDataPath.clear();
        }
    }
    ~RanchPool() {
        // The pool goes first because it was given the scene manager's pointer. Without destroy,
        // the next benchmark would begin with this one's records. The pack path is global and
        // points into m_dir, which is removed only after this body has run.
        CDataPool::destroy();
        m_scene->release();
        setCfgPackPath("");
    }

private:
    BenchDir m_dir;
    CSceneManager* m_scene = nullptr;
};

// The returned element belongs to doc and is valid only as long as doc lives. Null means that the
// text did not parse or that the root or its Result child is absent.
TiXmlElement* resultOf(TiXmlDocument& doc, const std::string& body) {
    if (!parseXmlText(doc, body.c_str())) return nullptr;
    TiXmlElement* root = doc.RootElement();
    return root ? root->FirstChildElement("Result") : nullptr;
}

void BM_BareTinyXmlParse(benchmark::State& state) {
    const std::string body = fullReply();
    // Created after the reply is built, which keeps that work out of the allocation figures.
    AllocMeter meter;
    for (auto _ : state) {
        // Declared inside the loop, so freeing the tree is timed too, as it is in parseAndApply.
        TiXmlDocument doc;
        doc.Parse(body.c_str(), nullptr, TIXML_ENCODING_LEGACY);
        if (doc.Error()) {
            state.SkipWithError("reply does not parse");
            // SkipWithError does not leave the loop by itself.
            break;
        }
        benchmark::DoNotOptimize(doc.RootElement());
    }
    meter.report(state);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
    state.counters["reply_bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_BareTinyXmlParse)->Unit(benchmark::kMicrosecond);

// Parse as the envelope does, then the request's sections into the pool.
void parseAndApply(benchmark::State& state, bool withCaches) {
    const std::string body = fullReply();
    RanchPool ranch(withCaches);
    RanchInfoRequest request(kPlayer, RANCH_UPDATE_FULL, WHOSE_OWN_RANCH);
    request.setSections(0xFFFF);
    // Parsing happens before the lock is taken, so the lock covers only the apply. The locals are
    // destroyed in reverse order, which releases the lock before the document tree is freed; both
    // fall within the measured time.
    auto once = [&] {
        TiXmlDocument doc;
        TiXmlElement* result = resultOf(doc, body);
        CAutoLock lock(&CDataPool::s_critSec);
        std::string session;
        request.didParseXml(result, ACT_RANCH_INFO, kPlayer, session);
    };
    // The first reply makes the records; the measured ones update them, so
    // kept_bytes shows whether anything piles up from reply to reply.
    once();
    AllocMeter meter;
    for (auto _ : state) once();
    meter.report(state);
    // Declared after ranch and therefore released before ~RanchPool destroys the pool.
    CAutoLock lock(&CDataPool::s_critSec);
    CDataPool& pool = *CDataPool::getInsance();
    // The counts must match exactly, so doubled records are caught as well as absent ones: if
    // replies were appended instead of updating, two of them would already leave 100 animals.
    if (pool.m_myAnimalData.getActiveAniamlSize() != kAnimals || pool.m_friendData.getFriendNum() != kFriends ||
        pool.m_packageInfo.getPackVecSize(PACK_ACT_FEED) != kPackPerKind ||
        pool.m_messData.getMessVecSize(MESS_DYN, true) != kMessPerKind)
        state.SkipWithError("the reply did not fill the pool");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}

void BM_ParseAndApplyFullRanch(benchmark::State& state) { parseAndApply(state, false); }
BENCHMARK(BM_ParseAndApplyFullRanch)->Unit(benchmark::kMicrosecond);

// The apply part alone, on one parsed document (applying does not change it).
void BM_ApplyFullRanch(benchmark::State& state) {
    const std::string body = fullReply();
    RanchPool ranch(false);
    RanchInfoRequest request(kPlayer, RANCH_UPDATE_FULL, WHOSE_OWN_RANCH);
    request.setSections(0xFFFF);
    // Lives outside the loop because result points into it for every iteration.
    TiXmlDocument doc;
    TiXmlElement* result = resultOf(doc, body);
    if (!result) {
        state.SkipWithError("reply does not parse");
        return;
    }
    std::string session;
    // Held across the whole loop, so the time contains no locking per reply, unlike parseAndApply.
    CAutoLock lock(&CDataPool::s_critSec);
    // Creates the records outside the measurement, so the loop times updates only.
    request.didParseXml(result, ACT_RANCH_INFO, kPlayer, session);
    AllocMeter meter;
    for (auto _ : state) request.didParseXml(result, ACT_RANCH_INFO, kPlayer, session);
    meter.report(state);
}
BENCHMARK(BM_ApplyFullRanch)->Unit(benchmark::kMicrosecond);

// The same with the five message caches rewritten (each file synced to disk),
// as on the device; disk-bound, outside the target.
void BM_ParseApplyAndWriteCaches(benchmark::State& state) { parseAndApply(state, true); }
BENCHMARK(BM_ParseApplyAndWriteCaches)->Unit(benchmark::kMicrosecond);

} // namespace
