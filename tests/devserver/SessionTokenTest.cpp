// The session and key tokens the server hands out: as many hex digits as asked
// for, from the whole byte (both halves used), and never the same twice.
#include "tools/devserver/lib/AccountBook.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using devserver::AccountBook;

TEST(SessionToken, HasTheAskedLengthInLowerHexAndNeverRepeats) {
    std::set<std::string> seen;
    std::set<char> digits;
    for (size_t length : {0u, 1u, 7u, 16u, 32u, 33u}) {
        SCOPED_TRACE(length);
        const std::string token = AccountBook::randomHex(length);
        EXPECT_EQ(token.size(), length);
        EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
    for (int i = 0; i < 2000; ++i) {
        const std::string token = AccountBook::randomHex(32);
        EXPECT_TRUE(seen.insert(token).second) << token;
        digits.insert(token.begin(), token.end());
    }
    // 64 000 digits: every one of the sixteen shows up, high halves included.
    EXPECT_EQ(digits.size(), 16u);
}
