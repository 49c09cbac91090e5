// How the local game server answers requests for resource files, ranges included.
#include "FzClient/update/ResConfig.h"
#include "tools/devserver/lib/RecordedRequest.h"
#include "tools/devserver/lib/ResourceFiles.h"

#include <gtest/gtest.h>

using devserver::RecordedRequest;
using devserver::Reply;
using devserver::ResourceFiles;

namespace {

// Uses ResourceFiles as a table from path to bytes: put and remove change it, and replyFor answers
// a request built by get(), with or without a byte range. A drop armed for a path is spent by the
// next reply. The last test hands a built resource list to the client's own parser, so both sides
// must agree on format and digests.
RecordedRequest get(const std::string& path, const std::string& range = "") {
    RecordedRequest r;
    r.method = "GET";
    r.path = path;
    // The key is lower case, the form in which the range is looked up. An empty range leaves the
    // header out altogether.
    if (!range.empty()) r.headers["range"] = range;
    return r;
}

// The name must match in case too. "(none)" marks a missing header, which an empty string could
// not tell from an empty value.
std::string header(const Reply& reply, const std::string& name) {
    for (const auto& h : reply.headers)
        if (h.first == name) return h.second;
    return "(none)";
}

} // namespace

TEST(ResourceFiles, WholeFilesRangesAndMisses) {
    ResourceFiles files;
    files.put("/f/a.bin", "0123456789");
    struct Case {
        const char* range;
        int status;
        const char* body;
        const char* contentRange;
    };
    // Both ends of a range are inclusive, so 2-4 gives three bytes. An end past the file is cut to
    // the last byte, 99 to 9, but a start at 10 in a ten-byte file has nothing to give and yields
    // 416 with the size alone.
    const Case cases[] = {
        {"", 200, "0123456789", "(none)"},
        {"bytes=0-", 206, "0123456789", "bytes 0-9/10"},
        {"bytes=4-", 206, "456789", "bytes 4-9/10"},
        {"bytes=2-4", 206, "234", "bytes 2-4/10"},
        {"bytes=8-99", 206, "89", "bytes 8-9/10"},
        {"bytes=10-", 416, "", "bytes */10"},
        {"bytes=5-3", 200, "0123456789", "(none)"},   // not a range this server takes: the whole file
        {"bytes=1-2,4-5", 200, "0123456789", "(none)"},
        {"items=1-", 200, "0123456789", "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        const Reply reply = files.replyFor(get("/f/a.bin", c.range));
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.body, c.body);
        EXPECT_EQ(header(reply, "Content-Range"), c.contentRange);
        EXPECT_EQ(reply.encoding, devserver::BodyEncoding::Identity);
    }
    EXPECT_EQ(files.replyFor(get("/f/missing")).status, 404);
    files.remove("/f/a.bin");
    EXPECT_FALSE(files.has("/f/a.bin"));
    EXPECT_EQ(files.replyFor(get("/f/a.bin")).status, 404);
}

TEST(ResourceFiles, ADropIsForTheNextRequestOnly) {
    ResourceFiles files;
    files.put("/a", std::string(100, 'x'));
    files.dropNextAfter("/a", 40);
    const Reply first = files.replyFor(get("/a"));
    EXPECT_EQ(first.drop, devserver::Drop::MidBody);
    // The reply only carries the mark to break off after 40 of its 100 bytes.
    EXPECT_EQ(first.dropAfterBytes, 40u);
    EXPECT_EQ(files.replyFor(get("/a")).drop, devserver::Drop::None);
}

TEST(ResourceFiles, BuiltListsReadBackWithTheDigestsOfTheirFiles) {
    const std::string big(5000, 'b');
    const std::string list = ResourceFiles::buildList("http://h/", {{"/res/a", "a", "small"}, {"/res/b", "b", big}});
    std::string base;
    std::vector<GEngine::tag_res_data> entries;
    ASSERT_TRUE(GEngine::ResConfig::parse(list, base, entries));
    EXPECT_EQ(base, "http://h/");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].strMd5, GEngine::ResConfig::bytesDigest("small"));
    EXPECT_EQ(entries[1].uSize, 5000u);
    EXPECT_EQ(entries[1].strMd5, GEngine::ResConfig::bytesDigest(big));
    // A 600-character first field fails the whole list: the result is empty, not a list lacking
    // that entry.
    EXPECT_EQ(ResourceFiles::buildList("http://h/", {{std::string(600, 'p'), "u", "x"}}), "");
}
