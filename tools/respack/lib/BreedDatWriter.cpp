/*
 * Lays out the two breeding tables as a header of counts and sizes followed by fixed-size records.
 * Keyed records are sorted first, while substitutes and compose rows keep the caller's order.
 */
#include "tools/respack/lib/BreedDatWriter.h"

#include "FzCore/base/CByteWriter.h"

#include <algorithm>

namespace respack {

std::string writeMatchDat(std::vector<MatchRow> rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const MatchRow& a, const MatchRow& b) { return a.key < b.key; });
    GEngine::CByteWriter w;
    w.u32le(0x31544D4D);  // "MMT1"
    w.u32le(1);
    // The total size in bytes, header included: four header words, then five words a row, so two
    // rows give 56.
    w.u32le(static_cast<uint32_t>(16 + 20 * rows.size()));
    w.u32le(static_cast<uint32_t>(rows.size()));
    for (const MatchRow& r : rows) {
        w.u32le(r.key);
        for (uint32_t v : r.outcome) w.u32le(v);
    }
    return w.take();
}

bool writeQvmtDat(const QvmtDat& data, std::string& out, std::string* error) {
    constexpr size_t kPairs = 255;
    // Checked before anything is written, as a larger count would make the padding subtraction
    // below wrap around. On failure out is untouched.
    if (data.substitutes.size() > kPairs) {
        if (error) *error = "at most 255 substitute pairs fit the header";
        return false;
    }
    std::vector<AdvancedRow> advanced = data.advanced;
    std::stable_sort(advanced.begin(), advanced.end(),
                     [](const AdvancedRow& a, const AdvancedRow& b) { return a.key < b.key; });
    GEngine::CByteWriter w;
    w.u32le(0x31544D51);  // "QMT1"
    w.u32le(1);
    // The pair area counts in full however many pairs are used: one advanced and one compose row
    // give 24 + 2040 + 68 + 80 = 2212.
    w.u32le(static_cast<uint32_t>(24 + 8 * kPairs + 68 * advanced.size() + 80 * data.compose.size()));
    w.u32le(static_cast<uint32_t>(advanced.size()));
    w.u32le(static_cast<uint32_t>(data.substitutes.size()));
    w.u32le(static_cast<uint32_t>(data.compose.size()));
    for (const auto& [id, value] : data.substitutes) {
        w.i32le(id);
        w.i32le(value);
    }
    // Fills the unused pair slots, so the advanced records begin at byte 2064 whatever the number
    // of pairs.
    w.zeros(8 * (kPairs - data.substitutes.size()));
    for (const AdvancedRow& r : advanced) {
        w.u32le(r.key);
        w.u32le(r.grade);
        w.i32le(r.minLevel);
        w.u32le(r.kind1);
        w.u32le(r.rate1);
        w.u32le(r.result);
        w.u32le(r.rate2);
        for (const auto& [slot, level] : r.needs) {
            w.u32le(slot);
            w.i32le(level);
        }
    }
    for (const ComposeRow& c : data.compose)
        for (int32_t v : c.words) w.i32le(v);
    out = w.take();
    return true;
}

} // namespace respack
