// The method's cap on the decoded body: counted after inflating, for every
// framing, and never past the cap.
#include "FzClient/http/CGetMethod.h"
#include "FzClient/http/CHttpBodyReader.h"
#include "FzClient/http/CHttpURLResponse.h"
#include "FzClient/http/IMethodDelegate.h"
#include "tests/support/HttpCodec.h"

#include <gtest/gtest.h>

using namespace GEngine;

namespace {

// Adds up the delivered lengths only; the cap is about how much arrives, not what.
class Counter : public IMethodDelegate {
public:
    size_t bytes = 0;
    void didReceiveResponse(const CHttpMethod*, CHttpURLResponse&) override {}
    void didReceiveData(const CHttpMethod*, char*, unsigned int length) override { bytes += length; }
    void didFinishLoading(const CHttpMethod*) override {}
    void didFailWithError(const CHttpMethod*, eHttpError, const char*) override {}
};

CHttpURLResponse head(const std::string& fields) {
    CHttpURLResponse r;
    r.setResponseHead("HTTP/1.1 200 OK\r\n" + fields + "\r\n");
    return r;
}

// `plain` is the decoded size, the number to hold against the cap; with gzip it is far larger than
// `wire`.
struct CapCase {
    const char* name;
    std::string fields;
    std::string wire;
    size_t plain;
};

TEST(BodySizeCap, DecodedBytesPastTheCapFailTheBody) {
    // One repeated letter packs to well under 4096 bytes, so a cap counted on the wire bytes would
    // let the gzip cases through.
    const std::string plain(100000, 'q');
    const std::string packed = httptest::gzip(plain);
    const std::vector<CapCase> cases = {
        {"length", "Content-Length: 100000\r\n", plain, plain.size()},
        {"gzip", "Content-Length: " + std::to_string(packed.size()) + "\r\nContent-Encoding: gzip\r\n", packed, plain.size()},
        {"chunked gzip", "Transfer-Encoding: chunked\r\nContent-Encoding: gzip\r\n", httptest::chunked(packed, {100, 7}),
         plain.size()},
        {"until close", "", plain, plain.size()},
    };
    for (const CapCase& c : cases) {
        // 0 means no cap, 100000 fits exactly, 99999 is one byte short and 4096 is passed early
        // on.
        for (uint64_t cap : {uint64_t{0}, uint64_t{100000}, uint64_t{99999}, uint64_t{4096}}) {
            SCOPED_TRACE(std::string(c.name) + " cap " + std::to_string(cap));
            CGetMethod method("http://127.0.0.1/x");
            method.setMaxBodyBytes(cap);
            Counter counter;
            CHttpBodyReader reader;
            ASSERT_TRUE(reader.initHttpBodyReader(head(c.fields), &counter, &method));
            CHttpBodyReader::eResult r = reader.parseHttpBody(c.wire.data(), c.wire.size());
            // Only the case without framing still wants more after all its bytes, and the close
            // completes it. A body over the cap has already failed by then.
            if (r == CHttpBodyReader::BODY_MORE) r = reader.peerClosed();
            const bool fits = cap == 0 || cap >= c.plain;
            EXPECT_EQ(r, fits ? CHttpBodyReader::BODY_COMPLETE : CHttpBodyReader::BODY_ERROR);
            // tooLarge tells this failure apart from damaged framing or data.
            EXPECT_EQ(reader.tooLarge(), !fits);
            if (fits) {
                EXPECT_EQ(counter.bytes, c.plain);
            } else {
                // Pieces may have been delivered before the failure, so a delegate can hold part
                // of a body that ends in an error.
                EXPECT_LE(counter.bytes, cap);
            }
        }
    }
}

} // namespace
