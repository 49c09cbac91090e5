#pragma once
#include <string>
#include <vector>

namespace tillora::test {

// The layering check: which folders may include which, read from a table
// (tests/layering/layers.txt), and which file pairs include each other.
//
// Table lines (# starts a comment):
//   layer <folder> <target>...   files under folder (the deepest layer named
//                                that holds them) may include their own folder
//                                and the targets; "-" for nothing else
//   file <pair> <target>...      the pair (path without extension) has a rule
//                                of its own: only itself and the targets
//   allow <file> <header> <reason...>
//                                one include against the rules, with its reason
//   pair <pair> <pair> <reason...>
//                                two pairs that include each other and are
//                                still to be taken apart, with the reason
// A target is a folder (everything under it) or a pair.
struct LayerRule {
    bool filePair = false;
    std::string scope;
    std::vector<std::string> targets;
};

struct LayerAllowance {
    std::string from;
    std::string to;
    std::string reason;
};

struct LayerTable {
    std::vector<LayerRule> rules;
    std::vector<LayerAllowance> allowances;
    // from < to: "pair" lines are kept in that order whichever way they were written.
    std::vector<LayerAllowance> pairs;
    // Lines the reader did not understand, with their numbers.
    std::vector<std::string> errors;
};

// A source file by its path from the repository root, and its quoted includes.
struct SourceFile {
    std::string path;
    std::vector<std::string> includes;
};

LayerTable parseLayerTable(const std::string& text);
// The quoted includes of a file's text, in order.
std::vector<std::string> quotedIncludes(const std::string& text);
// Every .h and .cpp under the folders the table's layers are in.
std::vector<SourceFile> scanSources(const std::string& root, const LayerTable& table);

// One line per include against the table, and per allowance no include needs.
std::vector<std::string> includesAgainstTable(const LayerTable& table, const std::vector<SourceFile>& files);
// One line per two pairs that include each other ("a <-> b", a before b) and the
// table does not list, and per listed pair that no longer does.
std::vector<std::string> pairsIncludingEachOther(const LayerTable& table, const std::vector<SourceFile>& files);

} // namespace tillora::test
