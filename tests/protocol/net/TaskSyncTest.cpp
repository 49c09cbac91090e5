// Task-table sync against the local game server's task page: the query, the
// merge into the data pool's tables and the file written for the next start.
#include "FzClient/data/BaseTaskData.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/http/CHttpMethod.h"
#include "FzClient/http/ConnectionMgr.h"
#include "FzClient/protocol/ServerConfig.h"
#include "FzClient/protocol/TaskSync.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CSettings.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/SyncDone.h"
#include "tests/support/FixtureServer.h"
#include "tests/support/HttpClientReset.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TempDir.h"
#include "tools/devserver/lib/Reply.h"
#include "tools/devserver/lib/Scenario.h"
#include "tools/devserver/lib/TaskPage.h"
#include "tools/respack/lib/TaskTableWriter.h"
#include "tests/support/GbkText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

using namespace GEngine;
using tillora::test::gbk;
using devserver::RecordedRequest;
using devserver::Reply;
using polltest::SyncDone;
using tillora::test::DataPoolEnv;
using tillora::test::FixtureServer;

namespace {

// Headroom over the cap for what else the process holds while a reply comes in;
// ThreadSanitizer shadows every byte the process touches several times over.
#if defined(__SANITIZE_THREAD__)
constexpr long kSlackKb = 40 * 1024;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
// In kB, the unit /proc/self/status reports: 40 * 1024 is 40 MiB. The __has_feature test sits in
// its own #if because a compiler without that macro could not parse the call in the outer
// condition.
constexpr long kSlackKb = 40 * 1024;
#else
constexpr long kSlackKb = 24 * 1024;
#endif
#else
constexpr long kSlackKb = 24 * 1024;
#endif

// A task page that knows the shipped tasks (11 main, 12 second list, 20001
// activity, main check 1234) and one newer task of each table.
const char* const kScenario =
    "<Scenario><TaskPage MCheck=\"1234\" ACheck=\"1000\">"
    "<Item Id=\"11\" Type=\"1\" Name=\"shipped\"/>"
    "<Item Id=\"12\" Type=\"2\" Name=\"other\"/>"
    "<Item Id=\"13\" Type=\"1\" Name=\"\xE5\x96\x82\xE9\xA3\x9F\" Target=\"feed 3 &amp; clean\" Award=\"100\""
    " Dscp=\"first\" Title=\"T13\"/>"
    "<Item Id=\"20001\" Type=\"1\" Name=\"special\"/>"
    "<Item Id=\"20002\" Type=\"2\" Name=\"activity two\"/>"
    "</TaskPage></Scenario>";

// The members are destroyed in reverse order, so the server goes before the folders that hold
// res/task.dat.
class TaskSyncs : public ::testing::Test {
protected:
    // Both globals are set afresh for each test because some tests change them. A failed ASSERT
    // here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(server.ok());
        ASSERT_TRUE(scenario.parse(kScenario)) << scenario.error();
        devserver::installTaskPage(server.server(), scenario);
        g_urlID = 1;
        g_gzip = 1;
    }
    // Runs before the fixture's members are destroyed, so the HTTP client is shut down while the
    // server and the save folder still exist.
    void TearDown() override {
        EXPECT_TRUE(tillora::test::shutDownHttpClient());
        g_gzip = 1;
    }
    // One sync; waits until the sync object (and its delegate) are gone.
    void sync() {
        // Must outlive the delegate made from it, hence the wait before this function returns. A
        // failed ASSERT leaves only this helper; the calling test goes on.
        SyncDone done;
        // On the heap and not deleted here, as the object ends by itself once the sync is over.
        // The pointer is not touched after startSync(), when the object may already be gone.
        auto* task = new TaskSync(true);
        task->setDelegate(done.make());
        task->startSync();
        ASSERT_TRUE(done.waitGone());
        EXPECT_EQ(done.finished(), 1) << "the delegate hears of the end once";
    }
    // With no request recorded this gives an empty one, so the caller's comparison fails instead
    // of back() being read from an empty list.
    RecordedRequest lastRequest() {
        auto requests = server->requests();
        return requests.empty() ? RecordedRequest() : requests.back();
    }
    // The shipped tables: tasks 11 (main), 12 (second list) and 20001 (activity),
    // main check 1234, with their highest ids.
    void loadShipped() {
        // The tables are not filled directly: a file is built from these records and read back by
        // loadBaseData(), so a test starts as the client does after an earlier sync.
        std::vector<respack::TaskDatRecord> records(3);
        records[0].id = 11;
        records[0].type = 1;
        records[0].title = "shipped";
        records[1].id = 12;
        records[1].type = 2;
        // The id puts this task in the activity table although its type is 1, the type of a main
        // task.
        records[2].id = 20001;
        records[2].type = 1;
        respack::TaskDatHeader header;
        header.mcheck = 1234;
        // These ids decide the next query: M is one above neither list but the larger of both, 12
        // from 11 and 12, and A is 20001.
        header.maxMain = 11;
        header.maxOther = 12;
        header.maxSpecial = 20001;
        folders.dir().write("res/task.dat", respack::buildTaskDat(header, records));
        // The pool is shared with the thread that merges a reply, so it is read and loaded under
        // its lock.
        CAutoLock lock(&CDataPool::s_critSec);
        ASSERT_TRUE(CDataPool::getInsance()->loadBaseData());
        ASSERT_EQ(tables().MCheck, 1234u);
    }
    // A reference to the pool's own tables, not a copy: hold CDataPool::s_critSec for as long as
    // it is used.
    BaseTaskData& tables() { return CDataPool::getInsance()->m_baseTaskData; }
    std::string file() const { return folders.dir().file("res/task.dat"); }

    DataPoolEnv folders;
    FixtureServer server;
    devserver::Scenario scenario;
};

TEST_F(TaskSyncs, AFirstSyncAsksForEverythingAndWritesAFileTheReaderTakes) {
    // A first start: the save folder has no "res" yet.
    std::filesystem::remove_all(folders.dir().file("res"));
    CDataPool::getInsance();
    sync();
    const RecordedRequest request = lastRequest();
    EXPECT_EQ(request.path, "/up.task.php");
    // Empty tables send -1 for both highest ids and 1000 for both checks, which makes the page
    // list all its items.
    EXPECT_EQ(request.query, "M=-1&A=-1&MC=1000&AC=1000");
    EXPECT_EQ(request.header("accept-encoding"), "gzip,deflate");
    // The request carries no login and no act code, unlike the game's own requests such as the
    // state polls.
    for (const char* key : {"Session", "SKey", "UID", "Act", "Qv"}) EXPECT_FALSE(request.has(key)) << key;

    // A fresh object, so what is checked below can only come from the file.
    BaseTaskData read;
    ASSERT_TRUE(read.readTaskBin(file()));
    EXPECT_EQ(read.MCheck, 1234u);
    EXPECT_EQ(read.valueVectorByType(TASK_TYPE_MAIN).size(), 2u);
    EXPECT_EQ(read.valueVectorByType(TASK_TYPE_MAIN)[0]->Id, 13u) << "sorted, larger id first";
    const tag_base_task* feed = read.valueBaseTaskById(13, TASK_TYPE_MAIN);
    ASSERT_NE(feed, nullptr);
    // The page sends UTF-8 while the tables hold GBK, so the expected name is converted before
    // comparing.
    EXPECT_EQ(feed->Name, gbk("\xE5\x96\x82\xE9\xA3\x9F"));
    EXPECT_EQ(feed->Target, "feed 3 & clean");
    EXPECT_EQ(feed->Award, "100");
    EXPECT_EQ(feed->Dscp, "first");
    EXPECT_EQ(feed->Title, "T13");
    EXPECT_NE(read.valueBaseTaskById(12, TASK_TYPE_OTHER), nullptr);
    // Ids above 20000 are activity tasks whatever their type.
    EXPECT_NE(read.valueBaseTaskById(20001, TASK_TYPE_SPECIAL), nullptr);
    // An ASSERT, because the next line dereferences the result. The item keeps its type 2 even
    // though its id places it in the activity table.
    ASSERT_NE(read.valueBaseTaskById(20002, TASK_TYPE_SPECIAL), nullptr);
    EXPECT_EQ(read.valueBaseTaskById(20002, TASK_TYPE_SPECIAL)->Type, 2u);
    EXPECT_EQ(read.getMaxId(TASK_TYPE_MAIN), 13);
    EXPECT_EQ(read.getMaxId(TASK_TYPE_OTHER), 12);
    EXPECT_EQ(read.getMaxId(TASK_TYPE_SPECIAL), 20002);
    CAutoLock lock(&CDataPool::s_critSec);
    // Comparing the serialized bytes covers the tables in one step, including fields not checked
    // one by one above.
    EXPECT_EQ(tables().buildTaskBytes(), read.buildTaskBytes()) << "the pool holds what was written";
}

TEST_F(TaskSyncs, KnownTablesAskOnlyForNewerTasksAndKeepTheirOwn) {
    loadShipped();
    sync();
    // M is the larger of 11 and 12, the highest ids of the main and second lists. MC is the check
    // read from the file, so the page sees its main table is still current.
    EXPECT_EQ(lastRequest().query, "M=12&A=20001&MC=1234&AC=1000");
    {
        // The lock ends with this block. Held through the next sync(), it could block the thread
        // that merges the reply while this one waits for it.
        CAutoLock lock(&CDataPool::s_critSec);
        EXPECT_EQ(tables().valueVectorByType(TASK_TYPE_MAIN).size(), 2u);
        // The page gives item 11 a Name but no Title, so this Title can only come from the loaded
        // file.
        EXPECT_EQ(tables().valueBaseTaskById(11, TASK_TYPE_MAIN)->Title, "shipped") << "kept, not sent again";
        EXPECT_NE(tables().valueBaseTaskById(13, TASK_TYPE_MAIN), nullptr);
        EXPECT_EQ(tables().valueVectorByType(TASK_TYPE_SPECIAL).size(), 2u);
    }
    // Up to date: the page lists no item and nothing is written.
    const std::string before = tillora::test::readFile(file());
    sync();
    // The first sync raised both highest ids, 12 to 13 and 20001 to 20002, and the new query shows
    // that the merge updated them.
    EXPECT_EQ(lastRequest().query, "M=13&A=20002&MC=1234&AC=1000");
    EXPECT_EQ(tillora::test::readFile(file()), before);
}

TEST_F(TaskSyncs, ANewMainCheckRebuildsTheMainTableAlone) {
    loadShipped();
    server->setPathHandler("/up.task.php", [](const RecordedRequest&) {
        // 2000 differs from the stored 1234, so main task 11 is dropped and only 9 is left. The
        // activity check is unchanged, and tasks 12 and 20001 stay.
        return Reply::raw("<Task><MCheck>2000</MCheck><ACheck>1000</ACheck><Item Id=\"9\" Type=\"1\" Name=\"nine\"/></Task>");
    });
    sync();
    BaseTaskData read;
    ASSERT_TRUE(read.readTaskBin(file()));
    ASSERT_EQ(read.valueVectorByType(TASK_TYPE_MAIN).size(), 1u);
    EXPECT_EQ(read.valueVectorByType(TASK_TYPE_MAIN)[0]->Id, 9u);
    EXPECT_EQ(read.valueVectorByType(TASK_TYPE_OTHER).size(), 1u);
    EXPECT_EQ(read.valueVectorByType(TASK_TYPE_SPECIAL).size(), 1u);
    EXPECT_EQ(read.MCheck, 2000u);
    // A new activity check drops the activity table; a missing main check keeps 2000.
    server->setPathHandler("/up.task.php", [](const RecordedRequest&) {
        // 4 differs from 1000, so 20001 goes and 20005 takes its place. Its type 3 does not
        // matter, as the id alone makes it an activity task.
        return Reply::raw("<Task><ACheck>4</ACheck><Item Id=\"20005\" Type=\"3\" Name=\"x\"/></Task>");
    });
    sync();
    BaseTaskData again;  // readTaskBin adds to what a table holds
    ASSERT_TRUE(again.readTaskBin(file()));
    ASSERT_EQ(again.valueVectorByType(TASK_TYPE_SPECIAL).size(), 1u);
    EXPECT_EQ(again.valueVectorByType(TASK_TYPE_SPECIAL)[0]->Id, 20005u);
    EXPECT_EQ(again.valueVectorByType(TASK_TYPE_MAIN).size(), 1u);
    EXPECT_EQ(again.MCheck, 2000u);
    EXPECT_EQ(again.ACheck, 4u);
}

TEST_F(TaskSyncs, ADamagedReplyLeavesTheOldFileAndTheTables) {
    loadShipped();
    const std::string before = tillora::test::readFile(file());
    ASSERT_FALSE(before.empty());
    // In order: XML cut off inside an attribute, a new check without items, a wrong root element,
    // an HTTP error, an empty body and a connection dropped mid-body. The second matters most:
    // taking check 9 by itself would empty the main table with nothing to replace it.
    const Reply replies[] = {
        Reply::raw("<Task><MCheck>9</MCheck><Item Id=\"40\" Type=\"1\" Name=\"cut off"),
        Reply::raw("<Task><MCheck>9</MCheck></Task>"),
        Reply::raw("<Other><Item Id=\"40\" Type=\"1\"/></Other>"),
        Reply::raw("<html><body>Internal Server Error</body></html>", 500),
        Reply::raw(""),
        Reply::raw("<Task><Item Id=\"41\" Type=\"1\"/></Task>").dropMidBody(12),
    };
    for (const Reply& reply : replies) {
        SCOPED_TRACE(reply.body);
        // The handler keeps its own copy of the reply, since the server outlives this function's
        // array.
        server->setPathHandler("/up.task.php", [reply](const RecordedRequest&) { return reply; });
        sync();
        EXPECT_EQ(tillora::test::readFile(file()), before);
        CAutoLock lock(&CDataPool::s_critSec);
        EXPECT_EQ(tables().MCheck, 1234u);
        // Task 11 alone. As no reply changes anything, each round starts from the same tables and
        // can be compared with the same file.
        EXPECT_EQ(tables().valueVectorByType(TASK_TYPE_MAIN).size(), 1u);
        EXPECT_EQ(tables().valueBaseTaskById(40, TASK_TYPE_MAIN), nullptr);
    }
}

TEST_F(TaskSyncs, ItemsWithoutIdOrWithBrokenTextsDoNotCorruptTheTables) {
    loadShipped();
    server->setPathHandler("/up.task.php", [](const RecordedRequest&) {
        // Task 4 is below the highest known id and the check is unchanged, yet it is still merged:
        // the client does not filter items by id. The bytes FF and FE cannot occur in UTF-8.
        return Reply::raw("<Task><MCheck>1234</MCheck>"
                          "<Item Type=\"1\" Name=\"no id\"/>"
                          "<Item Id=\"4\" Type=\"1\" Name=\"bad \xFF\xFE text\" Target=\"fine\"/>"
                          "<Item Id=\"20002\" Name=\"no type\"/></Task>");
    });
    sync();
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(tables().getMaxId(TASK_TYPE_SPECIAL), 20002) << "an item without id took over the highest id";
    // 20001 from the file and 20002 from the page, which is placed by its id without needing a
    // type.
    EXPECT_EQ(tables().valueVectorByType(TASK_TYPE_SPECIAL).size(), 2u);
    const tag_base_task* four = tables().valueBaseTaskById(4, TASK_TYPE_MAIN);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->Target, "fine");
    EXPECT_EQ(four->Name, "") << "a text that is not UTF-8 is not taken";
}

namespace {

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:"); -1 when missing.
long statusKb(const char* field) {
    // The field must include its colon and start the line. atol skips the blanks and stops at the
    // unit: "VmHWM:   51200 kB" gives 51200.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

} // namespace

// A task page of about a megabyte that inflates to 1 GiB of zeros: the reply cap
// every request has ends it at once, nothing is asked again, the tables stay,
// and the process's peak resident memory grows by little more than the cap.
TEST_F(TaskSyncs, AGzipBombStaysUnderTheReplyCapInMemory) {
    loadShipped();
    const std::string before = tillora::test::readFile(file());
    // Deflate shrinks a run of zeros about a thousandfold, so 1 << 30 bytes become roughly 1 MiB
    // on the wire.
    Reply bomb = Reply::raw(devserver::gzipFill("<Task><Item Id=\"40\" Type=\"1\" Name=\"", '\0', 1ull << 30));
    bomb.header("Content-Encoding", "gzip").identity();
    ASSERT_LT(bomb.body.size(), 2u << 20);
    // The handler's copy is made before memory is measured, so it counts in the starting value and
    // not in the growth.
    server->setPathHandler("/up.task.php", [bomb](const RecordedRequest&) { return bomb; });
    const size_t asked = server->requests().size();

    // From here the peak is counted afresh.
    {
        // On Linux, writing 5 here resets VmHWM to the current resident size. Without it, an
        // earlier, higher peak would hide what this sync adds.
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
        // The stream is buffered, so a refused write may only show once it is closed; the check
        // has to come after.
        clear.close();
        ASSERT_TRUE(clear) << "the peak resident memory cannot be reset";
    }
    const long residentKb = statusKb("VmRSS:");
    sync();
    const long peakKb = statusKb("VmHWM:");
    // statusKb() returns -1 for a missing field, which would make the difference below
    // meaningless.
    ASSERT_GT(residentKb, 0);
    ASSERT_GT(peakKb, 0);
    // The reply buffer reaches the cap (its growth by doubling holds the last
    // two sizes at once); the rest is the server's copies of the page and the
    // sanitizers' own bookkeeping of that memory.
    const long capKb = static_cast<long>(CHttpMethod::kDefaultMaxBodyBytes / 1024);
    EXPECT_LT(peakKb - residentKb, 2 * capKb + kSlackKb) << "grew by " << (peakKb - residentKb) << " kB";
    EXPECT_EQ(server->requests().size(), asked + 1) << "a reply too large was asked for again";
    EXPECT_EQ(tillora::test::readFile(file()), before);
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(tables().valueBaseTaskById(40, TASK_TYPE_MAIN), nullptr);
    EXPECT_EQ(tables().MCheck, 1234u);
}

TEST_F(TaskSyncs, ANetworkFailureStillEnds) {
    loadShipped();
    const std::string before = tillora::test::readFile(file());
    // Nobody listens on this port, so the connection is refused. The main check is inside sync():
    // the delegate must hear of the end once and be released even when no reply arrives.
    server.settings().set(CSettings::serverUrlKey(1),
                          tillora::test::ServerProcess::loopbackUrl(tillora::test::ServerProcess::freePort(), "/index.php"));
    sync();
    EXPECT_EQ(tillora::test::readFile(file()), before);
}

TEST_F(TaskSyncs, WithoutGzipNoEncodingIsAsked) {
    // Read when the request is built, so it is set before sync(); TearDown puts it back to 1.
    g_gzip = 0;
    sync();
    EXPECT_EQ(lastRequest().header("accept-encoding"), "");
}

TEST_F(TaskSyncs, TheSecondDevelopmentServerHasItsOwnPath) {
    g_urlID = 2;
    sync();
    EXPECT_EQ(lastRequest().path, "/tillora/up.task.php");
    // Put back for tests outside this fixture, which do not run its SetUp.
    g_urlID = 1;
}

TEST(TaskSyncDelegate, AReplacedDelegateIsDeletedAndNeverTold) {
    SyncDone first;
    SyncDone second;
    {
        // On the stack and never started, so only setDelegate() and the destructor act on the
        // delegates: the first goes when it is replaced, the second when this block ends.
        TaskSync task;
        task.setDelegate(first.make());
        task.setDelegate(second.make());
        EXPECT_EQ(first.gone(), 1);
        EXPECT_EQ(second.gone(), 0);
    }
    EXPECT_EQ(second.gone(), 1);
    EXPECT_EQ(first.finished() + second.finished(), 0);
}

TEST(TaskPage, OnTheHostOfEachGameServer) {
    // A local object installed as the global settings, so the previous pointer must be back before
    // it is destroyed. The checks between are EXPECTs for that reason: a failed ASSERT would
    // return early and leave a dangling pointer.
    CSettings settings;
    settings.set(CSettings::serverUrlKey(0), "http://10.0.0.5:8080/game/index.php");
    settings.set(CSettings::serverUrlKey(2), "http://10.0.0.6/tillora/index.php");
    settings.set(CSettings::serverUrlKey(5), "http://game.example:81/index.php");
    const CSettings* previous = CSettings::instance();
    CSettings::setInstance(&settings);
    // Host and port come from the configured address, but its directory does not: /game/ is
    // dropped here.
    EXPECT_EQ(TaskSync::taskPageUrl(0), "http://10.0.0.5:8080/up.task.php");
    EXPECT_EQ(TaskSync::taskPageUrl(2), "http://10.0.0.6/tillora/up.task.php");
    EXPECT_EQ(TaskSync::taskPageUrl(5), "http://game.example:81/up.task.php");
    EXPECT_EQ(TaskSync::taskPageUrl(1), "http://127.0.0.1/up.task.php") << "the loopback default";
    EXPECT_EQ(TaskSync::taskPageUrl(17), TaskSync::taskPageUrl(1)) << "an unknown index uses the fallback server";
    CSettings::setInstance(previous);
}

} // namespace
