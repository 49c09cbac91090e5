// The query values the local services' addresses carry: unreserved bytes as they
// are, everything else (Chinese, '+', '&', '=', spaces, controls) as %XX, so a
// value can never add a key of its own.
#include "Platform/services/QueryValue.h"

#include <gtest/gtest.h>

using GEngine::queryValue;

TEST(QueryValue, OnlyUnreservedBytesStandAsTheyAre) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"Az09-._~", "Az09-._~"},
        {"a b+c", "a%20b%2Bc"},
        {"x&Pwd=1", "x%26Pwd%3D1"},
        {"/?#%", "%2F%3F%23%25"},
        {"牧", "%E7%89%A7"},
        {std::string("\0\n\xff", 3), "%00%0A%FF"},
    };
    for (const auto& c : cases) EXPECT_EQ(queryValue(c.in), c.out) << c.in;
}
