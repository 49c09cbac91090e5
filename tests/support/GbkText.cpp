/*
 * Converts through the client's own codec; failure is a non-fatal expectation, so execution
 * continues.
 */
#include "tests/support/GbkText.h"

#include <gtest/gtest.h>

#include "FzClient/data/TextCodec.h"

namespace tillora::test {

std::string gbk(const std::string& utf8) {
    std::string out;
    EXPECT_TRUE(GEngine::utf8ToGbk(utf8, out)) << utf8;
    return out;
}

} // namespace tillora::test
