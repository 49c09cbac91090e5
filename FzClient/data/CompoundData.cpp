/*
 * Keeps the list of recipes for one level, looked up in tables it merely points to; changing the
 * tables empties the list, so setCompoundInfoByLevel must run again.
 */
#include "FzClient/data/CompoundData.h"

#include "FzClient/data/CGetBreedCompendInfo.h"

namespace GEngine {

void CompoundData::setTables(const CGetBreedCompendInfo* tables) {
    m_tables = tables;
    m_vecCompose.clear();
    m_nLevel = -1;
}

void CompoundData::setCompoundInfoByLevel(int level) {
    m_nLevel = level;
    if (m_tables) m_tables->getComposeInfo(level, m_vecCompose);
    else m_vecCompose.clear();
}

const ComposeInfo* CompoundData::valueCompoundInfoByIndex(size_t i) const {
    return i < m_vecCompose.size() ? m_vecCompose[i] : nullptr;
}

} // namespace GEngine
