#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Writes the breeding tables "/res/match.dat" and "/res/qvmt.dat" (little-endian
// 32-bit words).
namespace respack {

// Normal record: the pair key (a * 100000 + b), then four outcome words.
struct MatchRow {
    uint32_t key = 0;
    std::array<uint32_t, 4> outcome{};
};

// Advanced record, 17 words: key, grade, minimum level, kind 1, rate 1, result
// kind, rate 2, then five {collection slot, minimum collection level}.
struct AdvancedRow {
    uint32_t key = 0;
    uint32_t grade = 0;
    int32_t minLevel = 0;
    uint32_t kind1 = 0;
    uint32_t rate1 = 0;
    uint32_t result = 0;
    uint32_t rate2 = 0;
    std::array<std::pair<uint32_t, int32_t>, 5> needs{};
};

// Compound record, 20 words; words 2 and 3 are the level range.
struct ComposeRow {
    std::array<int32_t, 20> words{};
};

struct QvmtDat {
    std::vector<std::pair<int32_t, int32_t>> substitutes;  // at most 255
    std::vector<AdvancedRow> advanced;  // written sorted by key (stable)
    std::vector<ComposeRow> compose;
};

// Records are written sorted by key (equal keys keep their order).
std::string writeMatchDat(std::vector<MatchRow> rows);
// False when there are more than 255 substitute pairs (the header holds 255).
bool writeQvmtDat(const QvmtDat& data, std::string& out, std::string* error = nullptr);

} // namespace respack
