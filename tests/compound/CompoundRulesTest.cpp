// The compound rules as tables against a data pool: paging with its wrap, the
// ring of a recipe with what is met, the product a recipe makes, the shortfall
// text (of any length: names come from the base data, which an update replaces).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tinyxml.h>

#include "FzClient/compound/CompoundRules.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/XmlRead.h"
#include "FzCore/base/CAutoLock.h"
#include "tests/support/AtlasWorld.h"
#include "tests/support/DataPoolEnv.h"
#include "tests/support/TestLanguage.h"

using namespace GEngine;
namespace cr = GEngine::compoundrules;

namespace tillora::test {
namespace {

namespace aw = atlasworld;

// Builds the recipe through a pack row, so the tests follow the word layout of the row: word 0 is
// the id, 2 and 3 the level range, 4 to 15 six pairs of ingredient id and count, 16 and 17 the
// tool, 18 and 19 the result. The id 7 and the levels 1 to 50 are fixed, as no test here depends
// on them.
ComposeInfo recipeOf(const std::vector<std::pair<int, int>>& ingredients, int tool, int tools, int result = 2006,
                     int count = 1) {
    const respack::ComposeRow row = aw::recipe(7, 1, 50, ingredients, tool, tools, result, count);
    ComposeInfo r;
    r.nId = row.words[0];
    r.nMinLevel = row.words[2];
    r.nMaxLevel = row.words[3];
    for (int i = 0; i < 6; ++i) r.ingredients[i] = {row.words[4 + 2 * i], row.words[5 + 2 * i]};
    r.nToolId = row.words[16];
    r.nToolCount = row.words[17];
    r.nResultId = row.words[18];
    r.nResultCount = row.words[19];
    return r;
}

class CompoundRules : public ::testing::Test {
protected:
    // The base data has to be loaded before anything is held, because package entries point into
    // its records.
    void SetUp() override {
        pool = CDataPool::getInsance();
        ASSERT_TRUE(aw::loadBaseData(*pool, {}));
        // The expectations below are counted from this stock: two of 2001, five of 2002, three of
        // 2003 and one tool 4005. Product 2004 and tool 4004 are left out on purpose as things not
        // held.
        aw::hold(*pool, {{"Prdt", 2001, 2}, {"Prdt", 2002, 5}, {"Prdt", 2003, 3}, {"Prps", 4005, 1}});
    }
    void TearDown() override { CDataPool::destroy(); }

    // Members are built in this order before SetUp and torn down in reverse after TearDown, so the
    // pool is made and destroyed while the lock is held and the language is in place.
    DataPoolEnv folders{false};
    TestLanguage language{aw::texts()};
    CAutoLock lock{&CDataPool::s_critSec};
    CDataPool* pool = nullptr;
};

// From page 1 of 3 back gives 3, and from 3 forward gives 1. With one page, or none, both
// directions stay on page 1.
TEST(CompoundPaging, ForwardWrapsToTheFirstBackWrapsOnlyWithTwoOrMore) {
    struct Case {
        unsigned page;
        int count;
        unsigned next, prev;
    } cases[] = {{1, 3, 2, 3}, {2, 3, 3, 1}, {3, 3, 1, 2}, {1, 1, 1, 1}, {1, 2, 2, 2}, {1, 0, 1, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(cr::nextPage(c.page, c.count), c.next) << c.page << " of " << c.count;
        EXPECT_EQ(cr::prevPage(c.page, c.count), c.prev) << c.page << " of " << c.count;
    }
}

// The cells depend on how many kinds count: two take 1 and 4, three take 1, 3 and 5, four take 6,
// 2, 3 and 5. An entry is met when the held amount reaches its own count, so 2001 asked for 3 with
// 2 held fails.
TEST_F(CompoundRules, IngredientsTakeTheirRingCellsAndSayWhetherTheyAreHeld) {
    struct Case {
        std::vector<std::pair<int, int>> ingredients;
        std::vector<int> cells;
        std::vector<bool> met;
        bool allMet;
    } cases[] = {
        {{{2001, 2}, {2002, 6}}, {1, 4}, {true, false}, false},
        {{{2001, 3}, {2002, 5}, {2003, 3}}, {1, 3, 5}, {false, true, true}, false},
        {{{2001, 1}, {2002, 1}, {2003, 1}, {2001, 2}}, {6, 2, 3, 5}, {true, true, true, true}, true},
        // An empty slot (count 0) is no kind; a product the base data lacks is
        // one, never met.
        {{{2001, 1}, {2002, 0}, {2003, 1}}, {1, 4}, {true, true}, true},
        {{{2001, 1}, {9999, 1}}, {1}, {true}, false},
    };
    for (const Case& c : cases) {
        const cr::Ring ring = cr::ring(recipeOf(c.ingredients, 4005, 1), *pool);
        std::vector<int> cells;
        std::vector<bool> met;
        for (const cr::RingEntry& e : ring.entries) {
            cells.push_back(e.cell);
            met.push_back(e.met);
        }
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(met, c.met);
        EXPECT_EQ(ring.allMet, c.allMet);
    }
    const cr::Ring ring = cr::ring(recipeOf({{2001, 3}}, 4004, 2), *pool);
    EXPECT_EQ(ring.entries.at(0).text, "3");
    EXPECT_EQ(ring.entries.at(0).icon, 7501u);
    EXPECT_EQ(ring.entries.at(0).colour, 1u);
    EXPECT_TRUE(ring.hasTool);
    EXPECT_EQ(ring.toolIcon, 7604u);
    EXPECT_EQ(ring.toolColour, 10u);
    EXPECT_EQ(ring.toolText, "2");
    EXPECT_FALSE(ring.toolHeld) << "4004 is not held";
    EXPECT_TRUE(cr::ring(recipeOf({{2001, 3}}, 4005, 1), *pool).toolHeld);
    // Holding the right tool is not enough, its count matters too: one 4005 is held and two are
    // wanted.
    EXPECT_FALSE(cr::ring(recipeOf({{2001, 3}}, 4005, 2), *pool).toolHeld);
    EXPECT_FALSE(cr::ring(recipeOf({{2001, 3}}, 9999, 0), *pool).hasTool);
}

// The text is the name followed by the result count in brackets. Id 1001 is found in none of the
// four tables and yields icon 0 and an empty text.
TEST_F(CompoundRules, TheProductIsLookedUpAsToolSceneFeedOrProduct) {
    struct Case {
        int id;
        unsigned icon, colour;
        const char* text;
    } cases[] = {
        {4004, 7604, 10, "T4004(2)"}, {11201, 7601, 0, "S11201(2)"}, {3001, 7301, 0, "F3001(2)"},
        {2003, 7503, 3, "P2003(2)"},  {1001, 0, 0, ""},
    };
    for (const Case& c : cases) {
        const cr::Result r = cr::result(recipeOf({{2001, 1}}, 4005, 1, c.id, 2), *pool);
        EXPECT_EQ(r.icon, c.icon) << c.id;
        EXPECT_EQ(r.colour, c.colour) << c.id;
        EXPECT_EQ(r.text, c.text) << c.id;
    }
}

// A 53380 line carries the wanted and the missing amount: 2001 wants 3 with 2 held, hence "3 1". A
// 53381 line is a met ingredient and carries the wanted amount alone. The slot of 2002 has count 0
// and gets no line.
TEST_F(CompoundRules, TheShortfallListsEveryIngredientAndTheTool) {
    const ComposeInfo recipe = recipeOf({{2001, 3}, {2004, 2}, {2002, 0}, {2003, 3}}, 4004, 1);
    EXPECT_EQ(cr::shortfallText(recipe, *pool),
              "[53382:[53379]\n[53380:P2001 3 1]\n[53380:P2004 2 2]\n[53381:P2003 3]\n[53380:T4004 1 1]]");
}

TEST_F(CompoundRules, LongNamesFromTheBaseDataAreNeverCut) {
    // Seven lines of names far beyond a few kilobytes together.
    respack::BaseDataXml xml = aw::baseData({});
    const std::string longName(1500, 'N');
    // The long part goes in front, so the old name stays as the tail by which a line is recognised
    // below.
    for (auto& section : xml.sections)
        for (auto& element : section.elements)
            for (auto& attr : element.attrs)
                if (attr.first == "Name") attr.second = longName + attr.second;
    TiXmlDocument doc;
    ASSERT_TRUE(parseXmlText(doc, respack::writeBaseDataXml(xml).c_str()));
    ASSERT_TRUE(pool->getBaseData().loadBaseData(doc));
    // The package points into the base data it was bound to.
    pool->m_packageInfo.clearPackage();
    aw::hold(*pool, {{"Prdt", 2001, 2}, {"Prdt", 2002, 5}, {"Prdt", 2003, 3}});
    const ComposeInfo recipe =
        recipeOf({{2001, 1}, {2002, 1}, {2003, 1}, {2004, 1}, {2005, 1}, {2006, 1}}, 4004, 1);
    const std::string body = cr::shortfallText(recipe, *pool);
    // Six ingredients and the tool give seven names of more than 1500 characters, so the text must
    // exceed 10500.
    EXPECT_GT(body.size(), 7 * longName.size());
    // The last tail includes the closing brackets, which proves that the end of the text survives
    // as well.
    for (const char* tail : {"P2001 1", "P2002 1", "P2003 1", "P2004 1 1", "P2005 1 1", "P2006 1 1", "T4004 1 1]]"})
        EXPECT_NE(body.find(longName + tail), std::string::npos) << tail;
}

} // namespace
} // namespace tillora::test
