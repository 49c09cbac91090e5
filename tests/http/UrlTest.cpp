#include "FzClient/http/CUrl.h"
#include "FzClient/http/ZBase64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace GEngine;

namespace {

struct UrlCase {
    const char* text;
    const char* host;
    unsigned short port;
    const char* path;
    const char* query;
};

const UrlCase kUrls[] = {
    {"http://h/a/b?x=1", "h", 80, "/a/b", "x=1"},
    {"http://h:81", "h", 81, "/", ""},
    {"http://h/p?t=12:30", "h", 80, "/p", "t=12:30"},
    {"h:8080/x", "h", 8080, "/x", ""},
    {"http://game.example.com:8080/index.php?Act=1001&UID=7", "game.example.com", 8080, "/index.php", "Act=1001&UID=7"},
    {"http://h", "h", 80, "/", ""},
    {"http://h?q", "h?q", 80, "/", ""}, // without a "/" the "?" stays in the host part
    {"http://h:/x", "h", 0, "/x", ""},
    {"http://h:99999/x", "h", 0, "/x", ""},
    {"http://h:8080abc/x", "h", 8080, "/x", ""},
    {"http://h/?", "h", 80, "/", ""},
    {"https://h/x", "https", 0, "//h/x", ""}, // only http:// is a scheme here
};

} // namespace

TEST(CUrl, ParsesTheTableOfUrls) {
    for (const UrlCase& c : kUrls) {
        SCOPED_TRACE(c.text);
        CUrl url(c.text);
        EXPECT_EQ(url.getUrl(), c.text);
        EXPECT_EQ(url.getHost(), c.host);
        EXPECT_EQ(url.getPort(), c.port);
        EXPECT_EQ(url.getPath(), c.path);
        EXPECT_EQ(url.getQuery(), c.query);
    }
}

TEST(CUrl, EmptyAndNullTextsLeaveEverythingUnparsed) {
    CUrl fromNull(static_cast<const char*>(nullptr));
    EXPECT_EQ(fromNull.getUrl(), "");
    EXPECT_EQ(fromNull.getPort(), 0xFFFF);
    CUrl empty(std::string(""));
    EXPECT_EQ(empty.getPort(), 0xFFFF);
    EXPECT_EQ(empty.getHost(), "");
}

TEST(CUrl, SetUrlReparsesAndCopiesKeepEveryField) {
    CUrl url("http://a:81/x?q=1");
    std::string next = "http://b/y";
    EXPECT_EQ(url.setUrl(next), 0);
    EXPECT_EQ(url.getHost(), "b");
    EXPECT_EQ(url.getPort(), 80);
    EXPECT_EQ(url.getPath(), "/y");
    EXPECT_EQ(url.getQuery(), "");
    CUrl copy(url);
    EXPECT_EQ(copy.getUrl(), "http://b/y");
    EXPECT_EQ(copy.getHost(), "b");
    EXPECT_EQ(copy.getPath(), "/y");
}

namespace {

struct EncodeCase {
    std::string in;
    int size;
    std::string out;
};

} // namespace

TEST(CUrl, UrlEncodeTableWithLimits) {
    const EncodeCase cases[] = {
        {"a b", 64, "a+b"},
        {"&", 64, "%26"},
        {"\xB0", 64, "%B0"},
        {"Az09-._", 64, "Az09-._"},
        {"~/=?", 64, "%7E%2F%3D%3F"},
        {std::string("\0x", 2), 64, "%00x"},
        // The limit counts the NUL and never cuts an escape.
        {"ab&", 3, "ab"},
        {"ab&", 4, "ab"},
        {"ab&", 5, "ab"},
        {"ab&", 6, "ab%26"},
        {"&&", 4, "%26"},
        {"&&", 3, ""},
        {"abc", 1, ""},
        {"abc", 0, ""},
    };
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(c.in + " size " + std::to_string(c.size));
        char out[80];
        std::memset(out, '#', sizeof out);
        int n = CUrl::urlEncode(c.in.data(), static_cast<int>(c.in.size()), out, c.size);
        EXPECT_EQ(n, static_cast<int>(c.out.size()));
        if (c.size > 0) {
            EXPECT_EQ(std::string(out), c.out);
            EXPECT_LE(n + 1, c.size);
        }
        // Nothing written past the limit.
        for (int i = c.size > 0 ? c.size : 0; i < static_cast<int>(sizeof out); ++i) ASSERT_EQ(out[i], '#');
        if (c.size >= 64) {
            EXPECT_EQ(CUrl::urlEncode(c.in), c.out);
        }
    }
}

TEST(CUrl, UrlDecodeUndoesTheEncoding) {
    const std::pair<std::string, std::string> cases[] = {
        {"a+b", "a b"},       {"%26%3d%3D", "&=="}, {"%B0", "\xB0"},  {"%00x", std::string("\0x", 2)},
        {"100%", "100%"},     {"%4", "%4"},         {"%zz1", "%zz1"}, {"%%41", "%A"},
        {"plain-._", "plain-._"},
    };
    for (const auto& c : cases) EXPECT_EQ(CUrl::urlDecode(c.first), c.second) << c.first;
    const std::string bytes = "pa ss&=%+\xE5\xB0\x8F~";
    EXPECT_EQ(CUrl::urlDecode(CUrl::urlEncode(bytes)), bytes);
}

TEST(ZBase64, Rfc4648Vectors) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& v : vectors) {
        std::string out = "stale";
        EXPECT_EQ(ZBase64::Encode(reinterpret_cast<const unsigned char*>(v.first.data()), v.first.size(), out), 1);
        EXPECT_EQ(out, v.second) << v.first;
    }
    std::string binary("\xff\x00\xfe", 3), out;
    ZBase64::Encode(reinterpret_cast<const unsigned char*>(binary.data()), binary.size(), out);
    EXPECT_EQ(out, "/wD+");
}

TEST(CUrl, Base64encodeOfTextsLeavesTheOutputAloneForEmptyInput) {
    std::string out = "kept";
    CUrl::base64encode(nullptr, out);
    EXPECT_EQ(out, "kept");
    CUrl::base64encode("", out);
    EXPECT_EQ(out, "kept");
    CUrl::base64encode("user:pass", out);
    EXPECT_EQ(out, "dXNlcjpwYXNz");
}
