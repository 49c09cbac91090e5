/*
 * Checks that file downloads end with the right bytes on disk, whether they start fresh, resume,
 * lose their connection or exceed a size limit. A test prepares a target and often a ".tmp" side
 * file holding the count of bytes already written, starts an HttpDownload and waits on a Recorder
 * until it is gone. It then compares the recorded outcome, the target and the side file. Real
 * servers supply genuine range behaviour, while ScriptedPeer sends exact replies and keeps the
 * requests it received. A failure is recorded as "failed", bytes written, total size and error
 * code, with 0 for a total that is not known.
 */
#include "FzClient/http/ConnectionMgr.h"
#include "FzClient/http/HttpDownload.h"
#include "FzCore/base/CByteWriter.h"
#include "FzCore/base/CSettings.h"
#include "tests/support/HttpCodec.h"
#include "tests/support/HttpRecorder.h"
#include "tests/support/NginxServer.h"
#include "tests/support/PythonHttpServer.h"
#include "tests/support/ScriptedPeer.h"
#include "tests/support/TempDir.h"
#include "tests/support/HttpClientReset.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <sys/stat.h>

using namespace GEngine;
using httptest::outcome;
using httptest::Recorder;
using httptest::RecordingDownload;
using tillora::test::NginxServer;
using tillora::test::PythonHttpServer;
using tillora::test::readFile;
using tillora::test::ScriptedPeer;
using tillora::test::TempDir;
using Events = std::vector<std::string>;

namespace {

class Download : public ::testing::Test {
protected:
    // Runs before dir and rec are destroyed, so the client is shut down while the objects its
    // downloads write to still exist.
    void TearDown() override { tillora::test::shutDownHttpClient(); }

    // Starts a download and waits until it is gone.
    void download(e_down_type type, const std::string& url, const std::string& target, int expectStart = 1) {
        auto* d = new HttpDownload(type);
        d->setDelegate(new RecordingDownload(rec));
        int started = d->startDownload(url.c_str(), target.c_str());
        ASSERT_EQ(started, expectStart);
        // A refused start leaves the download with the caller, who deletes it. After a successful
        // start it is not deleted here; waitGone waits for its end instead.
        if (!started) {
            delete d;
            return;
        }
        ASSERT_TRUE(rec.waitGone());
    }

    // Writes the count as a little-endian 32-bit integer. The target must lie inside dir, because
    // dir.write takes a relative name: with dir at "/tmp/x", the target "/tmp/x/a.bin" is cut at 7
    // and gives "a.bin.tmp".
    void writeSide(const std::string& target, int32_t count) {
        CByteWriter w;
        w.i32le(count);
        dir.write(target.substr(dir.path().size() + 1) + ".tmp", w.data());
    }

    bool exists(const std::string& path) {
        struct stat st {};
        return stat(path.c_str(), &st) == 0;
    }

    TempDir dir;
    // Gathers the events of the whole test, so a test that runs several downloads uses a separate
    // Recorder for the others.
    Recorder rec;
};

using httptest::rangeOf;
const auto partial = httptest::partialReply;

} // namespace

TEST_F(Download, PlainModeWritesTheWholeFileAndAsksNoRange) {
    NginxServer nginx;
    ASSERT_TRUE(nginx.started()) << nginx.log();
    const std::string bytes = httptest::noise(70000);
    nginx.put("res/a.bin", bytes);
    const std::string target = dir.file("deep/new/folder/a.bin"); // folders made on the way
    download(DOWN_TYPE_PLAIN, nginx.url("/res/a.bin"), target);
    auto e = outcome(rec);
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e.back(), "done 70000");
    EXPECT_TRUE(readFile(target) == bytes);
    EXPECT_FALSE(exists(target + ".tmp"));
    EXPECT_GT(rec.count("progress"), 0);
}

TEST_F(Download, NginxRangeResumesFromTheSideFile) {
    NginxServer nginx;
    ASSERT_TRUE(nginx.started()) << nginx.log();
    const std::string bytes = httptest::noise(50000);
    nginx.put("r.bin", bytes);
    const std::string target = dir.write("r.bin", bytes.substr(0, 4096));
    // The count equals the length of the target, which is the condition for resuming at 4096
    // rather than at 0.
    writeSide(target, 4096);
    download(DOWN_TYPE_RESUME, nginx.url("/r.bin"), target);
    EXPECT_EQ(outcome(rec).back(), "done 50000");
    EXPECT_TRUE(readFile(target) == bytes);
    EXPECT_FALSE(exists(target + ".tmp"));
    // The first piece written continues at byte 4096.
    auto events = rec.events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].substr(0, 9), "progress ");
    // The total in a progress event is that of the whole file, 50000, and not the 45904 bytes
    // still to come.
    EXPECT_NE(events[0].find(" 50000"), std::string::npos);
}

TEST_F(Download, ResumingAWholeFileFinishesInsteadOfFailingOn416) {
    NginxServer nginx;
    ASSERT_TRUE(nginx.started()) << nginx.log();
    const std::string bytes = httptest::noise(9000);
    nginx.put("whole.bin", bytes);
    const std::string target = dir.write("whole.bin", bytes);
    // The last byte of the file is number 8999, so a range starting at 9000 cannot be satisfied
    // and nginx answers 416. With everything already on disk that counts as done, and the side
    // file goes as after any other success.
    writeSide(target, 9000);
    download(DOWN_TYPE_RESUME, nginx.url("/whole.bin"), target);
    EXPECT_EQ(outcome(rec), (Events{"done 9000"}));
    EXPECT_TRUE(readFile(target) == bytes);
    EXPECT_FALSE(exists(target + ".tmp"));
}

TEST_F(Download, FreshWithRangeAndAMissingFile) {
    NginxServer nginx;
    ASSERT_TRUE(nginx.started()) << nginx.log();
    const std::string bytes = httptest::noise(12345);
    nginx.put("f.bin", bytes);
    // Neither the old bytes nor the side file may influence this mode. The 24 stale bytes are
    // replaced, and the count of 3 is not used as a starting point.
    const std::string target = dir.write("f.bin", "stale bytes that must go");
    writeSide(target, 3);
    download(DOWN_TYPE_FRESH_RANGE, nginx.url("/f.bin"), target);
    EXPECT_EQ(outcome(rec).back(), "done 12345");
    EXPECT_TRUE(readFile(target) == bytes);
    EXPECT_FALSE(exists(target + ".tmp"));

    // A 404 reports 52400, writes nothing and never finishes.
    Recorder missing;
    auto* d = new HttpDownload(DOWN_TYPE_FRESH_RANGE);
    d->setDelegate(new RecordingDownload(missing));
    const std::string gone = dir.file("gone.bin");
    ASSERT_EQ(d->startDownload(nginx.url("/gone.bin").c_str(), gone.c_str()), 1);
    ASSERT_TRUE(missing.waitGone());
    EXPECT_EQ(outcome(missing), (Events{"failed 0 0 52400"}));
    EXPECT_EQ(readFile(gone), "");
}

TEST_F(Download, PythonAnswersARangeWith200AndTheFileIsStillRight) {
    PythonHttpServer python;
    ASSERT_TRUE(python.started()) << python.log();
    const std::string bytes = httptest::noise(20000);
    python.put("p.bin", bytes);
    const std::string target = dir.write("p.bin", bytes.substr(0, 4096));
    writeSide(target, 4096);
    download(DOWN_TYPE_RESUME, python.url("/p.bin"), target);
    EXPECT_EQ(outcome(rec).back(), "done 20000");
    // Python's server ignores the Range header and sends the whole file. Appending that to the
    // 4096 bytes kept would give 24096 bytes instead of 20000, so the download has to start the
    // target over.
    EXPECT_EQ(readFile(target).size(), bytes.size());
    EXPECT_TRUE(readFile(target) == bytes);
}

namespace {

// One starting state on disk and the Range header it must lead to. Without a side file, sideCount
// is not used; fileBytes is the length of the target before the start.
struct SideCase {
    const char* name;
    bool side;
    int32_t sideCount;
    size_t fileBytes;
    const char* range;
};

} // namespace

// The side file and the target decide where a resume starts.
TEST_F(Download, ResumeStartsWhereSideFileAndTargetAgree) {
    // Only equal counts allow a resume. A target of 5000 bytes with a side file saying 4096 starts
    // at 0, and so does a target of 100 bytes with no side file to vouch for them.
    const SideCase cases[] = {
        {"agree", true, 4096, 4096, "bytes=4096-"},
        {"target longer", true, 4096, 5000, "bytes=0-"},
        {"no side file, empty target", false, 0, 0, "bytes=0-"},
        {"no side file, some bytes", false, 0, 100, "bytes=0-"},
    };
    const std::string bytes = httptest::noise(6000);
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPeer peer;
        // The peer has to answer from the offset the client should ask for, since a part starting
        // elsewhere is refused. From 4096 it sends the last 1904 of 6000 bytes.
        size_t from = std::string(c.range) == "bytes=4096-" ? 4096 : 0;
        peer.expect(ScriptedPeer::Script().readRequest().send(partial(bytes.substr(from), from, bytes.size())));
        const std::string target = dir.write(std::string(c.name) + ".bin", bytes.substr(0, c.fileBytes));
        if (c.side) writeSide(target, c.sideCount);
        Recorder r;
        auto* d = new HttpDownload(DOWN_TYPE_RESUME);
        d->setDelegate(new RecordingDownload(r));
        ASSERT_EQ(d->startDownload(peer.url("/s.bin").c_str(), target.c_str()), 1);
        ASSERT_TRUE(r.waitGone());
        ASSERT_EQ(peer.requests().size(), 1u);
        EXPECT_EQ(rangeOf(peer.requests()[0]), c.range);
        EXPECT_EQ(outcome(r).back(), "done 6000");
        EXPECT_TRUE(readFile(target) == bytes);
        // Drops the client before this round's peer goes out of scope, so the next case starts
        // with no connection left from this one.
        ConnectionMgr::destroyInstance();
    }
}

// Mode 3 loses the connection half-way: the next attempt asks for the rest.
TEST_F(Download, ALostConnectionContinuesWithARangeFromTheBytesWritten) {
    ScriptedPeer peer;
    const std::string bytes = httptest::noise(10000);
    const std::string first = partial(bytes, 0, bytes.size());
    // The reply is headers followed by the body, so the difference in size is the length of the
    // headers. Cutting at head + 4000 delivers exactly 4000 body bytes before the close.
    const size_t head = first.size() - bytes.size();
    peer.expect(ScriptedPeer::Script().readRequest().send(first.substr(0, head + 4000)).close());
    peer.expect(ScriptedPeer::Script().readRequest().send(partial(bytes.substr(4000), 4000, bytes.size())));
    const std::string target = dir.file("lost.bin");
    download(DOWN_TYPE_FRESH_RANGE, peer.url("/lost.bin"), target);
    auto heads = peer.requests();
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(rangeOf(heads[0]), "bytes=0-");
    // The retry continues behind what was written: 4000 bytes from the first reply and 6000 from
    // the second make up the 10000.
    EXPECT_EQ(rangeOf(heads[1]), "bytes=4000-");
    EXPECT_EQ(outcome(rec).back(), "done 10000");
    EXPECT_TRUE(readFile(target) == bytes);
}

TEST_F(Download, APartThatDoesNotContinueTheFileIsRefused) {
    ScriptedPeer peer;
    const std::string bytes = httptest::noise(3000);
    // The client holds 50 bytes and the part begins at 100. Writing it at either place would leave
    // a gap or put bytes at the wrong offset.
    peer.expect(ScriptedPeer::Script().readRequest().send(partial(bytes.substr(100), 100, bytes.size())));
    const std::string target = dir.write("skew.bin", bytes.substr(0, 50));
    writeSide(target, 50);
    download(DOWN_TYPE_RESUME, peer.url("/skew.bin"), target);
    EXPECT_EQ(outcome(rec), (Events{"failed 50 0 52400"}));
    EXPECT_EQ(readFile(target), bytes.substr(0, 50));
    // Target and side file still agree on 50 after the refusal, so the bytes kept can be resumed
    // from later.
    EXPECT_EQ(HttpDownload::readSideFile(target), 50);
}

// A reply that ends before the total it announced is not a finished download.
TEST_F(Download, FewerBytesThanTheTotalIsAFailure) {
    ScriptedPeer peer;
    const std::string bytes = httptest::noise(8000);
    // As an HTTP reply this is complete, because Content-Length matches the 4000 bytes sent. Only
    // the total of 8000 in Content-Range shows that half of the file is absent.
    peer.expect(ScriptedPeer::Script().readRequest().send(
        "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 0-3999/8000\r\nContent-Length: 4000\r\n\r\n" +
        bytes.substr(0, 4000)));
    const std::string target = dir.file("short.bin");
    download(DOWN_TYPE_FRESH_RANGE, peer.url("/short.bin"), target);
    EXPECT_EQ(outcome(rec).back(), "failed 4000 8000 52306");
    EXPECT_EQ(rec.count("done"), 0);
    // The half that arrived stays on disk with a matching count, ready for a resume.
    EXPECT_EQ(HttpDownload::readSideFile(target), 4000);
}

TEST_F(Download, ATargetThatCannotBeOpenedFailsTheStart) {
    // A folder stands where the file should go, so opening the target for writing fails.
    const std::string folder = dir.file("folder");
    ::mkdir(folder.c_str(), 0755);
    download(DOWN_TYPE_PLAIN, "http://127.0.0.1:9/x", folder, 0);
    // The failure is already recorded when the helper returns, as no wait takes place after a
    // refused start.
    EXPECT_EQ(outcome(rec), (Events{"failed 0 0 52401"}));
    // The target is opened before the client is created, so the address is never contacted.
    EXPECT_FALSE(ConnectionMgr::hasInstance());
}

TEST_F(Download, TransportFailuresWriteTheSideFile) {
    ScriptedPeer peer;
    const std::string bytes = httptest::noise(5000);
    const std::string first = partial(bytes, 0, bytes.size());
    // Each connection delivers the headers and 1000 body bytes and is then closed.
    for (int i = 0; i < 3; ++i)
        peer.expect(ScriptedPeer::Script().readRequest().send(first.substr(0, first.size() - bytes.size() + 1000)).close());
    const std::string target = dir.file("t.bin");
    download(DOWN_TYPE_FRESH_RANGE, peer.url("/t.bin"), target);
    // The retries ask for byte 1000 and get a part from 0, which is refused.
    auto e = outcome(rec);
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e.back().substr(0, 7), "failed ");
    // Whatever attempt ends the download, the side file must state the real length of the target;
    // otherwise the next resume would discard the bytes and start at 0.
    EXPECT_EQ(HttpDownload::readSideFile(target), static_cast<int>(readFile(target).size()));
}

namespace {

// One row of the size limit test: the request's stated size, the state on disk, the peer's reply
// and the expected end. When limited is false, limit is ignored and the reply cap from the
// settings applies.
struct LimitCase {
    const char* name;
    e_down_type mode;
    bool limited;          // a size is stated
    uint64_t limit;        // the stated size
    size_t kept;           // bytes of the file already on disk, with a side file saying so
    std::string reply;     // what the peer sends after the request
    bool thenSilence;      // the peer then says nothing more
    // The outcome without progress; in "failed * <total> 8" the bytes written
    // may be any count up to the bound (how the body's pieces arrive decides).
    std::string outcome;
    size_t fileBytes;      // what the target holds after; SIZE_MAX: no target and no side file
};

// Each header passed in must end with its own line break; the one added here is the blank line
// that closes the head.
std::string head200(const std::string& fields) { return "HTTP/1.1 200 OK\r\n" + fields + "\r\n"; }

// Whether the recorded outcome is the expected one; a "*" stands for a count of
// bytes written of at most bound.
bool outcomeIs(const Events& got, const std::string& expected, uint64_t bound) {
    if (got.size() != 1) return false;
    const size_t star = expected.find('*');
    if (star == std::string::npos) return got[0] == expected;
    const std::string& e = got[0];
    if (e.compare(0, star, expected, 0, star) != 0) return false;
    size_t end = star;
    while (end < e.size() && e[end] >= '0' && e[end] <= '9') ++end;
    return end > star && std::stoull(e.substr(star, end - star)) <= bound && e.substr(end) == expected.substr(star + 1);
}

// The settings a case runs with, put back however the case ends.
struct SettingsScope {
    // The initializer saves the current settings before the body replaces them. Only the pointer
    // is stored, so the settings passed in must outlive this object.
    explicit SettingsScope(const CSettings& settings) : previous(CSettings::instance()) {
        CSettings::setInstance(&settings);
    }
    ~SettingsScope() { CSettings::setInstance(previous); }
    const CSettings* previous;
};

} // namespace

// A download is held to the size its request states: a reply that says it is
// larger fails before a byte is written, a body that grows past it fails when it
// does, and nothing of either is left on disk to be resumed from. Without a
// stated size the reply cap of the settings is the bound.
TEST_F(Download, TheStatedSizeBoundsWhatIsWritten) {
    const std::string bytes = httptest::noise(3000, 7);
    const std::string thousand = bytes.substr(0, 1000);
    const uint64_t cap = 2000;
    // Bytes already kept count towards the limit: 600 on disk plus a part of 1000 makes 1600, over
    // the stated 1000, and fails although the reply gives no total. The limit itself is allowed,
    // so exactly 1000 bytes succeed. Without a stated size the cap of 2000 decides, and a length
    // of 3000 fails while 1000 passes.
    const LimitCase cases[] = {
        {"length past the size", DOWN_TYPE_PLAIN, true, 1000, 0, head200("Content-Length: 3000\r\n"), true,
         "failed 0 3000 8", SIZE_MAX},
        {"range total past the size", DOWN_TYPE_RESUME, true, 1000, 600,
         "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 600-2999/3000\r\nContent-Length: 2400\r\n\r\n", true,
         "failed 600 3000 8", SIZE_MAX},
        {"part past the size, total unsaid", DOWN_TYPE_RESUME, true, 1000, 600,
         "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 600-1599/*\r\nContent-Length: 1000\r\n\r\n" +
             bytes.substr(600, 1000),
         false, "failed 600 0 8", SIZE_MAX},
        {"chunked past the size", DOWN_TYPE_FRESH_RANGE, true, 1000, 0,
         head200("Transfer-Encoding: chunked\r\n") + httptest::chunked(bytes, {700}), false, "failed * 0 8", SIZE_MAX},
        {"until close past the size", DOWN_TYPE_PLAIN, true, 1000, 0, head200("Connection: close\r\n") + bytes, false,
         "failed * 0 8", SIZE_MAX},
        {"exactly the size", DOWN_TYPE_PLAIN, true, 1000, 0, ScriptedPeer::reply(thousand), false, "done 1000", 1000},
        {"an empty file stated empty", DOWN_TYPE_PLAIN, true, 0, 0, ScriptedPeer::reply(""), false, "done 0", 0},
        {"a byte for an empty file", DOWN_TYPE_PLAIN, true, 0, 0,
         head200("Transfer-Encoding: chunked\r\n") + httptest::chunked("x", {1}), false, "failed 0 0 8", SIZE_MAX},
        {"no size stated, past the reply cap", DOWN_TYPE_FRESH_RANGE, false, 0, 0,
         head200("Content-Length: 3000\r\n"), true, "failed 0 3000 8", SIZE_MAX},
        {"no size stated, chunked past the reply cap", DOWN_TYPE_PLAIN, false, 0, 0,
         head200("Transfer-Encoding: chunked\r\n") + httptest::chunked(bytes, {1500}), false, "failed * 0 8",
         SIZE_MAX},
        {"no size stated, within the cap", DOWN_TYPE_PLAIN, false, 0, 0, ScriptedPeer::reply(thousand), false,
         "done 1000", 1000},
    };
    CSettings settings;
    settings.set(CSettings::kReplyMaxBytes, std::to_string(cap));
    // Declared after settings and therefore destroyed first, which puts the previous settings back
    // while these still exist.
    SettingsScope scope(settings);
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPeer peer;
        ScriptedPeer::Script script = ScriptedPeer::Script().readRequest().send(c.reply);
        // Silence keeps the connection open after the headers, so a client that waited for the
        // announced body would exceed the time limit below. Closing is also what ends the body in
        // the row without a length or chunks.
        if (c.thenSilence)
            script.silence();
        else
            script.close();
        peer.expect(script);
        // The target is written even when no bytes are kept, so finding it gone afterwards shows
        // that the download removed it.
        const std::string target = dir.write(std::string(c.name) + ".bin", bytes.substr(0, c.kept));
        if (c.kept) writeSide(target, static_cast<int32_t>(c.kept));
        Recorder r;
        auto* d = new HttpDownload(c.mode);
        // A limit of 0 is a real size, that of an empty file, and even one byte breaks it. The
        // absence of a limit is therefore expressed by not making this call.
        if (c.limited) d->setSizeLimit(c.limit);
        d->setDelegate(new RecordingDownload(r));
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(d->startDownload(peer.url("/l.bin").c_str(), target.c_str()), 1);
        ASSERT_TRUE(r.waitGone());
        // A peer that falls silent after the head is never waited for.
        if (c.thenSilence) { EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)); }
        EXPECT_TRUE(outcomeIs(outcome(r), c.outcome, c.limited ? c.limit : cap))
            << ::testing::PrintToString(outcome(r)) << " is not " << c.outcome;
        // Going over the limit is final. Unlike a lost connection, it must not lead to another
        // attempt.
        EXPECT_EQ(peer.connectionsAccepted(), 1);
        if (c.fileBytes == SIZE_MAX) {
            EXPECT_FALSE(exists(target));
            EXPECT_FALSE(exists(target + ".tmp"));
        } else {
            EXPECT_EQ(readFile(target), bytes.substr(0, c.fileBytes));
        }
        ConnectionMgr::destroyInstance();
    }
}

// python3's server says the length of what it serves: a file larger than the
// download states fails with the head.
TEST_F(Download, PythonServingMoreThanTheStatedSizeFailsAtOnce) {
    PythonHttpServer python;
    ASSERT_TRUE(python.started()) << python.log();
    python.put("big.bin", httptest::noise(50000));
    const std::string target = dir.file("big.bin");
    auto* d = new HttpDownload(DOWN_TYPE_FRESH_RANGE);
    d->setSizeLimit(20000);
    d->setDelegate(new RecordingDownload(rec));
    ASSERT_EQ(d->startDownload(python.url("/big.bin").c_str(), target.c_str()), 1);
    ASSERT_TRUE(rec.waitGone());
    // Compares the raw events instead of outcome(), so it also proves that no progress was
    // reported before the failure. The announced 50000 bytes exceed the 20000 stated.
    EXPECT_EQ(rec.events(), (Events{"failed 0 50000 8"}));
    EXPECT_FALSE(exists(target));
    EXPECT_FALSE(exists(target + ".tmp"));
}
