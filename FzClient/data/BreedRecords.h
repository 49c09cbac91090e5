#pragma once
#include <cstdint>

// Records of the breeding tables "/res/match.dat" and "/res/qvmt.dat" (32-bit
// little-endian words in the files). The screens read the outcome words; the
// tables carry them through unchanged.
namespace GEngine {

// Pair key of two animal kinds, in the order the breeding screen uses.
inline uint32_t breedPairKey(uint32_t a, uint32_t b) { return a * 100000u + b; }

// Normal breeding record, 20 bytes.
struct tag_breed_data {
    uint32_t nKey = 0;
    uint32_t nKind1 = 0;
    uint32_t nRate1 = 0;
    uint32_t nKind2 = 0;
    uint32_t nRate2 = 0;
};

// Collection requirement: the slot's collection level must reach the minimum.
struct tag_breed_need {
    uint32_t nSlot = 0;
    int32_t nMinLevel = 0;
};

// Advanced breeding record, 68 bytes.
struct tag_breed_sex2_data {
    uint32_t nKey = 0;
    uint32_t nGrade = 0;
    int32_t nMinLevel = 0;  // lowest player level
    uint32_t nKind1 = 0;
    uint32_t nRate1 = 0;
    uint32_t nKind2 = 0;  // the result animal of a variation
    uint32_t nRate2 = 0;
    tag_breed_need needs[5];
};

// Compound recipe, 80 bytes; open to players from nMinLevel to nMaxLevel.
struct ComposeInfo {
    int32_t nId = 0;
    int32_t nReserved = 0;
    int32_t nMinLevel = 0;
    int32_t nMaxLevel = 0;
    struct {
        int32_t nId;
        int32_t nCount;  // 0 or less: the slot is empty
    } ingredients[6] = {};
    int32_t nToolId = 0;
    int32_t nToolCount = 0;
    int32_t nResultId = 0;
    int32_t nResultCount = 0;
};

constexpr unsigned kBreedRecordSize = 20;
constexpr unsigned kAdvBreedRecordSize = 68;
constexpr unsigned kComposeRecordSize = 80;
constexpr unsigned kMaxSubstitutePairs = 255;
constexpr unsigned kAdvHeaderSize = 24 + 8 * kMaxSubstitutePairs;  // 2064
// Collection levels are kept per slot; a requirement naming a slot at or past
// this count can never be met.
constexpr unsigned kCollectionSlots = 200;

} // namespace GEngine
