/*
 * Loads two binary tables of breeding records and answers which record applies to a pair of kinds.
 * The load methods read the files into memory and check the counts against the file size before
 * filling the vectors. Lookups then run on those vectors alone: binary searches by pair key for
 * normal and advanced records, linear scans for substitutes and compose records. searchPair joins
 * them, trying the pair as given first and then with substitutes. The binary searches rely on
 * records lying in ascending key order in the file, since nothing here sorts them.
 */
#include "FzClient/data/CGetBreedCompendInfo.h"

#include "FzCore/base/CByteReader.h"
#include "FzCore/base/FileBytes.h"

#include <cstring>

namespace GEngine {

namespace {

// A null error pointer means the caller doesn't want the text, so it is dropped.
void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

constexpr uint64_t kMaxTableFile = 64ull << 20;

} // namespace

void CGetBreedCompendInfo::clear() {
    m_match.clear();
    m_adv.clear();
    m_compose.clear();
    m_substitutes.clear();
    std::memset(m_matchHeader, 0, sizeof m_matchHeader);
    std::memset(m_advHeader, 0, sizeof m_advHeader);
}

// The two tables load independently: if one can't be read its records stay empty while the other
// is still usable. Neither result is passed on.
void CGetBreedCompendInfo::loadBreedData(const std::string& runPath) {
    getBreedCompendInfo(runPath + "/res/match.dat");
    getHighBreedCompendInfo(runPath + "/res/qvmt.dat");
}

bool CGetBreedCompendInfo::getBreedCompendInfo(const std::string& path, std::string* error) {
    std::string bytes;
    if (!readWholeFile(path, bytes, kMaxTableFile)) {
        m_match.clear();
        setError(error, "cannot read " + path);
        return false;
    }
    return loadMatchBytes(bytes, error);
}

bool CGetBreedCompendInfo::getHighBreedCompendInfo(const std::string& path, std::string* error) {
    std::string bytes;
    if (!readWholeFile(path, bytes, kMaxTableFile)) {
        m_adv.clear();
        m_compose.clear();
        m_substitutes.clear();
        setError(error, "cannot read " + path);
        return false;
    }
    return loadQvmtBytes(bytes, error);
}

bool CGetBreedCompendInfo::loadMatchBytes(const std::string& bytes, std::string* error) {
    m_match.clear();
    std::memset(m_matchHeader, 0, sizeof m_matchHeader);
    CByteReader r(bytes);
    if (!r.bytes(m_matchHeader, sizeof m_matchHeader)) {
        setError(error, "match table shorter than its header");
        return false;
    }
    // The count is a little-endian word at offset 12, so bytes 2, 1, 0, 0 give 2 + 256 = 258. The
    // top byte is widened to unsigned before the shift because a value of 128 or more would
    // overflow a signed int.
    const uint64_t count = static_cast<uint32_t>(m_matchHeader[12] | m_matchHeader[13] << 8 |
                                                 m_matchHeader[14] << 16 |
                                                 static_cast<uint32_t>(m_matchHeader[15]) << 24);
    // The product is taken in 64 bits so that a huge count can't wrap, and it is checked before
    // the resize so that a damaged count can't cause a huge allocation.
    if (count * kBreedRecordSize > r.remaining()) {
        setError(error, "match table of " + std::to_string(count) + " records runs past the end of the file");
        std::memset(m_matchHeader, 0, sizeof m_matchHeader);
        return false;
    }
    m_match.resize(static_cast<size_t>(count));
    for (tag_breed_data& m : m_match) {
        m.nKey = r.u32le();
        m.nKind1 = r.u32le();
        m.nRate1 = r.u32le();
        m.nKind2 = r.u32le();
        m.nRate2 = r.u32le();
    }
    return true;
}

bool CGetBreedCompendInfo::loadQvmtBytes(const std::string& bytes, std::string* error) {
    m_adv.clear();
    m_compose.clear();
    m_substitutes.clear();
    std::memset(m_advHeader, 0, sizeof m_advHeader);
    CByteReader r(bytes);
    if (!r.bytes(m_advHeader, sizeof m_advHeader)) {
        setError(error, "advanced table shorter than its header");
        return false;
    }
    // A second reader walks the header copy, which leaves r standing at the first record. The
    // counts sit at offsets 12, 16 and 20, and the substitute pairs follow from 24.
    CByteReader h(m_advHeader, sizeof m_advHeader);
    h.seek(12);
    const uint64_t advCount = h.u32le();
    uint64_t pairCount = h.u32le();
    const uint64_t composeCount = h.u32le();
    if (advCount * kAdvBreedRecordSize + composeCount * kComposeRecordSize > r.remaining()) {
        setError(error, "advanced table counts run past the end of the file");
        std::memset(m_advHeader, 0, sizeof m_advHeader);
        return false;
    }
    // The header has room for 255 pairs; a larger count names pairs that are not there.
    if (pairCount > kMaxSubstitutePairs) pairCount = kMaxSubstitutePairs;
    m_substitutes.resize(static_cast<size_t>(pairCount));
    for (Substitute& s : m_substitutes) {
        s.id = h.i32le();
        s.value = h.i32le();
    }
    // Advanced records come first in the body and compose records directly after, both read
    // through r, so these two loops can't change places.
    m_adv.resize(static_cast<size_t>(advCount));
    for (tag_breed_sex2_data& a : m_adv) {
        a.nKey = r.u32le();
        a.nGrade = r.u32le();
        a.nMinLevel = r.i32le();
        a.nKind1 = r.u32le();
        a.nRate1 = r.u32le();
        a.nKind2 = r.u32le();
        a.nRate2 = r.u32le();
        for (tag_breed_need& n : a.needs) {
            n.nSlot = r.u32le();
            n.nMinLevel = r.i32le();
        }
    }
    m_compose.resize(static_cast<size_t>(composeCount));
    for (ComposeInfo& c : m_compose) {
        c.nId = r.i32le();
        c.nReserved = r.i32le();
        c.nMinLevel = r.i32le();
        c.nMaxLevel = r.i32le();
        for (auto& in : c.ingredients) {
            in.nId = r.i32le();
            in.nCount = r.i32le();
        }
        c.nToolId = r.i32le();
        c.nToolCount = r.i32le();
        c.nResultId = r.i32le();
        c.nResultCount = r.i32le();
    }
    return r.ok();
}

// Halves the range from lo up to but excluding hi until the key is hit or the range is empty. The
// result is a copy, so it outlives a reload of the table; null means no record.
std::unique_ptr<tag_breed_data> CGetBreedCompendInfo::BinarySearch(uint32_t key) const {
    size_t lo = 0, hi = m_match.size();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (m_match[mid].nKey == key) return std::make_unique<tag_breed_data>(m_match[mid]);
        if (m_match[mid].nKey < key) lo = mid + 1;
        else hi = mid;
    }
    return nullptr;
}

// The level and all needs must be met. A need with minimum 0 passes for any valid slot, and a slot
// outside the collection fails the record before it is used as an index.
bool CGetBreedCompendInfo::meets(const tag_breed_sex2_data& r, int level, const unsigned char* collection) const {
    if (!collection || level < r.nMinLevel) return false;
    for (const tag_breed_need& n : r.needs) {
        if (n.nSlot >= kCollectionSlots) return false;
        if (static_cast<int32_t>(collection[n.nSlot]) < n.nMinLevel) return false;
    }
    return true;
}

// Several advanced records may share a key. Among those whose conditions are met, the last one in
// table order wins.
std::unique_ptr<tag_breed_sex2_data> CGetBreedCompendInfo::AdvBinarySearch(uint32_t key, int level,
                                                                           const unsigned char* collection) const {
    if (!collection) return nullptr;
    size_t lo = 0, hi = m_adv.size();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (m_adv[mid].nKey < key) {
            lo = mid + 1;
        } else if (m_adv[mid].nKey > key) {
            hi = mid;
        } else {
            // The search may land anywhere in a run of equal keys, so it first moves to the run's
            // end.
            size_t last = mid;
            while (last + 1 < m_adv.size() && m_adv[last + 1].nKey == key) ++last;
            // Walks the run backwards. For a run at indices 4 to 6, i starts at 7 and the body
            // sees 6, 5 and 4; testing i before the decrement ends the loop at index 0 without
            // wrapping.
            for (size_t i = last + 1; i-- > 0 && m_adv[i].nKey == key;)
                if (meets(m_adv[i], level, collection)) return std::make_unique<tag_breed_sex2_data>(m_adv[i]);
            return nullptr;
        }
    }
    return nullptr;
}

// Lists the records that AdvBinarySearch would pick for this level and collection and whose second
// kind is resultId. The pointers lead into m_adv and are good only until the table is loaded again
// or cleared.
void CGetBreedCompendInfo::getVariationCompendInfo(uint32_t resultId, int level, const unsigned char* collection,
                                                   std::vector<const tag_breed_sex2_data*>& out) const {
    out.clear();
    std::vector<const tag_breed_sex2_data*> met;
    for (const tag_breed_sex2_data& r : m_adv)
        if (meets(r, level, collection)) met.push_back(&r);
    for (size_t i = 0; i < met.size(); ++i) {
        // Only the last met record of a key counts, and the kind is compared after that choice. If
        // a key's met records have second kinds 7 and then 9, asking for 7 yields nothing from it.
        const bool lastOfRun = i + 1 == met.size() || met[i + 1]->nKey != met[i]->nKey;
        if (lastOfRun && met[i]->nKind2 == resultId) out.push_back(met[i]);
    }
}

// Returns 0 when there is no substitute. The scan runs to the end, so the last non-zero value
// wins: pairs (5,8), (5,9), (5,0) give 9 for id 5.
int CGetBreedCompendInfo::getTishen(int animalId) const {
    if (animalId == 0) return 0;
    int found = 0;
    for (const Substitute& s : m_substitutes)
        if (s.id == animalId && s.value != 0) found = s.value;
    return found;
}

// Both level bounds are inclusive. The pointers lead into m_compose and end with the next load or
// clear.
void CGetBreedCompendInfo::getComposeInfo(int level, std::vector<const ComposeInfo*>& out) const {
    out.clear();
    for (const ComposeInfo& c : m_compose)
        if (c.nMinLevel <= level && level <= c.nMaxLevel) out.push_back(&c);
}

CGetBreedCompendInfo::PairResult CGetBreedCompendInfo::searchPair(uint32_t a, uint32_t b, int level,
                                                                  const unsigned char* collection) const {
    const uint32_t sa = static_cast<uint32_t>(getTishen(static_cast<int>(a)));
    const uint32_t sb = static_cast<uint32_t>(getTishen(static_cast<int>(b)));
    // The order is the priority: the real pair, then b replaced, then a, then both. With a = 3, b
    // = 4 and only 4 having a substitute, 9, the pairs tried are (3,4) and (3,9).
    const struct {
        uint32_t x, y;
        bool use;
    } keys[] = {{a, b, true}, {a, sb, sb != 0}, {sa, b, sa != 0}, {sa, sb, sa != 0 && sb != 0}};
    PairResult result;
    for (const auto& k : keys) {
        if (!k.use) continue;
        const uint32_t key = breedPairKey(k.x, k.y);
        result.advanced = AdvBinarySearch(key, level, collection);
        // The normal table is asked only when no advanced record applies to this same pair, so a
        // normal match on the real pair still beats an advanced one on a substitute.
        if (!result.advanced) result.normal = BinarySearch(key);
        if (result.found()) {
            result.key = key;
            return result;
        }
    }
    return result;
}

} // namespace GEngine
