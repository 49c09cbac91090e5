/*
 * Checks how the body reader turns the bytes after a response head into the plain body handed to a
 * delegate. Each test builds a response head, sets up a reader with it, feeds wire bytes in one or
 * more pieces and compares the result code with what the delegate collected. Setting up comes
 * first because the head decides the framing, the encoding and whether there is a body at all.
 * Where neither a length nor chunks mark the end, only the report that the peer closed can
 * complete the body. The later tests cover damaged input, surplus bytes and readers that follow or
 * overlap one another on one thread.
 */
#include "FzClient/http/CHttpBodyReader.h"
#include "FzClient/http/CHttpURLResponse.h"
#include "FzClient/http/IMethodDelegate.h"
#include "tests/support/HttpCodec.h"

#include <gtest/gtest.h>

#include <string>

using namespace GEngine;
using Result = CHttpBodyReader::eResult;

namespace {

// Joins the delivered pieces in order of arrival and remembers the longest, so a test can check
// both the content and the size of a single delivery.
class Collector : public IMethodDelegate {
public:
    std::string data;
    unsigned largestPiece = 0;
    void didReceiveResponse(const CHttpMethod*, CHttpURLResponse&) override {}
    void didReceiveData(const CHttpMethod*, char* bytes, unsigned int length) override {
        // Appended by length, since compressed test bodies may decode to bytes that include zeros.
        data.append(bytes, length);
        if (length > largestPiece) largestPiece = length;
    }
    void didFinishLoading(const CHttpMethod*) override {}
    void didFailWithError(const CHttpMethod*, eHttpError, const char*) override {}
};

// Each field in `fields` must bring its own line end, because the last \r\n added here is the
// blank line that closes the head. The reason stays OK for every status; only the number varies.
CHttpURLResponse reply(const std::string& fields, int status = 200) {
    CHttpURLResponse r;
    r.setResponseHead("HTTP/1.1 " + std::to_string(status) + " OK\r\n" + fields + "\r\n");
    return r;
}

// Feeds the body in two pieces cut at `cut`; the result after the last piece.
Result feedSplit(CHttpBodyReader& reader, const std::string& body, size_t cut) {
    // A cut of 0 or of the full size makes one of the two calls empty. After a full first piece
    // the body is already complete, and the empty second call must still say so.
    Result r = reader.parseHttpBody(body.data(), cut);
    // An error ends the feed here, so the answer to a second piece can't hide it.
    if (r == CHttpBodyReader::BODY_ERROR) return r;
    return reader.parseHttpBody(body.data() + cut, body.size() - cut);
}

// One way to send the same plain body: the head fields that announce it and the exact bytes that
// follow the head.
struct Framing {
    const char* name;
    std::string fields;
    std::string wire;
};

} // namespace

// Every framing and encoding, every cut: the delegate sees exactly the plain body.
TEST(CHttpBodyReader, EveryFramingAndEncodingSplitAtEveryOffset) {
    const std::string plain = "The ranch wakes up; the cows want hay.\n" + std::string(300, 'h') + httptest::noise(200);
    const std::string gz = httptest::gzip(plain);
    const std::string zl = httptest::zlibDeflate(plain);
    // The chunk lists mix very small and larger pieces, and 0x1a (26) needs a letter in its hex
    // size. For the compressed bodies the chunks cut the packed bytes, so the framing has to come
    // off before inflating.
    const Framing framings[] = {
        {"length", "Content-Length: " + std::to_string(plain.size()) + "\r\n", plain},
        {"chunked", "Transfer-Encoding: chunked\r\n", httptest::chunked(plain, {1, 0x1a, 100})},
        {"chunk extensions", "Transfer-Encoding: chunked\r\n", httptest::chunked(plain, {0x1a, 7}, "x=y")},
        {"trailer", "Transfer-Encoding: chunked\r\n", httptest::chunked(plain, {50}, "", "X-Sum: 1\r\n")},
        {"gzip length", "Content-Encoding: gzip\r\nContent-Length: " + std::to_string(gz.size()) + "\r\n", gz},
        {"gzip chunked", "Transfer-Encoding: chunked\r\nContent-Encoding: gzip\r\n", httptest::chunked(gz, {3, 40})},
        {"deflate length", "Content-Encoding: deflate\r\nContent-Length: " + std::to_string(zl.size()) + "\r\n", zl},
        {"deflate chunked", "Transfer-Encoding: chunked\r\nContent-Encoding: deflate\r\n", httptest::chunked(zl, {64})},
    };
    for (const Framing& f : framings) {
        // The bound is inclusive, so a wire of n bytes gives n + 1 rounds. The cuts fall inside
        // chunk sizes, line ends, trailers and compression headers, and each round needs a fresh
        // reader.
        for (size_t cut = 0; cut <= f.wire.size(); ++cut) {
            SCOPED_TRACE(std::string(f.name) + " cut " + std::to_string(cut));
            Collector sink;
            CHttpBodyReader reader;
            ASSERT_TRUE(reader.initHttpBodyReader(reply(f.fields), &sink, nullptr));
            ASSERT_EQ(feedSplit(reader, f.wire, cut), CHttpBodyReader::BODY_COMPLETE);
            ASSERT_EQ(sink.data, plain);
            // The last chunk, its trailer and the closing line end belong to the framing and must
            // not count as surplus.
            EXPECT_FALSE(reader.hadExtraBytes());
        }
    }
}

// A body that inflates to exactly one full output buffer (and to two), fed in
// every pair of pieces: a buffer that comes back exactly full is no error.
TEST(CHttpBodyReader, InflateToExactlyFullOutputBuffers) {
    // 8191 and 8193 lie one byte either side of a full buffer: the first never fills it, the
    // second leaves a single byte for another round.
    for (size_t size : {size_t(8192), size_t(16384), size_t(8191), size_t(8193)}) {
        const std::string plain = httptest::noise(size, static_cast<unsigned>(size));
        for (const char* kind : {"gzip", "deflate"}) {
            // The comparison goes through std::string because == on two char pointers would
            // compare addresses, not text.
            const std::string packed = std::string(kind) == "gzip" ? httptest::gzip(plain) : httptest::zlibDeflate(plain);
            const std::string fields = std::string("Content-Encoding: ") + kind + "\r\nContent-Length: " +
                                       std::to_string(packed.size()) + "\r\n";
            for (size_t cut = 0; cut <= packed.size(); ++cut) {
                SCOPED_TRACE(std::string(kind) + " size " + std::to_string(size) + " cut " + std::to_string(cut));
                Collector sink;
                CHttpBodyReader reader;
                ASSERT_TRUE(reader.initHttpBodyReader(reply(fields), &sink, nullptr));
                ASSERT_EQ(feedSplit(reader, packed, cut), CHttpBodyReader::BODY_COMPLETE);
                // The size is checked first, so a short or long result stops the test with two
                // numbers before whole bodies are compared.
                ASSERT_EQ(sink.data.size(), plain.size());
                ASSERT_EQ(sink.data, plain);
                // However much one input piece inflates to, a single delivery never exceeds the
                // output buffer.
                ASSERT_LE(sink.largestPiece, CHttpBodyReader::kOutputBytes);
            }
        }
    }
}

TEST(CHttpBodyReader, DamagedOrCutCompressedBodiesAreErrorsNotSuccess) {
    const std::string plain(5000, 'q');
    std::string damaged = httptest::gzip(plain);
    // XOR with a non-zero value always changes a byte. Should both lines hit the same one, 0x55 ^
    // 0x7F = 0x2A still leaves it altered.
    damaged[damaged.size() / 2] ^= 0x55;
    damaged[12] ^= 0x7F;
    {
        Collector sink;
        CHttpBodyReader reader;
        ASSERT_TRUE(reader.initHttpBodyReader(
            reply("Content-Encoding: gzip\r\nContent-Length: " + std::to_string(damaged.size()) + "\r\n"), &sink,
            nullptr));
        // Content-Length matches the damaged bytes, so the framing is satisfied and the error has
        // to come from the decoding.
        EXPECT_EQ(reader.parseHttpBody(damaged.data(), damaged.size()), CHttpBodyReader::BODY_ERROR);
        EXPECT_FALSE(reader.isComplete());
    }
    {
        // The framing ends before the compressed stream does.
        std::string cut = httptest::gzip(httptest::noise(3000));
        // The length field below is taken after this cut. The framing therefore ends normally, and
        // only the unfinished gzip stream tells that data is lost.
        cut.resize(cut.size() / 2);
        Collector sink;
        CHttpBodyReader reader;
        ASSERT_TRUE(reader.initHttpBodyReader(
            reply("Content-Encoding: gzip\r\nContent-Length: " + std::to_string(cut.size()) + "\r\n"), &sink, nullptr));
        EXPECT_EQ(reader.parseHttpBody(cut.data(), cut.size()), CHttpBodyReader::BODY_ERROR);
    }
    {
        Collector sink;
        CHttpBodyReader reader;
        // With no length given, the error must come from the bytes themselves, without waiting for
        // the peer to close.
        ASSERT_TRUE(reader.initHttpBodyReader(reply("Content-Encoding: deflate\r\n"), &sink, nullptr));
        // A zlib stream has 8 in the low four bits of its first byte; 'p' is 0x70 and has 0 there.
        std::string notZlib = "plainly not a zlib stream";
        EXPECT_EQ(reader.parseHttpBody(notZlib.data(), notZlib.size()), CHttpBodyReader::BODY_ERROR);
    }
}

TEST(CHttpBodyReader, ZeroLengthAndBodilessStatusesAreCompleteWithTheHead) {
    // Each pair holds the head fields and the status. The gzip entry has no bytes at all, not even
    // a gzip header, and must still count as an empty body and not as a cut stream.
    for (const auto& head : {std::make_pair(std::string("Content-Length: 0\r\n"), 200),
                             std::make_pair(std::string("Content-Length: 0\r\nContent-Encoding: gzip\r\n"), 200),
                             std::make_pair(std::string(""), 204), std::make_pair(std::string(""), 304),
                             // These statuses never carry a body, whatever framing the fields name.
                             std::make_pair(std::string("Transfer-Encoding: chunked\r\n"), 204),
                             std::make_pair(std::string("Transfer-Encoding: chunked\r\nContent-Length: 9\r\n"), 304)}) {
        Collector sink;
        CHttpBodyReader reader;
        ASSERT_TRUE(reader.initHttpBodyReader(reply(head.first, head.second), &sink, nullptr));
        // No body bytes are fed before this check. A caller that waited for some on a kept-open
        // connection would wait in vain.
        EXPECT_TRUE(reader.isComplete()) << head.first << head.second;
        // For 204 and 304 the status alone settles the length, even with no length field.
        EXPECT_TRUE(reader.isLengthKnown());
    }
}

TEST(CHttpBodyReader, WithoutLengthTheBodyRunsUntilThePeerCloses) {
    Collector sink;
    CHttpBodyReader reader;
    ASSERT_TRUE(reader.initHttpBodyReader(reply("Content-Type: text/plain\r\n"), &sink, nullptr));
    EXPECT_FALSE(reader.isLengthKnown());
    // Every piece gives BODY_MORE, since no count of bytes can tell that the body is over.
    EXPECT_EQ(reader.parseHttpBody("abc", 3), CHttpBodyReader::BODY_MORE);
    EXPECT_EQ(reader.parseHttpBody("def", 3), CHttpBodyReader::BODY_MORE);
    // Here the close is the regular end; with a length or chunks still open it is an error, as the
    // next test shows.
    EXPECT_EQ(reader.peerClosed(), CHttpBodyReader::BODY_COMPLETE);
    EXPECT_EQ(sink.data, "abcdef");
}

TEST(CHttpBodyReader, AClosedPeerBeforeAKnownEndIsAnError) {
    for (const char* fields : {"Content-Length: 10\r\n", "Transfer-Encoding: chunked\r\n"}) {
        Collector sink;
        CHttpBodyReader reader;
        ASSERT_TRUE(reader.initHttpBodyReader(reply(fields), &sink, nullptr));
        // Hex a is 10, so both framings promise ten bytes and deliver five.
        const std::string part = std::string(fields).find("chunked") != std::string::npos ? "a\r\n01234" : "01234";
        EXPECT_EQ(reader.parseHttpBody(part.data(), part.size()), CHttpBodyReader::BODY_MORE);
        EXPECT_EQ(reader.peerClosed(), CHttpBodyReader::BODY_ERROR) << fields;
    }
}

// A bad Content-Length is refused at set-up, so the null delegate is never needed there. A bad
// chunk size shows only once body bytes arrive.
TEST(CHttpBodyReader, BrokenFramingIsAnError) {
    {
        CHttpBodyReader reader;
        EXPECT_FALSE(reader.initHttpBodyReader(reply("Content-Length: -5\r\n"), nullptr, nullptr));
    }
    {
        CHttpBodyReader reader;
        EXPECT_FALSE(reader.initHttpBodyReader(reply("Content-Length: 12abc\r\n"), nullptr, nullptr));
    }
    // In turn: a size that is no hex, an extension without a size, an empty size line, a size too
    // large for 64 bits, and a size line that never ends. The last must fail without its line end,
    // or a peer could make the reader buffer without limit.
    for (std::string wire : {std::string("zz\r\n"), std::string(";ext\r\n"), std::string("\r\n"),
                             std::string("fffffffffffffffffff\r\n"), std::string(5000, '1')}) {
        Collector sink;
        CHttpBodyReader reader;
        ASSERT_TRUE(reader.initHttpBodyReader(reply("Transfer-Encoding: chunked\r\n"), &sink, nullptr));
        EXPECT_EQ(reader.parseHttpBody(wire.data(), wire.size()), CHttpBodyReader::BODY_ERROR) << wire.substr(0, 20);
    }
}

TEST(CHttpBodyReader, BytesPastTheEndAreNotDeliveredAndAreNoted) {
    Collector sink;
    CHttpBodyReader reader;
    ASSERT_TRUE(reader.initHttpBodyReader(reply("Content-Length: 3\r\n"), &sink, nullptr));
    // Six bytes come for a length of three: the body is complete with abc, and XYZ shows only in
    // the flag.
    EXPECT_EQ(reader.parseHttpBody("abcXYZ", 6), CHttpBodyReader::BODY_COMPLETE);
    EXPECT_EQ(sink.data, "abc");
    EXPECT_TRUE(reader.hadExtraBytes());
}

// Readers on one thread share a spare inflate state one after another: each,
// whatever the one before left (a failure mid-stream, the other wrapper, a
// reader still going beside it), decodes exactly its own body.
TEST(CHttpBodyReader, ReadersOneAfterAnotherAndSideBySideDecodeOnlyTheirOwnBodies) {
    const std::string first = httptest::noise(6000);
    const std::string second(7000, 'w');
    std::string damaged = httptest::gzip(first);
    damaged[damaged.size() / 2] ^= 0x55;
    struct Body {
        const char* what;
        const char* encoding;
        std::string wire;
        std::string plain; // empty: must fail
    };
    // The order is the test: each entry starts from what the one before left behind. Entries 0, 2
    // and 3 are also used by index further down, so a new entry belongs at the end.
    const Body bodies[] = {
        {"gzip", "gzip", httptest::gzip(first), first},
        {"damaged gzip", "gzip", damaged, ""},
        {"deflate after a failure", "deflate", httptest::zlibDeflate(second), second},
        {"gzip after deflate", "gzip", httptest::gzip(second), second},
        {"not a stream", "deflate", "plainly not a zlib stream", ""},
        {"gzip again", "gzip", httptest::gzip(first), first},
    };
    auto fields = [](const Body& b) {
        return reply(std::string("Content-Encoding: ") + b.encoding + "\r\nContent-Length: " +
                     std::to_string(b.wire.size()) + "\r\n");
    };
    for (const Body& b : bodies) {
        Collector sink;
        // The reader ends with each round, before the next one is set up, which is what makes them
        // follow one another.
        CHttpBodyReader reader;
        ASSERT_TRUE(reader.initHttpBodyReader(fields(b), &sink, nullptr)) << b.what;
        // Cutting at a third makes the decoder stop and resume within the stream.
        const Result r = feedSplit(reader, b.wire, b.wire.size() / 3);
        if (b.plain.empty()) {
            EXPECT_EQ(r, CHttpBodyReader::BODY_ERROR) << b.what;
        } else {
            EXPECT_EQ(r, CHttpBodyReader::BODY_COMPLETE) << b.what;
            EXPECT_EQ(sink.data, b.plain) << b.what;
        }
    }
    // Two at once, their pieces interleaved, then a third after both.
    Collector sinkA, sinkB, sinkC;
    // Both readers are in use at once, one on gzip and one on deflate, so they can't share one
    // inflate state.
    CHttpBodyReader a, b;
    ASSERT_TRUE(a.initHttpBodyReader(fields(bodies[0]), &sinkA, nullptr));
    ASSERT_TRUE(b.initHttpBodyReader(fields(bodies[2]), &sinkB, nullptr));
    const std::string& wa = bodies[0].wire;
    const std::string& wb = bodies[2].wire;
    EXPECT_EQ(a.parseHttpBody(wa.data(), wa.size() / 2), CHttpBodyReader::BODY_MORE);
    EXPECT_EQ(b.parseHttpBody(wb.data(), wb.size() / 2), CHttpBodyReader::BODY_MORE);
    // The rest is size - size / 2 and not size / 2, or an odd size would lose its last byte: 7
    // splits into 3 and 4.
    EXPECT_EQ(a.parseHttpBody(wa.data() + wa.size() / 2, wa.size() - wa.size() / 2), CHttpBodyReader::BODY_COMPLETE);
    {
        // Reader c starts when a has finished and b is halfway through. Taking over the state b
        // still uses would spoil b's second half below.
        CHttpBodyReader c;
        ASSERT_TRUE(c.initHttpBodyReader(fields(bodies[3]), &sinkC, nullptr));
        EXPECT_EQ(c.parseHttpBody(bodies[3].wire.data(), bodies[3].wire.size()), CHttpBodyReader::BODY_COMPLETE);
    }
    EXPECT_EQ(b.parseHttpBody(wb.data() + wb.size() / 2, wb.size() - wb.size() / 2), CHttpBodyReader::BODY_COMPLETE);
    EXPECT_EQ(sinkA.data, first);
    EXPECT_EQ(sinkB.data, second);
    // sinkB and sinkC expect the same plain text, reached through deflate and gzip.
    EXPECT_EQ(sinkC.data, second);
}
