// The local server's table of texts: one Chinese text for every id, each one
// the client can hold (GBK), each told apart from the others once filled in,
// with its numbers and names going in through the checked formatter.
#include "FzClient/data/TextCodec.h"
#include "tools/devserver/lib/ServerTexts.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>

using devserver::ServerTexts;
using S = devserver::ServerTexts;

namespace {

S::Id idAt(int i) { return static_cast<S::Id>(i); }

// The text filled with a number or a name for each of its arguments.
S::Text filled(S::Id id) {
    const std::string kinds = S::arguments(id);
    if (kinds.empty()) return S::say(id);
    if (kinds == "d") return S::say(id, 37);
    if (kinds == "s") return S::say(id, std::string("小美"));
    ADD_FAILURE() << "no sample for the arguments " << kinds << " of " << id;
    return S::say(id);
}

bool hasAsciiLetter(const std::string& text) {
    for (unsigned char c : text)
        if (std::isalpha(c)) return true;
    return false;
}

TEST(ServerTexts, EveryIdHasAChineseTextTheClientCanHold) {
    std::set<std::string> seen;
    for (int i = 0; i < S::kCount; ++i) {
        const S::Text text = filled(idAt(i));
        SCOPED_TRACE(std::string(S::pattern(idAt(i))));
        EXPECT_EQ(text.id(), idAt(i));
        ASSERT_FALSE(text.utf8().empty()) << "id " << i << " has no text";
        EXPECT_FALSE(hasAsciiLetter(text.utf8())) << text.utf8();
        EXPECT_EQ(text.utf8().find('%'), std::string::npos) << text.utf8();
        EXPECT_TRUE(seen.insert(S::pattern(idAt(i))).second) << "written twice";
        // The client holds server texts as GBK: a character without a GBK code
        // would turn into "*" on the way.
        std::string gbk, back;
        ASSERT_TRUE(GEngine::utf8ToGbk(text.utf8(), gbk));
        ASSERT_TRUE(GEngine::gbkToUtf8(gbk, back));
        EXPECT_EQ(back, text.utf8());
    }
}

TEST(ServerTexts, EveryPatternTakesTheArgumentsItDeclares) {
    for (int i = 0; i < S::kCount; ++i) {
        const S::Id id = idAt(i);
        const std::string kinds = S::arguments(id);
        SCOPED_TRACE(S::pattern(id));
        // What the table declares is what the formatter checks the text for.
        if (kinds.empty())
            EXPECT_TRUE(GEngine::CTextFormat::fits(S::pattern(id), {}));
        else if (kinds == "d")
            EXPECT_TRUE(GEngine::CTextFormat::fits(S::pattern(id), {37LL}));
        else
            EXPECT_TRUE(GEngine::CTextFormat::fits(S::pattern(id), {"小美"}));
        EXPECT_EQ(std::strchr(S::pattern(id), '%') != nullptr, !kinds.empty());
    }
}

TEST(ServerTexts, EachFilledTextIsRecognisedAsItsOwnAndNoOther) {
    for (int i = 0; i < S::kCount; ++i) {
        const S::Text text = filled(idAt(i));
        EXPECT_EQ(S::recognise(text.utf8()), (std::vector<S::Id>{idAt(i)})) << text.utf8();
    }
    EXPECT_TRUE(S::recognise("harvested 3").empty());
    EXPECT_TRUE(S::recognise("收获了件产品").empty());
}

TEST(ServerTexts, NumbersAndNamesAreFilledInAndNeverAFormat) {
    EXPECT_EQ(S::say(S::Harvested, 3).utf8(), "收获了3件产品");
    EXPECT_EQ(S::say(S::BoxHeldGold, 20LL).utf8(), "宝箱里有20金币");
    EXPECT_EQ(S::say(S::NoRanch, std::string("20009")).utf8(), "没有这个牧场（20009）");
    // A nickname is text: its conversions stay as they are.
    EXPECT_EQ(S::say(S::VisitorStole, std::string("%s%n%d")).utf8(), "%s%n%d偷了你牧场的东西");
    // Arguments the text does not take leave its conversions out, never in.
    EXPECT_EQ(S::say(S::Harvested).utf8(), "收获了件产品");
    EXPECT_EQ(S::say(S::Harvested, std::string("3")).utf8(), "收获了件产品");
    EXPECT_EQ(S::say(S::NothingToHarvest, 3).utf8(), "没有可以收获的产品");
}

TEST(ServerTexts, RefusalsCarryTheirCodeAndOtherTextsSuccess) {
    EXPECT_EQ(S::say(S::NothingToHarvest).code(), 35031);
    EXPECT_EQ(S::say(S::MessageGone).code(), 10009);
    EXPECT_EQ(S::say(S::NoneToDrop).code(), 90001);
    EXPECT_EQ(S::say(S::Harvested, 1).code(), 10000);
    EXPECT_EQ(S::Text().code(), 10000);
    EXPECT_TRUE(S::Text().utf8().empty());
}

} // namespace
