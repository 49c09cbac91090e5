#include "FzClient/data/CDataPool.h"
#include "FzClient/http/CAddrMgr.h"
#include "FzClient/http/ConnectionMgr.h"
#include "FzClient/http/HttpDownload.h"
#include "FzClient/update/ResConfig.h"
#include "FzClient/update/ResUpdate.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CByteWriter.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/HttpClientReset.h"
#include "tests/support/HttpCodec.h"
#include "tests/support/NginxServer.h"
#include "tests/support/ScriptedPeer.h"
#include "tests/support/TestLanguage.h"
#include "tests/support/UpdateRecorder.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/ResourceFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace GEngine;
using httptest::noise;
using httptest::rangeOf;
using httptest::Recorder;
using tillora::test::NginxServer;
using tillora::test::readFile;
using tillora::test::ScriptedPeer;
using tillora::test::DataPoolEnv;
using tillora::test::TestLanguage;
using updatetest::RecordingUpdate;
using updatetest::steps;
using Events = std::vector<std::string>;

namespace {

bool exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

tag_res_data entryFor(const std::string& path, const std::string& bytes, const std::string& url) {
    tag_res_data e;
    e.strMd5 = ResConfig::bytesDigest(bytes);
    e.strPath = path;
    e.strUrl = url;
    e.uSize = static_cast<uint32_t>(bytes.size());
    return e;
}

std::string listBytes(const std::string& base, const std::vector<tag_res_data>& entries) {
    std::string out;
    EXPECT_TRUE(ResConfig::build(base, entries, out));
    return out;
}

// A 200 head for the whole body but only its first n bytes.
std::string cutShort(const std::string& body, size_t n) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body.substr(0, n);
}

class ResUpdateNet : public ::testing::Test {
protected:
    ResUpdateNet() : lang({{52306, ""}, {52307, ""}, {52400, ""}, {52401, ""}, {53373, ""}}) {}

    void TearDown() override {
        ResUpdate::stopUpdate();
        EXPECT_TRUE(tillora::test::shutDownHttpClient());
    }

    ResUpdate* updater(std::function<void(const std::string&)> onEvent = {}) {
        ResUpdate* u = ResUpdate::getInstance();
        u->setDelegate(new RecordingUpdate(rec, std::move(onEvent)));
        return u;
    }

    void writeList(const std::string& base, const std::vector<tag_res_data>& entries) {
        put(ResConfig::kListPath, listBytes(base, entries));
    }

    bool waitFor(const std::string& prefix) { return rec.waitEvent(prefix); }

    // Nothing of a fetch is left beside the file.
    void expectNoLeftovers(const std::string& relative) {
        EXPECT_FALSE(exists(at(relative) + ResUpdate::kPartSuffix)) << relative;
        EXPECT_FALSE(exists(HttpDownload::sideFilePath(at(relative) + ResUpdate::kPartSuffix))) << relative;
    }

    // path() + relative ("/res/...").
    std::string at(const std::string& relative) const { return app.path() + relative; }
    void put(const std::string& relative, const std::string& bytes) { app.dir().write(relative.substr(1), bytes); }

    DataPoolEnv app{false};
    TestLanguage lang;
    Recorder rec;
};

} // namespace

// A new list with four entries: one already right, one changed, one that arrives
// damaged, and one whose path leaves the run path.
TEST_F(ResUpdateNet, ListThenChangedDamagedAndHostileFiles) {
    NginxServer nginx;
    ASSERT_TRUE(nginx.started()) << nginx.log();
    const std::string same = noise(5000, 1), oldChanged = noise(3000, 2), changed = noise(9000, 3);
    const std::string damaged = noise(7000, 4), escape = noise(100, 5);
    std::string inTransit = damaged;
    inTransit[0] ^= 0x55; // a byte the digest samples
    const std::string escapeName = "escape-" + std::to_string(getpid()) + ".bin";

    put("/res/same.bin", same);
    put("/res/changed.bin", oldChanged);
    writeList("http://127.0.0.1:1/old/", {entryFor("/res/same.bin", same, "same.bin")});
    nginx.put("files/same.bin", same);
    nginx.put("files/changed.bin", changed);
    nginx.put("files/damaged.bin", inTransit);
    nginx.put("files/escape.bin", escape);
    const std::string newList =
        listBytes(nginx.url("/files/"), {entryFor("/res/same.bin", same, "same.bin"),
                                         entryFor("/res/changed.bin", changed, "changed.bin"),
                                         entryFor("/res/sub/damaged.bin", damaged, "damaged.bin"),
                                         entryFor("/../" + escapeName, escape, "escape.bin")});
    nginx.put("cfg/config.dat", newList);

    ResUpdate* u = updater();
    u->setServerCode(1211, ResUpdate::kSourceRequired);
    u->setConfigUrl(nginx.url("/cfg/config.dat").c_str());
    u->setUpdateStep(UPDATE_STEP_CONFIG);
    u->startUpdateCfg();
    ASSERT_TRUE(waitFor("failed damaged.bin"));
    EXPECT_EQ(steps(rec), (Events{"config", "start changed.bin 9000", "finish changed.bin", "start damaged.bin 7000",
                                  "downing damaged.bin 0 7000 7000", "failed damaged.bin [53373]"}));
    // The new list is in place, the changed file is the new one, the damaged one
    // was not installed and nothing of it is left.
    EXPECT_TRUE(readFile(at("/res/config.dat")) == newList);
    EXPECT_TRUE(readFile(at("/res/changed.bin")) == changed);
    EXPECT_TRUE(readFile(at("/res/same.bin")) == same);
    EXPECT_FALSE(exists(at("/res/sub/damaged.bin")));
    expectNoLeftovers("/res/sub/damaged.bin");
    expectNoLeftovers("/res/changed.bin");
    expectNoLeftovers("/res/config.dat");
    EXPECT_EQ(u->getVecBadRes().size(), 3u);
    EXPECT_EQ(u->getErrorState(), 3);

    // The server mends the file; a retry fetches it again, then refuses the
    // hostile path without asking the server for it.
    nginx.put("files/damaged.bin", damaged);
    size_t mark = rec.events().size();
    u->retry();
    ASSERT_TRUE(waitFor("failed " + escapeName));
    EXPECT_EQ(steps(rec, mark), (Events{"start damaged.bin 7000", "finish damaged.bin", "start " + escapeName + " 100",
                                        "downing " + escapeName + " 0 0 0", "failed " + escapeName + " [52401]"}));
    EXPECT_TRUE(readFile(at("/res/sub/damaged.bin")) == damaged);
    EXPECT_FALSE(exists(at("/../" + escapeName)));
    EXPECT_FALSE(exists(at("/../" + escapeName) + ResUpdate::kPartSuffix));

    // Retrying the refused file refuses it again.
    mark = rec.events().size();
    u->retry();
    EXPECT_EQ(steps(rec, mark), (Events{"start " + escapeName + " 100", "downing " + escapeName + " 0 0 0",
                                        "failed " + escapeName + " [52401]"}));
    const std::string served = nginx.accessLog();
    EXPECT_EQ(served.find("escape.bin"), std::string::npos) << served;
    EXPECT_EQ(served.find("same.bin"), std::string::npos) << served;
    EXPECT_NE(served.find("/files/changed.bin HTTP/1.1\" 206"), std::string::npos) << served;
}

TEST_F(ResUpdateNet, AListWhoseFilesAreAllRightFinishesWithoutFileEvents) {
    NginxServer nginx;
    ASSERT_TRUE(nginx.started()) << nginx.log();
    const std::string a = noise(2560, 6), b = noise(2561, 7);
    put("/res/a.bin", a);
    put("/res/b.bin", b);
    nginx.put("config.dat", listBytes(nginx.url("/"), {entryFor("/res/a.bin", a, "a"), entryFor("/res/b.bin", b, "b")}));
    ResUpdate* u = updater();
    u->setConfigUrl(nginx.url("/config.dat").c_str());
    u->startUpdateCfg();
    ASSERT_TRUE(waitFor("done"));
    EXPECT_EQ(steps(rec), (Events{"config", "done"}));
    EXPECT_TRUE(u->getVecBadRes().empty());
}

// Without a new list: the files that are missing or wrong are fetched one after
// the other from the list held, the priority base URL in place of the list's.
TEST_F(ResUpdateNet, BadFilesOfTheListHeldAreFetchedInOrder) {
    NginxServer nginx;
    ASSERT_TRUE(nginx.started()) << nginx.log();
    const std::string a = noise(4000, 8), b = noise(100, 9), c = noise(30000, 10);
    put("/res/b.bin", b);                           // right
    put("/res/c.bin", c.substr(0, 29999) + "x");    // same size, last sample differs
    writeList("http://127.0.0.1:1/unused/", {entryFor("/res/a.bin", a, "a.bin"), entryFor("/res/b.bin", b, "b.bin"),
                                             entryFor("/res/c.bin", c, "c.bin")});
    nginx.put("p/a.bin", a);
    nginx.put("p/c.bin", c);
    ResUpdate* u = updater();
    u->setHightPriorityResUrl(nginx.url("/p/").c_str());
    u->setHightPriorityResUrl(nullptr); // null changes nothing
    u->verifyRes();
    ASSERT_EQ(u->getVecBadRes().size(), 2u);
    EXPECT_EQ(u->getVecBadRes()[0].strFileName, "a.bin");
    EXPECT_EQ(u->getVecBadRes()[1].strFileName, "c.bin");
    u->startDownloadNextRes();
    ASSERT_TRUE(waitFor("done"));
    EXPECT_EQ(steps(rec), (Events{"start a.bin 4000", "finish a.bin", "start c.bin 30000", "finish c.bin", "all", "done"}));
    EXPECT_TRUE(readFile(at("/res/a.bin")) == a);
    EXPECT_TRUE(readFile(at("/res/c.bin")) == c);
    expectNoLeftovers("/res/a.bin");
    expectNoLeftovers("/res/c.bin");
    // Progress reports the pieces as they arrive, adding up to the whole file.
    int sum = 0;
    std::string last;
    for (const auto& e : rec.events()) {
        if (e.compare(0, 14, "downing c.bin ") != 0) continue;
        sum += std::stoi(e.substr(14));
        last = e;
    }
    EXPECT_EQ(sum, 30000);
    EXPECT_EQ(last.substr(last.find(' ', 14)), " 30000 30000");

    // Asked for a next file when none is left, it says so instead of reading past the list.
    const size_t mark = rec.events().size();
    const std::string served = nginx.accessLog();
    u->startDownloadNextRes();
    EXPECT_EQ(steps(rec, mark), (Events{"all", "done"}));
    EXPECT_EQ(nginx.accessLog(), served);
}

// A connection dropped half-way is followed by one that asks for the rest.
TEST_F(ResUpdateNet, ADroppedConnectionContinuesWhereItStopped) {
    const std::string body = noise(20000, 11);
    ScriptedPeer peer;
    peer.expect(ScriptedPeer::Script().readRequest().send(cutShort(body, 8192)).close());
    peer.expect(ScriptedPeer::Script().readRequest().send(httptest::partialReply(body.substr(8192), 8192, body.size())));
    writeList(peer.url("/"), {entryFor("/res/big.bin", body, "big.bin")});
    ResUpdate* u = updater();
    u->setConfigUrl(peer.url("/unused").c_str()); // a list URL: files are fetched afresh with a range
    u->verifyRes();
    u->startDownloadNextRes();
    ASSERT_TRUE(waitFor("done"));
    EXPECT_EQ(steps(rec), (Events{"start big.bin 20000", "finish big.bin", "all", "done"}));
    EXPECT_TRUE(readFile(at("/res/big.bin")) == body);
    const auto heads = peer.requests();
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(rangeOf(heads[0]), "bytes=0-");
    EXPECT_EQ(rangeOf(heads[1]), "bytes=8192-");
    expectNoLeftovers("/res/big.bin");
}

// A file that fails for good and is retried: with a list URL it starts again
// from byte 0; without one it resumes from what its side file kept.
TEST_F(ResUpdateNet, RetryAfterAFailedFileStartsAfreshOrResumes) {
    const std::string body = noise(16000, 12);
    for (bool withListUrl : {true, false}) {
        SCOPED_TRACE(withListUrl ? "list URL set" : "no list URL");
        Recorder r;
        ScriptedPeer peer;
        // Three attempts (two reconnects), each cut short, then the retry.
        peer.expect(ScriptedPeer::Script().readRequest().send(cutShort(body, 4096)).close());
        peer.expect(ScriptedPeer::Script().readRequest().close());
        peer.expect(ScriptedPeer::Script().readRequest().close());
        const size_t from = withListUrl ? 0 : 4096;
        peer.expect(ScriptedPeer::Script().readRequest().send(httptest::partialReply(body.substr(from), from, body.size())));
        writeList(peer.url("/"), {entryFor("/res/r.bin", body, "r.bin")});
        ResUpdate* u = ResUpdate::getInstance();
        u->setDelegate(new RecordingUpdate(r));
        if (withListUrl) u->setConfigUrl(peer.url("/list").c_str());
        u->verifyRes();
        u->startDownloadNextRes();
        ASSERT_TRUE(r.waitEvent("failed r.bin"));
        const Events failed = steps(r);
        ASSERT_EQ(failed.size(), 3u);
        EXPECT_EQ(failed[1], "downing r.bin 0 4096 16000");
        EXPECT_EQ(failed[2].substr(0, 18), "failed r.bin [5230");
        EXPECT_EQ(HttpDownload::readSideFile(at("/res/r.bin") + ResUpdate::kPartSuffix), 4096);
        EXPECT_FALSE(exists(at("/res/r.bin")));

        u->retry();
        ASSERT_TRUE(r.waitEvent("done"));
        EXPECT_TRUE(readFile(at("/res/r.bin")) == body);
        const auto heads = peer.requests();
        ASSERT_EQ(heads.size(), 4u);
        EXPECT_EQ(rangeOf(heads[1]), "bytes=4096-");
        EXPECT_EQ(rangeOf(heads[3]), withListUrl ? "bytes=0-" : "bytes=4096-");
        expectNoLeftovers("/res/r.bin");
        ResUpdate::stopUpdate();
        ASSERT_TRUE(r.waitGone());
        ::unlink(at("/res/r.bin").c_str());
    }
}

TEST_F(ResUpdateNet, AListThatFailsOrDoesNotReadKeepsTheListHeld) {
    const std::string held = listBytes("http://127.0.0.1:1/", {});
    put(ResConfig::kListPath, held);
    const std::string file = noise(600, 13);
    ScriptedPeer peer;
    peer.expect(ScriptedPeer::Script().readRequest().send(ScriptedPeer::reply("gone", "", 404)).close());
    peer.expect(ScriptedPeer::Script().readRequest().send(ScriptedPeer::reply("not a resource list")).close());
    const std::string fresh = listBytes(peer.url("/"), {entryFor("/res/f.bin", file, "f.bin")});
    peer.expect(ScriptedPeer::Script().readRequest().send(ScriptedPeer::reply(fresh)).close());
    peer.expect(ScriptedPeer::Script().readRequest().send(ScriptedPeer::reply(file)));

    ResUpdate* u = updater();
    u->startUpdateCfg(); // no list URL yet: nothing
    EXPECT_TRUE(rec.events().empty());
    u->setConfigUrl(nullptr);
    u->startUpdateCfg();
    EXPECT_TRUE(rec.events().empty());

    u->setConfigUrl(peer.url("/config.dat").c_str());
    u->startUpdateCfg();
    ASSERT_TRUE(waitFor("config failed"));
    EXPECT_EQ(steps(rec), (Events{"config failed [52400]"}));
    EXPECT_EQ(u->getErrorState(), 1);
    EXPECT_TRUE(readFile(at("/res/config.dat")) == held);

    size_t mark = rec.events().size();
    u->retry();
    ASSERT_TRUE(rec.waitEvent("config failed [53373]"));
    EXPECT_EQ(steps(rec, mark), (Events{"config failed [53373]"}));
    EXPECT_TRUE(readFile(at("/res/config.dat")) == held);
    expectNoLeftovers("/res/config.dat");

    mark = rec.events().size();
    u->retry();
    ASSERT_TRUE(waitFor("done"));
    EXPECT_EQ(steps(rec, mark), (Events{"config", "start f.bin 600", "finish f.bin", "all", "done"}));
    EXPECT_TRUE(readFile(at("/res/config.dat")) == fresh);
    EXPECT_TRUE(readFile(at("/res/f.bin")) == file);
}

// Stopped by the screen while a file is coming: no event after the stop, the
// delegate is gone when stopUpdate returns, and the old file stays.
TEST_F(ResUpdateNet, StopInTheMiddleOfAFile) {
    const std::string body = noise(50000, 14);
    ScriptedPeer peer;
    peer.expect(ScriptedPeer::Script().readRequest().send(cutShort(body, 10000)).silence());
    put("/res/s.bin", "old");
    writeList(peer.url("/"), {entryFor("/res/s.bin", body, "s.bin")});
    ResUpdate* u = updater();
    u->verifyRes();
    u->startDownloadNextRes();
    ASSERT_TRUE(waitFor("downing s.bin"));
    ResUpdate::stopUpdate();
    EXPECT_TRUE(rec.waitGone(1, std::chrono::milliseconds(0)));
    EXPECT_FALSE(ResUpdate::hasInstance());
    const size_t seen = rec.events().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(rec.events().size(), seen);
    for (const auto& e : rec.events()) EXPECT_TRUE(e.compare(0, 8, "downing ") == 0 || e == "start s.bin 50000") << e;
    EXPECT_EQ(readFile(at("/res/s.bin")), "old");
    // The next update starts clean.
    EXPECT_EQ(ResUpdate::getInstance()->getVecBadRes().size(), 0u);
}

// Stopped by the delegate from inside a download callback, on the HTTP worker:
// the workers are not joined there, nothing more is reported, and the delegate
// goes once the callback has returned.
TEST_F(ResUpdateNet, StopFromInsideADownloadCallback) {
    NginxServer nginx;
    ASSERT_TRUE(nginx.started()) << nginx.log();
    const std::string a = noise(3000, 15), b = noise(3000, 16);
    nginx.put("a.bin", a);
    nginx.put("b.bin", b);
    writeList(nginx.url("/"), {entryFor("/res/a.bin", a, "a.bin"), entryFor("/res/b.bin", b, "b.bin")});
    std::atomic<bool> stoppedOnWorker{false};
    const std::thread::id main = std::this_thread::get_id();
    ResUpdate* u = updater([&](const std::string& e) {
        if (e != "finish a.bin") return;
        stoppedOnWorker = std::this_thread::get_id() != main;
        ResUpdate::stopUpdate();
    });
    u->verifyRes();
    u->startDownloadNextRes();
    ASSERT_TRUE(rec.waitGone());
    EXPECT_TRUE(stoppedOnWorker);
    EXPECT_EQ(steps(rec), (Events{"start a.bin 3000", "finish a.bin"}));
    EXPECT_TRUE(readFile(at("/res/a.bin")) == a);
    EXPECT_FALSE(exists(at("/res/b.bin")));
    EXPECT_FALSE(ResUpdate::hasInstance());
}

// The whole update against the local game server: the list and its files over
// real HTTP with ranges, a connection dropped half-way, a file damaged on the
// server and one whose path leaves the run path.
TEST_F(ResUpdateNet, UpdateFromTheLocalGameServer) {
    devserver::DevServer server;
    ASSERT_TRUE(server.start());
    devserver::ResourceFiles files;
    files.serve(server, "/update/");
    const std::string a = noise(40000, 21), b = noise(3000, 22), hostile = noise(10, 23);
    std::string bOnServer = b;
    bOnServer[2999] ^= 1;
    const std::string escapeName = "devserver-escape-" + std::to_string(getpid());
    const std::string list = devserver::ResourceFiles::buildList(
        server.url("/update/files/"), {{"/res/a.bin", "a.bin", a}, {"/res/b.bin", "b.bin", b}, {"/../" + escapeName, "h", hostile}});
    ASSERT_FALSE(list.empty());
    files.put("/update/config.dat", list);
    files.put("/update/files/a.bin", a);
    files.put("/update/files/b.bin", bOnServer);
    files.put("/update/files/h", hostile);
    files.dropNextAfter("/update/files/a.bin", 10000);

    ResUpdate* u = updater();
    u->setConfigUrl(server.url("/update/config.dat").c_str());
    u->setUpdateStep(UPDATE_STEP_CONFIG);
    u->startUpdateCfg();
    ASSERT_TRUE(waitFor("failed b.bin"));
    EXPECT_EQ(steps(rec), (Events{"config", "start a.bin 40000", "finish a.bin", "start b.bin 3000",
                                  "downing b.bin 0 3000 3000", "failed b.bin [53373]"}));
    EXPECT_TRUE(readFile(at("/res/a.bin")) == a);
    EXPECT_FALSE(exists(at("/res/b.bin")));
    // a.bin came in two requests, the second from where the first was cut.
    std::vector<std::string> ranges;
    for (const auto& r : server.requests())
        if (r.path == "/update/files/a.bin") ranges.push_back(r.header("range"));
    EXPECT_EQ(ranges, (std::vector<std::string>{"bytes=0-", "bytes=10000-"}));

    files.put("/update/files/b.bin", b);
    size_t mark = rec.events().size();
    u->retry();
    ASSERT_TRUE(waitFor("failed " + escapeName));
    EXPECT_EQ(steps(rec, mark), (Events{"start b.bin 3000", "finish b.bin", "start " + escapeName + " 10",
                                        "downing " + escapeName + " 0 0 0", "failed " + escapeName + " [52401]"}));
    EXPECT_TRUE(readFile(at("/res/b.bin")) == b);
    EXPECT_FALSE(exists(at("/../" + escapeName)));
    for (const auto& r : server.requests()) EXPECT_NE(r.path, "/update/files/h");
}

// With the data pool's proxy set, files are asked of the proxy, by their whole URL.
TEST_F(ResUpdateNet, DownloadsGoThroughTheDataPoolsProxy) {
    const std::string body = noise(1200, 24);
    ScriptedPeer proxy;
    proxy.expect(ScriptedPeer::Script().readRequest().send(ScriptedPeer::reply(body)));
    writeList("http://resources.invalid:8123/base/", {entryFor("/res/p.bin", body, "p.bin")});
    {
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool::getInsance()->setProxy("127.0.0.1", proxy.port());
    }
    ResUpdate* u = updater();
    u->verifyRes();
    u->startDownloadNextRes();
    ASSERT_TRUE(waitFor("done"));
    CDataPool::destroy();
    EXPECT_TRUE(readFile(at("/res/p.bin")) == body);
    const auto heads = proxy.requests();
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(heads[0].substr(0, heads[0].find("\r\n")), "GET http://resources.invalid:8123/base/p.bin HTTP/1.1");
}

namespace {

// The list bytes with the digest field of each entry replaced by its field (33
// raw bytes each); the list's own digests are unique, so each is found by its text.
std::string withDigestFields(std::string list, const std::vector<tag_res_data>& entries,
                             const std::vector<std::string>& fields) {
    for (size_t i = 0; i < entries.size(); ++i) {
        const size_t at = list.find(entries[i].strMd5 + std::string(1, '\0'));
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) list.replace(at, ResConfig::kMd5Field, fields[i]);
    }
    return list;
}

std::string upperHex(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

struct DigestCase {
    const char* name;
    std::function<std::string(const std::string& digest)> field;  // the 33 bytes, from the file's digest
    bool bad;
};

const std::vector<DigestCase>& digestCases() {
    static const std::string nul(1, '\0');
    static const std::vector<DigestCase> cases = {
        {"the right digest", [](const std::string& d) { return d + nul; }, false},
        {"another digest", [](const std::string&) { return ResConfig::bytesDigest("other") + nul; }, true},
        {"a digit more, no NUL", [](const std::string& d) { return d + "0"; }, true},
        {"upper-case digits", [](const std::string& d) { return upperHex(d) + nul; }, true},
        {"31 digits, the NUL, a stray byte", [](const std::string& d) { return d.substr(0, 31) + nul + "x"; }, true},
        {"empty", [](const std::string&) { return std::string(33, '\0'); }, true},
        {"the right digest again", [](const std::string& d) { return d + nul; }, false},
    };
    return cases;
}

} // namespace

// Every file on disk has its listed size and content; what its digest field
// holds decides: a field that holds no digest makes the file bad as a wrong
// digest does, and the entries around it are checked as usual.
TEST_F(ResUpdateNet, AFieldThatHoldsNoDigestMakesItsFileBad) {
    std::vector<tag_res_data> entries;
    std::vector<std::string> fields;
    std::vector<std::string> expectBad, expectTexts;
    for (size_t i = 0; i < digestCases().size(); ++i) {
        const DigestCase& c = digestCases()[i];
        const std::string bytes = noise(100 + i, static_cast<unsigned>(40 + i));
        const std::string path = "/res/d" + std::to_string(i) + ".bin";
        put(path, bytes);
        entries.push_back(entryFor(path, bytes, "d" + std::to_string(i)));
        fields.push_back(c.field(entries.back().strMd5));
        ASSERT_EQ(fields.back().size(), ResConfig::kMd5Field) << c.name;
        if (c.bad) {
            expectBad.push_back("d" + std::to_string(i) + ".bin");
            expectTexts.push_back(fields.back().substr(0, fields.back().find('\0')));
        }
    }
    put(ResConfig::kListPath, withDigestFields(listBytes("http://127.0.0.1:1/", entries), entries, fields));
    ResUpdate* u = updater();
    u->verifyRes();
    ASSERT_EQ(u->getConfig().entries().size(), entries.size()) << "the list did not hold past a field";
    std::vector<std::string> bad, texts;
    for (const ResDetail& d : u->getVecBadRes()) {
        bad.push_back(d.strFileName);
        texts.push_back(d.strMd5);
    }
    EXPECT_EQ(bad, expectBad);
    EXPECT_TRUE(texts == expectTexts) << "a field's text was not kept as it stands";
    EXPECT_EQ(u->getVecBadRes()[1].strMd5.size(), ResConfig::kMd5Field) << "the field without a NUL keeps 33 bytes";
}

// A file marked bad by a field that is no digest is fetched again and refused
// like one whose digest is wrong: the fetched copy never goes in place.
TEST_F(ResUpdateNet, AFileWithNoDigestIsFetchedAndRefusedAsAWrongDigestIs) {
    NginxServer nginx;
    ASSERT_TRUE(nginx.started()) << nginx.log();
    const std::string bytes = noise(3000, 50);
    nginx.put("f.bin", bytes);
    for (const char* name : {"another digest", "a digit more, no NUL"}) {
        SCOPED_TRACE(name);
        const DigestCase* c = nullptr;
        for (const DigestCase& d : digestCases())
            if (std::string(d.name) == name) c = &d;
        ASSERT_NE(c, nullptr);
        Recorder r;
        put("/res/f.bin", "old");
        const std::vector<tag_res_data> entries = {entryFor("/res/f.bin", bytes, "f.bin")};
        put(ResConfig::kListPath,
            withDigestFields(listBytes(nginx.url("/"), entries), entries, {c->field(entries[0].strMd5)}));
        ResUpdate* u = ResUpdate::getInstance();
        u->setDelegate(new RecordingUpdate(r));
        u->verifyRes();
        u->startDownloadNextRes();
        ASSERT_TRUE(r.waitEvent("failed f.bin"));
        EXPECT_EQ(steps(r), (Events{"start f.bin 3000", "downing f.bin 0 3000 3000", "failed f.bin [53373]"}));
        EXPECT_EQ(readFile(at("/res/f.bin")), "old");
        expectNoLeftovers("/res/f.bin");
        ResUpdate::stopUpdate();
        ASSERT_TRUE(r.waitGone());
    }
}

// A server with more bytes for a file than the list states: the download fails
// with the head as a damaged file would, nothing of it is left beside the
// target, and the file held stays.
TEST_F(ResUpdateNet, AFileLargerThanTheListSaysFailsAndLeavesNothing) {
    NginxServer nginx;
    ASSERT_TRUE(nginx.started()) << nginx.log();
    const std::string listed = noise(5000, 51);
    nginx.put("big.bin", noise(9000, 52));
    put("/res/big.bin", "old");
    writeList(nginx.url("/"), {entryFor("/res/big.bin", listed, "big.bin")});
    ResUpdate* u = updater();
    u->verifyRes();
    u->startDownloadNextRes();
    ASSERT_TRUE(waitFor("failed big.bin"));
    EXPECT_EQ(steps(rec), (Events{"start big.bin 5000", "downing big.bin 0 0 9000", "failed big.bin [53373]"}));
    EXPECT_EQ(rec.count("downing big.bin "), 1) << "bytes of the file were written";
    EXPECT_EQ(readFile(at("/res/big.bin")), "old");
    expectNoLeftovers("/res/big.bin");
}

// A resource list that says it is longer than any list may be fails with its
// head, however slowly the rest would come; the list held stays.
TEST_F(ResUpdateNet, AListLongerThanAnyListFailsWithItsHead) {
    const std::string held = listBytes("http://127.0.0.1:1/", {});
    put(ResConfig::kListPath, held);
    ScriptedPeer peer;
    peer.expect(ScriptedPeer::Script()
                    .readRequest()
                    .send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string((64ull << 20) + 1) + "\r\n\r\n")
                    .silence());
    ResUpdate* u = updater();
    u->setConfigUrl(peer.url("/config.dat").c_str());
    const auto start = std::chrono::steady_clock::now();
    u->startUpdateCfg();
    ASSERT_TRUE(waitFor("config failed"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(steps(rec), (Events{"config failed [53373]"}));
    EXPECT_TRUE(readFile(at("/res/config.dat")) == held);
    expectNoLeftovers("/res/config.dat");
}
