#include "FzClient/data/BaseTaskData.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/TextCodec.h"
#include "FzClient/http/CAddrMgr.h"
#include "FzClient/http/ConnectionMgr.h"
#include "FzClient/protocol/ServerConfig.h"
#include "FzClient/protocol/TaskSync.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CSettings.h"
#include "tests/protocol/support/GameFolders.h"
#include "tests/protocol/support/SyncDone.h"
#include "tests/support/ScriptedPeer.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using namespace GEngine;
using polltest::GameFolders;
using polltest::SyncDone;
using tillora::test::ScriptedPeer;

namespace {

std::string gbk(const std::string& utf8) {
    std::string out;
    EXPECT_TRUE(utf8ToGbk(utf8, out));
    return out;
}

std::string firstLine(const std::string& head) { return head.substr(0, head.find("\r\n")); }

const char* const kFirstPage =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Task><MCheck>7</MCheck><ACheck>3</ACheck>\n"
    "<Item Id=\"1\" Type=\"1\" Name=\"\xE5\x96\x82\xE9\xA3\x9F\" Target=\"feed 3\" Award=\"100\" Dscp=\"first\" Title=\"T1\"/>\n"
    "<Item Id=\"5\" Type=\"2\" Name=\"second list\" Target=\"t\" Award=\"a\" Dscp=\"d\" Title=\"t\"/>\n"
    "<Item Id=\"20001\" Type=\"1\" Name=\"activity\" Target=\"t\" Award=\"a\" Dscp=\"d\" Title=\"t\"/>\n"
    "<Item Id=\"2\" Type=\"1\" Name=\"main two\"/>\n"
    "</Task>\n";

class TaskSyncs : public ::testing::Test {
protected:
    void SetUp() override {
        settings.set(CSettings::serverUrlKey(1), peer.url("/index.php"));
        CSettings::setInstance(&settings);
        g_urlID = 1;
        g_gzip = 1;
    }
    void TearDown() override {
        ConnectionMgr::destroyInstance();
        CAddrMgr::destroyInstance();
        CSettings::setInstance(nullptr);
    }
    // One sync against the peer's next reply; returns the request head it sent.
    std::string sync(const std::string& reply, int status = 200) {
        peer.expect(ScriptedPeer::Script().readRequest().send(ScriptedPeer::reply(reply, "", status)).close());
        SyncDone done;
        auto* task = new TaskSync(true);
        task->setDelegate(done.make());
        task->startSync();
        EXPECT_TRUE(done.waitGone());
        EXPECT_EQ(done.finished(), 1);
        auto heads = peer.requests();
        return heads.empty() ? std::string() : heads.back();
    }
    BaseTaskData& tables() { return folders.pool().m_baseTaskData; }
    std::string file() const { return folders.save() + "/res/task.dat"; }

    GameFolders folders;
    CSettings settings;
    ScriptedPeer peer;
};

TEST_F(TaskSyncs, AFirstSyncWritesATableFileTheReaderTakes) {
    const std::string head = sync(kFirstPage);
    EXPECT_EQ(firstLine(head), "GET " + peer.url("/up.task.php?M=-1&A=-1&MC=1000&AC=1000") + " HTTP/1.1");
    EXPECT_NE(head.find("\r\nAccept-Encoding: gzip,deflate\r\n"), std::string::npos);
    for (const char* key : {"Session", "SKey", "UID", "Act", "Qv="}) EXPECT_EQ(head.find(key), std::string::npos) << key;

    BaseTaskData read;
    ASSERT_TRUE(read.readTaskBin(file()));
    EXPECT_EQ(read.MCheck, 7u);
    EXPECT_EQ(read.ACheck, 3u);
    ASSERT_EQ(read.valueVectorByType(TASK_TYPE_MAIN).size(), 2u);
    EXPECT_EQ(read.valueVectorByType(TASK_TYPE_MAIN)[0]->Id, 2u) << "sorted, larger id first";
    const tag_base_task* feed = read.valueBaseTaskById(1, TASK_TYPE_MAIN);
    ASSERT_NE(feed, nullptr);
    EXPECT_EQ(feed->Name, gbk("\xE5\x96\x82\xE9\xA3\x9F"));
    EXPECT_EQ(feed->Target, "feed 3");
    EXPECT_EQ(feed->Award, "100");
    EXPECT_EQ(feed->Dscp, "first");
    EXPECT_EQ(feed->Title, "T1");
    EXPECT_NE(read.valueBaseTaskById(5, TASK_TYPE_OTHER), nullptr);
    // An id above 20000 is an activity task whatever its type.
    ASSERT_NE(read.valueBaseTaskById(20001, TASK_TYPE_SPECIAL), nullptr);
    EXPECT_EQ(read.valueBaseTaskById(20001, TASK_TYPE_SPECIAL)->Type, 1u);
    EXPECT_EQ(read.getMaxId(TASK_TYPE_MAIN), 2);
    EXPECT_EQ(read.getMaxId(TASK_TYPE_OTHER), 5);
    EXPECT_EQ(read.getMaxId(TASK_TYPE_SPECIAL), 20001);
    // The pool holds the same tables.
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(tables().buildTaskBytes(), read.buildTaskBytes());
}

TEST_F(TaskSyncs, AnUnchangedCheckAddsAndUpdatesAChangedOneStartsOver) {
    sync(kFirstPage);
    // Same checks: entry 2 is updated, 3 added, nothing deleted.
    const std::string head = sync(
        "<Task><MCheck>7</MCheck><ACheck>3</ACheck>"
        "<Item Id=\"2\" Type=\"1\" Name=\"renamed\"/><Item Id=\"3\" Type=\"1\" Name=\"three\"/></Task>");
    EXPECT_EQ(firstLine(head), "GET " + peer.url("/up.task.php?M=5&A=20001&MC=7&AC=3") + " HTTP/1.1");
    {
        CAutoLock lock(&CDataPool::s_critSec);
        EXPECT_EQ(tables().valueVectorByType(TASK_TYPE_MAIN).size(), 3u);
        EXPECT_EQ(tables().valueBaseTaskById(2, TASK_TYPE_MAIN)->Name, "renamed");
        EXPECT_EQ(tables().valueBaseTaskById(1, TASK_TYPE_MAIN)->Target, "feed 3") << "kept";
    }
    // A new main check: the main table is rebuilt from the reply alone; the
    // activity and second tables stay.
    sync("<Task><MCheck>8</MCheck><ACheck>3</ACheck><Item Id=\"9\" Type=\"1\" Name=\"nine\"/></Task>");
    BaseTaskData read;
    ASSERT_TRUE(read.readTaskBin(file()));
    ASSERT_EQ(read.valueVectorByType(TASK_TYPE_MAIN).size(), 1u);
    EXPECT_EQ(read.valueVectorByType(TASK_TYPE_MAIN)[0]->Id, 9u);
    EXPECT_EQ(read.valueVectorByType(TASK_TYPE_SPECIAL).size(), 1u);
    EXPECT_EQ(read.valueVectorByType(TASK_TYPE_OTHER).size(), 1u);
    EXPECT_EQ(read.MCheck, 8u);
    // A new activity check drops the activity table.
    sync("<Task><ACheck>4</ACheck><Item Id=\"20005\" Type=\"3\" Name=\"x\"/></Task>");
    ASSERT_TRUE(read.readTaskBin(file()));
    ASSERT_EQ(read.valueVectorByType(TASK_TYPE_SPECIAL).size(), 1u);
    EXPECT_EQ(read.valueVectorByType(TASK_TYPE_SPECIAL)[0]->Id, 20005u);
    EXPECT_EQ(read.MCheck, 8u) << "a missing check keeps the one held";
    EXPECT_EQ(read.ACheck, 4u);
}

TEST_F(TaskSyncs, ADamagedOrEmptyReplyLeavesTheFileAsItWas) {
    sync(kFirstPage);
    const std::string before = tillora::test::readFile(file());
    ASSERT_FALSE(before.empty());
    struct Case {
        int status;
        std::string body;
    } cases[] = {
        {200, std::string(kFirstPage).substr(0, 200)},          // cut off
        {200, "<Task><MCheck>9</MCheck></Task>"},               // no items
        {200, "<Other><Item Id=\"40\" Type=\"1\"/></Other>"},    // not a task page
        {500, "<html><body>Internal Server Error</body></html>"},
        {200, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        sync(c.body, c.status);
        EXPECT_EQ(tillora::test::readFile(file()), before);
        CAutoLock lock(&CDataPool::s_critSec);
        EXPECT_EQ(tables().MCheck, 7u);
        EXPECT_EQ(tables().valueVectorByType(TASK_TYPE_MAIN).size(), 2u);
    }
}

TEST_F(TaskSyncs, ItemsWithoutIdOrWithBrokenTextsDoNotCorruptTheTables) {
    sync("<Task><MCheck>7</MCheck>"
         "<Item Type=\"1\" Name=\"no id\"/>"
         "<Item Id=\"4\" Type=\"1\" Name=\"bad \xFF\xFE text\" Target=\"fine\"/>"
         "<Item Id=\"20002\" Name=\"no type\"/></Task>");
    CAutoLock lock(&CDataPool::s_critSec);
    EXPECT_EQ(tables().getMaxId(TASK_TYPE_SPECIAL), 20002);
    EXPECT_EQ(tables().valueVectorByType(TASK_TYPE_SPECIAL).size(), 1u);
    const tag_base_task* four = tables().valueBaseTaskById(4, TASK_TYPE_MAIN);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->Target, "fine");
}

TEST_F(TaskSyncs, ANetworkFailureStillEnds) {
    settings.set(CSettings::serverUrlKey(1),
                 tillora::test::ServerProcess::loopbackUrl(tillora::test::ServerProcess::freePort(), "/index.php"));
    SyncDone done;
    auto* task = new TaskSync(false);
    task->setDelegate(done.make());
    task->startSync();
    ASSERT_TRUE(done.waitGone());
    EXPECT_EQ(done.finished(), 1);
    EXPECT_TRUE(tillora::test::readFile(file()).empty()) << "nothing written";
}

TEST_F(TaskSyncs, WithoutGzipNoEncodingIsAsked) {
    g_gzip = 0;
    const std::string head = sync(kFirstPage);
    EXPECT_EQ(head.find("Accept-Encoding"), std::string::npos);
}

TEST_F(TaskSyncs, AReplacedDelegateIsDeletedAndNeverTold) {
    SyncDone first;
    SyncDone second;
    {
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
    CSettings settings;
    settings.set(CSettings::serverUrlKey(0), "http://10.0.0.5:8080/game/index.php");
    settings.set(CSettings::serverUrlKey(2), "http://10.0.0.6/tillora/index.php");
    settings.set(CSettings::serverUrlKey(5), "http://game.example:81/index.php");
    CSettings::setInstance(&settings);
    EXPECT_EQ(TaskSync::taskPageUrl(0), "http://10.0.0.5:8080/up.task.php");
    EXPECT_EQ(TaskSync::taskPageUrl(2), "http://10.0.0.6/tillora/up.task.php");
    EXPECT_EQ(TaskSync::taskPageUrl(5), "http://game.example:81/up.task.php");
    EXPECT_EQ(TaskSync::taskPageUrl(1), "http://127.0.0.1/up.task.php") << "the loopback default";
    EXPECT_EQ(TaskSync::taskPageUrl(17), TaskSync::taskPageUrl(1)) << "an unknown index uses the fallback server";
    CSettings::setInstance(nullptr);
}

} // namespace
