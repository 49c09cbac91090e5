/*
 * Holds the quoted includes of a source tree against a text table of layers. parseLayerTable turns
 * the table into rules, allowances and accepted mutual pairs, and collects bad lines as errors
 * instead of stopping. scanSources reads the files under the top folders the rules name, and the
 * two checks work on that list: one tests each include against the rule of its file, the other
 * looks for pairs that include each other. Both also report table entries that have become
 * needless. Neither looks at the parse errors, so the caller has to.
 */
#include "tests/support/LayerCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace tillora::test {

namespace {

// Strips the extension, so a header and its source share one name: "base/File.cpp" and
// "base/File.h" both give "base/File". A dot in a folder name does not count, so "v1.2/File" stays
// as it is.
std::string pairOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    return (dot == std::string::npos || (slash != std::string::npos && dot < slash)) ? path : path.substr(0, dot);
}

// The slash after the folder is required, so "base2/File.h" is not under "base". A path is not
// under itself either.
bool under(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// The target names the header's pair or a folder that holds it.
bool matches(const std::string& header, const std::string& target) {
    return pairOf(header) == target || under(header, target);
}

// The rule a file follows: its pair's own, else the deepest layer holding it.
const LayerRule* ruleFor(const LayerTable& table, const std::string& path) {
    const std::string pair = pairOf(path);
    const LayerRule* best = nullptr;
    for (const LayerRule& rule : table.rules) {
        if (rule.filePair) {
            // A rule for the pair wins at once, wherever it stands in the table and however deep
            // the layers around it are.
            if (rule.scope == pair) return &rule;
            continue;
        }
        // Scopes that hold the same path are prefixes of one another, so the longest is the
        // deepest: for "a/b/File.h" the scope "a/b" beats "a". Of two rules with the same scope
        // the first one stays.
        if (under(path, rule.scope) && (!best || rule.scope.size() > best->scope.size())) best = &rule;
    }
    return best;
}

std::string describe(const LayerRule& rule) {
    std::string s = (rule.filePair ? "the pair " : "") + rule.scope + " may include " +
                    (rule.filePair ? "itself" : "its own folder");
    for (const std::string& t : rule.targets) s += ", " + t;
    return s;
}

} // namespace

// One entry per line: "layer" or "file" takes a scope and its targets, "allow" or "pair" takes two
// paths and a reason. A line with an error adds only its message, and parsing goes on with the
// next.
LayerTable parseLayerTable(const std::string& text) {
    LayerTable table;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const size_t hash = line.find('#');
        // The cut happens before any keyword is read, so a reason cannot contain a "#" either.
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string keyword;
        // Blank lines and lines with only a comment end here, but they have been counted, so error
        // messages keep the numbers of the text.
        if (!(words >> keyword)) continue;
        if (keyword == "layer" || keyword == "file") {
            LayerRule rule;
            rule.filePair = keyword == "file";
            if (!(words >> rule.scope)) {
                table.errors.push_back("line " + std::to_string(number) + ": " + keyword + " without a scope");
                continue;
            }
            std::string target;
            while (words >> target)
                if (target != "-") rule.targets.push_back(target);
            table.rules.push_back(rule);
        } else if (keyword == "allow" || keyword == "pair") {
            LayerAllowance allow;
            words >> allow.from >> allow.to;
            std::getline(words >> std::ws, allow.reason);
            // When the reason is empty, find_last_not_of gives npos, and npos + 1 wraps to 0, so
            // the erase is still valid.
            allow.reason.erase(allow.reason.find_last_not_of(" \t") + 1);
            if (allow.from.empty() || allow.to.empty() || allow.reason.empty()) {
                table.errors.push_back("line " + std::to_string(number) + ": " + keyword +
                                       " needs two paths and a reason");
                continue;
            }
            if (keyword == "allow") {
                table.allowances.push_back(allow);
            } else {
                // Stored in sorted order, because pairsIncludingEachOther looks up each couple
                // only with the smaller name first.
                if (allow.to < allow.from) std::swap(allow.from, allow.to);
                table.pairs.push_back(allow);
            }
        } else {
            table.errors.push_back("line " + std::to_string(number) + ": unknown keyword " + keyword);
        }
    }
    return table;
}

std::vector<std::string> quotedIncludes(const std::string& text) {
    // The "#" must be the first thing on the line after blanks, so includes behind "//" are left
    // out, as are those in angle brackets.
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> out;
    std::istringstream lines(text);
    std::string line;
    std::smatch m;
    while (std::getline(lines, line))
        if (std::regex_search(line, m, include)) out.push_back(m[1]);
    return out;
}

std::vector<SourceFile> scanSources(const std::string& root, const LayerTable& table) {
    namespace fs = std::filesystem;
    std::set<std::string> tops;
    // Only the first folder of each scope is kept, so "a/b" and "a/c" lead to one walk of "a" and
    // no file is read twice.
    for (const LayerRule& rule : table.rules) tops.insert(rule.scope.substr(0, rule.scope.find('/')));
    std::vector<SourceFile> files;
    for (const std::string& top : tops) {
        const fs::path base = fs::path(root) / top;
        if (!fs::is_directory(base)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(base)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            // Paths are made relative to the root and written with forward slashes, the form that
            // the scopes and includes are compared in.
            files.push_back({fs::relative(entry.path(), root).generic_string(), quotedIncludes(text.str())});
        }
    }
    // A directory walk has no fixed order; sorting keeps the findings in the same order from run
    // to run.
    std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

std::vector<std::string> includesAgainstTable(const LayerTable& table, const std::vector<SourceFile>& files) {
    std::vector<std::string> findings;
    std::set<size_t> used;
    for (const SourceFile& file : files) {
        const LayerRule* rule = ruleFor(table, file.path);
        // Files under a top folder that no rule covers are not checked here.
        if (!rule) continue;
        for (const std::string& header : file.includes) {
            // A file rule permits only headers of its own pair. A layer rule permits everything
            // below its scope, including subfolders that have a deeper rule of their own.
            bool fine = rule->filePair ? pairOf(header) == rule->scope
                                       : (pairOf(header) == pairOf(file.path) || under(header, rule->scope));
            for (const std::string& target : rule->targets) fine = fine || matches(header, target);
            // Headers outside the layers (the system's, generated ones) are not the table's.
            if (!ruleFor(table, header)) fine = true;
            // Allowances are tried only when the rules refuse the include, and they match full
            // paths with extensions. One for an include the table already permits is therefore
            // never marked as used and gets reported below. The same goes for the second of two
            // equal allowances.
            for (size_t i = 0; !fine && i < table.allowances.size(); ++i) {
                if (table.allowances[i].from == file.path && table.allowances[i].to == header) {
                    fine = true;
                    used.insert(i);
                }
            }
            if (!fine) findings.push_back(file.path + " includes " + header + " (" + describe(*rule) + ")");
        }
    }
    for (size_t i = 0; i < table.allowances.size(); ++i)
        if (!used.count(i))
            findings.push_back("allow " + table.allowances[i].from + " " + table.allowances[i].to +
                               " is needed no more");
    return findings;
}

// Finds direct mutual includes only; a ring through three pairs is not reported.
std::vector<std::string> pairsIncludingEachOther(const LayerTable& table, const std::vector<SourceFile>& files) {
    std::map<std::string, std::set<std::string>> includes;
    for (const SourceFile& file : files) {
        // Includes of the header and the source are merged, so a.h including b.h and b.cpp
        // including a.h already count as mutual.
        std::set<std::string>& of = includes[pairOf(file.path)];
        for (const std::string& header : file.includes) of.insert(pairOf(header));
    }
    const auto listed = [&](const std::string& a, const std::string& b) {
        for (const LayerAllowance& pair : table.pairs)
            if (pair.from == a && pair.to == b) return true;
        return false;
    };
    std::vector<std::string> findings;
    std::set<std::pair<std::string, std::string>> found;
    for (const auto& [a, ofA] : includes)
        for (const std::string& b : ofA) {
            // Reports each couple once, from its smaller name, and drops a pair that includes its
            // own header.
            if (!(a < b)) continue;
            auto other = includes.find(b);
            if (other == includes.end() || !other->second.count(a)) continue;
            // Recorded even when the table lists the couple, since the loop below takes a listed
            // pair that is absent here as outdated.
            found.insert({a, b});
            if (!listed(a, b)) findings.push_back(a + " <-> " + b);
        }
    for (const LayerAllowance& pair : table.pairs)
        if (!found.count({pair.from, pair.to}))
            findings.push_back("pair " + pair.from + " " + pair.to + " include each other no more");
    return findings;
}

} // namespace tillora::test
