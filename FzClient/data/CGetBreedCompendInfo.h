#pragma once
#include "FzClient/data/BreedRecords.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace GEngine {

// The breeding tables: normal pairs ("/res/match.dat"), advanced pairs that also
// depend on the player's level and collection, substitute kinds and compound
// recipes ("/res/qvmt.dat"). A file whose counts do not fit its size is refused
// whole and leaves its tables empty, so every search then finds nothing.
class CGetBreedCompendInfo {
public:
    // Loads run folder + "/res/match.dat" and "/res/qvmt.dat".
    void loadBreedData(const std::string& runPath);
    bool getBreedCompendInfo(const std::string& path, std::string* error = nullptr);
    bool getHighBreedCompendInfo(const std::string& path, std::string* error = nullptr);
    bool loadMatchBytes(const std::string& bytes, std::string* error = nullptr);
    bool loadQvmtBytes(const std::string& bytes, std::string* error = nullptr);
    void clear();

    // Copy of the normal record with the key, or null.
    std::unique_ptr<tag_breed_data> BinarySearch(uint32_t key) const;
    // Copy of the last record (in file order) of the key's run whose level and
    // collection needs are met, or null. collection holds kCollectionSlots levels;
    // null gives null.
    std::unique_ptr<tag_breed_sex2_data> AdvBinarySearch(uint32_t key, int level, const unsigned char* collection) const;
    // The advanced records that are met and breed resultId: of the met records in
    // file order, the last of each run of equal keys whose result is resultId.
    void getVariationCompendInfo(uint32_t resultId, int level, const unsigned char* collection,
                                 std::vector<const tag_breed_sex2_data*>& out) const;
    // Substitute kind: the value of the last pair for the id with a non-zero value;
    // 0 for none and always for id 0.
    int getTishen(int animalId) const;
    // Recipes open at the level (lowest <= level <= highest), file order.
    void getComposeInfo(int level, std::vector<const ComposeInfo*>& out) const;

    // The breeding screen's search for parents a and b: the keys (a, b),
    // (a, substitute of b), (substitute of a, b), (substitutes of both), skipping
    // keys with a missing substitute; for each the advanced, then the normal
    // table; the first hit ends the search.
    struct PairResult {
        uint32_t key = 0;
        std::unique_ptr<tag_breed_sex2_data> advanced;
        std::unique_ptr<tag_breed_data> normal;
        bool found() const { return advanced || normal; }
    };
    PairResult searchPair(uint32_t a, uint32_t b, int level, const unsigned char* collection) const;

    bool meets(const tag_breed_sex2_data& r, int level, const unsigned char* collection) const;

    size_t matchCount() const { return m_match.size(); }
    size_t advancedCount() const { return m_adv.size(); }
    size_t composeCount() const { return m_compose.size(); }
    size_t substituteCount() const { return m_substitutes.size(); }

private:
    struct Substitute {
        int32_t id;
        int32_t value;
    };
    std::vector<tag_breed_data> m_match;
    uint8_t m_matchHeader[16] = {};
    std::vector<tag_breed_sex2_data> m_adv;
    std::vector<ComposeInfo> m_compose;
    std::vector<Substitute> m_substitutes;
    uint8_t m_advHeader[kAdvHeaderSize] = {};
};

} // namespace GEngine
