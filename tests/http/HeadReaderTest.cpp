/*
 * Checks how the head reader finds the end of an HTTP response head in bytes that arrive in
 * pieces. Each call returns how many bytes it took, and from the call that completes the head the
 * caller must pass on what is left as body. The tests cover splits at every offset, interim heads
 * that are skipped, and input that fails or never completes.
 */
#include "FzClient/http/CHttpHeadReader.h"

#include <gtest/gtest.h>

#include <string>

using namespace GEngine;

namespace {
const std::string kHead = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nX-Conn: 7\r\n\r\n";
}

TEST(CHttpHeadReader, AHeadSplitAtEveryOffsetKeepsTheBodyBytesAfterIt) {
    const std::string bytes = kHead + "hello";
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        CHttpHeadReader reader;
        size_t used = reader.parseHttpHead(bytes.data(), cut);
        std::string rest;
        if (reader.isComplete()) {
            // The head is 49 bytes long. A cut at 51 gives used = 49, so the rest is "he" from the
            // first piece plus "llo" from the second.
            rest = bytes.substr(used, cut - used) + bytes.substr(cut);
        } else {
            // An unfinished head takes the whole piece, so the caller never has to feed a byte
            // twice.
            ASSERT_EQ(used, cut);
            size_t more = reader.parseHttpHead(bytes.data() + cut, bytes.size() - cut);
            ASSERT_TRUE(reader.isComplete());
            rest = bytes.substr(cut + more);
        }
        EXPECT_EQ(rest, "hello");
        EXPECT_EQ(reader.response().getStatusCode(), 200);
        // Response fields are found whatever their case: x-conn matches X-Conn.
        EXPECT_STREQ(reader.response().valueForHeader("x-conn"), "7");
    }
}

TEST(CHttpHeadReader, OneByteAtATime) {
    CHttpHeadReader reader;
    size_t i = 0;
    // The loop stops as soon as the head is complete, so i reaching the full size below proves it
    // did not complete early.
    for (; i < kHead.size() && !reader.isComplete(); ++i) EXPECT_EQ(reader.parseHttpHead(&kHead[i], 1), 1u);
    EXPECT_TRUE(reader.isComplete());
    EXPECT_EQ(i, kHead.size());
}

TEST(CHttpHeadReader, InterimContinueHeadsAreDropped) {
    const std::string bytes = "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 102 Processing\r\n\r\n" + kHead + "body";
    CHttpHeadReader reader;
    // One call passes both interim heads, and the count it returns includes them, so it is an
    // offset into the whole input.
    size_t used = reader.parseHttpHead(bytes.data(), bytes.size());
    ASSERT_TRUE(reader.isComplete());
    EXPECT_EQ(reader.response().getStatusCode(), 200);
    EXPECT_EQ(bytes.substr(used), "body");
}

TEST(CHttpHeadReader, BareLineFeedsEndNoLine) {
    const std::string bytes = "HTTP/1.1 200 OK\n\nmore\n\n";
    CHttpHeadReader reader;
    // All bytes are taken, yet the reader still waits for a \r\n.
    EXPECT_EQ(reader.parseHttpHead(bytes.data(), bytes.size()), bytes.size());
    EXPECT_FALSE(reader.isComplete());
    EXPECT_FALSE(reader.failed());
}

TEST(CHttpHeadReader, BrokenHeadsFail) {
    // A foreign protocol, a status that is no number, and a status of only two digits.
    for (std::string bytes : {std::string("SSH-2.0-OpenSSH\r\n\r\n"), std::string("HTTP/1.1 abc\r\n\r\n"),
                              std::string("HTTP/1.1 20\r\n\r\n")}) {
        CHttpHeadReader reader;
        reader.parseHttpHead(bytes.data(), bytes.size());
        EXPECT_TRUE(reader.failed()) << bytes;
        EXPECT_FALSE(reader.isComplete());
    }
    CHttpHeadReader endless;
    std::string line = "X-Filler: " + std::string(1000, 'a') + "\r\n";
    // 17 is the length of the status line with its line end.
    endless.parseHttpHead("HTTP/1.1 200 OK\r\n", 17);
    // Each line has 1012 bytes, so the limit on a head must strike within about 101 KB. The bound
    // of 100 ends the loop even if it doesn't.
    for (int i = 0; i < 100 && !endless.failed(); ++i) endless.parseHttpHead(line.data(), line.size());
    EXPECT_TRUE(endless.failed());
}

TEST(CHttpHeadReader, StrayBlankLinesBeforeTheStatusLineAreSkipped) {
    const std::string bytes = "\r\n" + kHead;
    CHttpHeadReader reader;
    // The count includes the two skipped bytes.
    EXPECT_EQ(reader.parseHttpHead(bytes.data(), bytes.size()), bytes.size());
    EXPECT_TRUE(reader.isComplete());
}
