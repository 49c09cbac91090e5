#include "FzClient/http/MD5.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace GEngine;

TEST(MD5, Rfc1321TestSuite) {
    const std::pair<std::string, std::string> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& v : suite) EXPECT_EQ(MD5::hexOf(v.first), v.second) << v.first;
}

TEST(MD5, PiecesOfAnySizeGiveTheSameDigest) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += static_cast<char>(i * 7);
    const std::string whole = MD5::hexOf(text);
    for (size_t step : {1u, 3u, 55u, 56u, 63u, 64u, 65u, 129u}) {
        MD5 md5;
        for (size_t off = 0; off < text.size(); off += step) md5.update(text.substr(off, step));
        md5.finalize();
        EXPECT_EQ(md5.hexDigest(), whole) << step;
    }
}

TEST(MD5, HexDigestIsEmptyBeforeFinalizeAndUpdateAfterItChangesNothing) {
    MD5 md5;
    md5.update(std::string("abc"));
    std::unique_ptr<char[]> before(md5.hex_digest());
    EXPECT_STREQ(before.get(), "");
    md5.finalize();
    md5.update(std::string("more"));
    md5.finalize();
    std::unique_ptr<char[]> after(md5.hex_digest());
    EXPECT_STREQ(after.get(), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(MD5, DigestsAWholeFile) {
    tillora::test::TempDir dir;
    std::string bytes;
    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>(i % 251);
    std::string path = dir.write("blob.bin", bytes);
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    MD5 fromFile(file); // closes the file
    EXPECT_EQ(fromFile.hexDigest(), MD5::hexOf(bytes));
    std::string empty = dir.write("empty.bin", "");
    MD5 fromEmpty(std::fopen(empty.c_str(), "rb"));
    EXPECT_EQ(fromEmpty.hexDigest(), "d41d8cd98f00b204e9800998ecf8427e");
}
