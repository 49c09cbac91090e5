#include "FzClient/data/CLanguage.h"
#include "FzClient/data/TextCodec.h"
#include "tests/support/TestLanguage.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace GEngine;

// Texts are built on HTTP workers and the main thread at once: the fallback text,
// the time texts and the converters share no buffer.
TEST(TextThreads, FallbackTimeTextsAndConvertersOnManyThreads) {
    tillora::test::TestLanguage lang;
    std::vector<std::thread> threads;
    std::vector<int> failures(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < 300; ++i) {
                const int id = 90000 + t * 1000 + i;
                if (getErrStr(id) != "unknown action " + std::to_string(id) + ".") ++failures[t];
                if (utctime2str(0).rfind("[51049:", 0) != 0) ++failures[t];
                char gbk[16];
                if (utf8ToGbk("\xE4\xB8\xAD", gbk, sizeof gbk) != 3 || std::string(gbk) != "\xD6\xD0") ++failures[t];
            }
        });
    }
    for (std::thread& th : threads) th.join();
    for (int f : failures) EXPECT_EQ(f, 0);
}
