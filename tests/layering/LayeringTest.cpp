// Which folders may include which: the source tree against tests/layering/layers.txt,
// and no two file pairs that include each other. The check itself first, on small
// trees that show each fault.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/LayerCheck.h"

#include <gtest/gtest.h>

using namespace tillora::test;

namespace {

using Lines = std::vector<std::string>;

// Ends each entry with a newline, so a failed check prints one finding per line. An empty list
// gives the empty string, which the source-tree tests compare against.
std::string joined(const Lines& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

// The order matters: ReadsItsTable reads these rules by index, with the file rule last at 5. The
// targets name Core, which has no line of its own and stands for both Core/base and Core/ui.
const char* const kSmallTable = R"(
layer Core/base   -
layer Core/ui     Core/base        # below: base only
layer Game        Core
layer Game/ctrl   Core Game/data
layer Game/data   Core
file  Game/Nav    Core Game/data Game/Registry
allow Game/data/Pool.cpp Game/ctrl/Bar.h   the pool tells the bar   # a reason
)";

// The findings are compared as a whole vector, so their wording, number and order must all match.
struct Case {
    const char* name;
    std::vector<SourceFile> files;
    Lines findings;
};

// Each case: a few files, and what the check says of them (nothing when they
// keep to the table).
std::vector<Case> includeCases() {
    // The paths are made up and nothing is read from disk. A finding's text names the rule that
    // decided and its targets, so changing a rule in kSmallTable means changing the texts here
    // too.
    return {
        {"own folder and what the layer lists",
         {{"Core/ui/View.cpp", {"Core/ui/View.h", "Core/base/Node.h"}}, {"Game/ctrl/Bar.cpp", {"Game/data/Pool.h"}}},
         {}},
        {"a lower layer including a higher one",
         {{"Core/base/Node.cpp", {"Core/ui/View.h"}}},
         {"Core/base/Node.cpp includes Core/ui/View.h (Core/base may include its own folder)"}},
        {"the deepest layer decides: data is not the top level",
         {{"Game/data/Herd.cpp", {"Game/Nav.h"}}},
         {"Game/data/Herd.cpp includes Game/Nav.h (Game/data may include its own folder, Core)"}},
        {"a folder not named follows the one above it",
         {{"Game/shop/Shop.cpp", {"Game/ctrl/Bar.h", "Core/ui/View.h"}}},
         {}},
        {"a pair's own rule is stricter than its folder's",
         {{"Game/Nav.cpp", {"Game/Nav.h", "Game/Registry.h", "Game/data/Pool.h", "Game/Welcome.h"}}},
         {"Game/Nav.cpp includes Game/Welcome.h (the pair Game/Nav may include itself, Core, Game/data, "
          "Game/Registry)"}},
        {"an allowance lets its one include through, no other",
         {{"Game/data/Pool.cpp", {"Game/ctrl/Bar.h", "Game/ctrl/Tab.h"}}},
         {"Game/data/Pool.cpp includes Game/ctrl/Tab.h (Game/data may include its own folder, Core)"}},
    };
}

TEST(LayerCheck, ReadsItsTable) {
    const LayerTable table = parseLayerTable(kSmallTable);
    EXPECT_TRUE(table.errors.empty()) << joined(table.errors);
    // Five layer lines and one file line make six. This must be an ASSERT, because the checks
    // below index up to rules[5].
    ASSERT_EQ(table.rules.size(), 6u);
    EXPECT_TRUE(table.rules[0].targets.empty()) << "- is nothing";
    EXPECT_EQ(table.rules[1].targets, Lines{"Core/base"}) << "a comment ends the line";
    EXPECT_TRUE(table.rules[5].filePair);
    ASSERT_EQ(table.allowances.size(), 1u);
    // The reason runs from after the second path to the #, without the spaces around it.
    EXPECT_EQ(table.allowances[0].reason, "the pool tells the bar");

    // One faulty line of each kind. Parsing goes on after an error, and lines are counted from 1.
    // The keyword must match whole, so "layers" is unknown and not read as "layer".
    const LayerTable bad = parseLayerTable("layer\nallow A.cpp B.h\nlayers X Y\npair A\n");
    EXPECT_EQ(bad.errors, (Lines{"line 1: layer without a scope", "line 2: allow needs two paths and a reason",
                                 "line 3: unknown keyword layers", "line 4: pair needs two paths and a reason"}));
}

TEST(LayerCheck, FindsEveryIncludeAgainstTheTable) {
    const LayerTable table = parseLayerTable(kSmallTable);
    for (const Case& c : includeCases()) {
        SCOPED_TRACE(c.name);
        // A copy, since the case is const and gets one more entry. In the allowance case
        // Game/data/Pool.cpp is then listed twice, and its forbidden include of Tab.h must still
        // be found once.
        std::vector<SourceFile> files = c.files;
        // The allowance is used in every case, so only the case's own findings show.
        files.push_back({"Game/data/Pool.cpp", {"Game/ctrl/Bar.h"}});
        EXPECT_EQ(includesAgainstTable(table, files), c.findings);
    }
}

TEST(LayerCheck, AnAllowanceNoIncludeNeedsIsReported) {
    const LayerTable table = parseLayerTable(kSmallTable);
    // The only include stays in its own folder, so no rule is broken and the unused allowance is
    // the sole finding.
    EXPECT_EQ(includesAgainstTable(table, {{"Game/data/Pool.cpp", {"Game/data/Pool.h"}}}),
              Lines{"allow Game/data/Pool.cpp Game/ctrl/Bar.h is needed no more"});
}

TEST(LayerCheck, FindsPairsThatIncludeEachOtherThroughHeaderOrSource) {
    // A pair is a path without its extension. Bar.cpp includes BarListener.h and BarListener.cpp
    // includes Bar.h, which counts as mutual although neither header includes the other.
    const std::vector<SourceFile> files = {
        {"Game/Bar.h", {}},
        {"Game/Bar.cpp", {"Game/Bar.h", "Game/BarListener.h"}},
        {"Game/BarListener.h", {}},
        {"Game/BarListener.cpp", {"Game/BarListener.h", "Game/Bar.h"}},
        // One way only: the tab knows the bar, the bar not the tab.
        {"Game/Tab.h", {"Game/Bar.h"}},
        {"Game/Tab.cpp", {"Game/Tab.h"}},
        // Headers that include each other.
        {"Game/A.h", {"Game/B.h"}},
        {"Game/B.h", {"Game/A.h"}},
    };
    // The empty table excuses no pair. Game/A comes first although its files are listed last.
    EXPECT_EQ(pairsIncludingEachOther(LayerTable{}, files),
              (Lines{"Game/A <-> Game/B", "Game/Bar <-> Game/BarListener"}));

    // A pair still to be taken apart is listed, either way round; a listed pair
    // that no longer includes each other is reported, so the list only shrinks.
    const LayerTable table = parseLayerTable("pair Game/B Game/A  the headers share a record\n"
                                             "pair Game/Tab Game/Bar  folded already\n");
    // Listing B before A still silences Game/A <-> Game/B. The stale entry, written Tab then Bar,
    // is reported as Bar then Tab.
    EXPECT_EQ(pairsIncludingEachOther(table, files),
              (Lines{"Game/Bar <-> Game/BarListener", "pair Game/Bar Game/Tab include each other no more"}));
}

TEST(LayerCheck, ReadsQuotedIncludesOnly) {
    // Blanks before and after the # are accepted, and text after the closing quote is dropped.
    EXPECT_EQ(quotedIncludes("#include \"A/B.h\"\n  #  include \"C.h\" // why\n#include <vector>\n"
                             "// #include \"D.h\" in a comment\n"),
              (Lines{"A/B.h", "C.h"}));
}

// ---- the source tree ----------------------------------------------------------

std::string fileText(const char* path) {
    // A file that can't be opened gives an empty string and no error, so callers must check that
    // something was read.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

LayerTable projectTable() { return parseLayerTable(fileText(TILLORA_LAYER_TABLE)); }

TEST(Layering, TheTableReadsAndKeepsFzClientsExceptionsFew) {
    const LayerTable table = projectTable();
    EXPECT_TRUE(table.errors.empty()) << joined(table.errors);
    EXPECT_FALSE(table.rules.empty());
    // rfind with position 0 looks only at the start of the path: "FzClient/x" gives 0,
    // "tests/FzClient/x" gives npos.
    int inFzClient = 0;
    for (const LayerAllowance& allow : table.allowances)
        if (allow.from.rfind("FzClient/", 0) == 0) ++inFzClient;
    EXPECT_LE(inFzClient, 2);
    for (const LayerAllowance& allow : table.allowances)
        EXPECT_EQ(allow.from.rfind("FzCore/", 0), std::string::npos) << "FzCore includes nothing above it";
}

TEST(Layering, EveryIncludeKeepsToTheTable) {
    const LayerTable table = projectTable();
    const std::vector<SourceFile> files = scanSources(TILLORA_SOURCE_DIR, table);
    // With no files scanned there would be no include to fault, so a wrong directory could pass
    // unnoticed.
    ASSERT_GT(files.size(), 100u) << "the sources were not found";
    // This also fails when the table holds an allowance that no include uses.
    EXPECT_EQ(joined(includesAgainstTable(table, files)), "");
}

TEST(Layering, NoTwoFilePairsIncludeEachOther) {
    const LayerTable table = projectTable();
    const std::vector<SourceFile> files = scanSources(TILLORA_SOURCE_DIR, table);
    ASSERT_GT(files.size(), 100u) << "the sources were not found";
    // Fails too when a listed pair no longer includes each other; its line must then leave the
    // table.
    EXPECT_EQ(joined(pairsIncludingEachOther(table, files)), "");
}

// The maintainers' map shows the rules as the table has them, in its order.
TEST(Layering, TheArchitectureNotesShowTheTablesRules) {
    const LayerTable table = projectTable();
    LayerTable shown;
    std::istringstream lines(fileText(TILLORA_ARCHITECTURE_DOC));
    std::string line;
    // Only lines indented by exactly four spaces count, each parsed as a table of its own. at(0)
    // throws if such a line yields no rule, which fails the test.
    while (std::getline(lines, line))
        if (line.rfind("    layer ", 0) == 0 || line.rfind("    file ", 0) == 0)
            shown.rules.push_back(parseLayerTable(line).rules.at(0));
    // Stops here on a mismatch, since the loop below indexes both lists by the table's size.
    ASSERT_EQ(shown.rules.size(), table.rules.size()) << "docs/ARCHITECTURE.md lists another number of rules";
    for (size_t i = 0; i < table.rules.size(); ++i) {
        SCOPED_TRACE(table.rules[i].scope);
        EXPECT_EQ(shown.rules[i].filePair, table.rules[i].filePair);
        EXPECT_EQ(shown.rules[i].scope, table.rules[i].scope);
        EXPECT_EQ(shown.rules[i].targets, table.rules[i].targets);
    }
}

// Navigation includes no screen or dialog: its pair has a rule of its own that
// names no screen folder and not the top level.
TEST(Layering, NavigationHasItsOwnRuleWithoutScreens) {
    const LayerTable table = projectTable();
    // Points into table.rules, so the table must stay alive and unchanged while this is used.
    const LayerRule* navigation = nullptr;
    for (const LayerRule& rule : table.rules)
        if (rule.filePair && rule.scope == "FzClient/NavigateAction") navigation = &rule;
    ASSERT_NE(navigation, nullptr);
    // The bare top level is refused only as a whole name, so a target such as FzClient/data
    // passes. The two screen folders are refused by prefix, which covers their subfolders.
    for (const std::string& target : navigation->targets) {
        EXPECT_NE(target, "FzClient") << "the top level holds screens";
        EXPECT_EQ(target.rfind("FzClient/mainFrame", 0), std::string::npos);
        EXPECT_EQ(target.rfind("FzClient/messFrame", 0), std::string::npos);
    }
}

} // namespace
