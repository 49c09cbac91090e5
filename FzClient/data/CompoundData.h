#pragma once
#include "FzClient/data/BreedRecords.h"

#include <cstddef>
#include <vector>

namespace GEngine {

class CGetBreedCompendInfo;

// The compound recipes open at one player level. Points into the breeding tables
// (it owns nothing), so it is refilled after they are loaded again.
class CompoundData {
public:
    explicit CompoundData(const CGetBreedCompendInfo* tables = nullptr) : m_tables(tables) {}
    void setTables(const CGetBreedCompendInfo* tables);

    void setCompoundInfoByLevel(int level);
    int getLevel() const { return m_nLevel; }
    size_t getCompoundSize() const { return m_vecCompose.size(); }
    const ComposeInfo* valueCompoundInfoByIndex(size_t i) const;

private:
    const CGetBreedCompendInfo* m_tables;
    int m_nLevel = -1;
    std::vector<const ComposeInfo*> m_vecCompose;
};

} // namespace GEngine
