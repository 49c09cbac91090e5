#include "FzClient/http/CHttpURLResponse.h"

#include <gtest/gtest.h>

using namespace GEngine;

TEST(CHttpURLResponse, ParsesStatusReasonAndLowerCasedFields) {
    CHttpURLResponse r;
    r.setResponseHead("HTTP/1.1  200   OK\r\n"
                      "Content-Length: 12\r\n"
                      "ABC: first\r\n"
                      "zeta:   spaced value  \r\n"
                      "abc: second\r\n"
                      "\r\n");
    EXPECT_EQ(r.getStatusCode(), 200);
    EXPECT_EQ(r.getReason(), "OK");
    EXPECT_EQ(r.getVersion(), "HTTP/1.1");
    EXPECT_STREQ(r.valueForHeader("content-length"), "12");
    EXPECT_STREQ(r.valueForHeader("abc"), "first"); // the first occurrence wins
    EXPECT_STREQ(r.valueForHeader("zeta"), "spaced value  ");
    EXPECT_EQ(r.valueForHeader("Content-Length"), nullptr);
    EXPECT_EQ(r.valueForHeader(nullptr), nullptr);
}

TEST(CHttpURLResponse, TwoWordReasonKeepsItsFirstWord) {
    CHttpURLResponse r;
    r.setResponseHead("HTTP/1.1 404 Not Found\r\n\r\n");
    EXPECT_EQ(r.getStatusCode(), 404);
    EXPECT_EQ(r.getReason(), "Not");
}

TEST(CHttpURLResponse, ContinueAndGarbageHeadsKeepNoFields) {
    CHttpURLResponse r;
    r.setResponseHead("HTTP/1.1 100 Continue\r\nX: y\r\n\r\n");
    EXPECT_EQ(r.getStatusCode(), 100);
    EXPECT_TRUE(r.fields().empty());
    r.setResponseHead("garbage\r\nX: y\r\n\r\n");
    EXPECT_EQ(r.getStatusCode(), 0);
    EXPECT_TRUE(r.fields().empty());
}

TEST(CHttpURLResponse, ALineWithoutColonDoesNotSwallowTheNextField) {
    CHttpURLResponse r;
    r.setResponseHead("HTTP/1.1 200 OK\r\nbroken line\r\nContent-Length: 3\r\n\r\n");
    EXPECT_STREQ(r.valueForHeader("content-length"), "3");
}

TEST(CHttpURLResponse, ResetsBeforeEachHead) {
    CHttpURLResponse r;
    r.setResponseHead("HTTP/1.1 206 Partial\r\nContent-Range: bytes 0-1/2\r\n\r\n");
    r.setResponseHead("HTTP/1.0 200 OK\r\n\r\n");
    EXPECT_EQ(r.getStatusCode(), 200);
    EXPECT_EQ(r.valueForHeader("content-range"), nullptr);
}
