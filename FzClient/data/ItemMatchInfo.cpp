/*
 * Serves a match's buttons and description lines by index, and re-sorts the description lines
 * after each one added.
 */
#include "FzClient/data/ItemMatchInfo.h"

#include <algorithm>

namespace GEngine {

namespace {

template <class T>
const T* atIndex(const std::vector<T>& v, int i) {
    // The negative test comes before the cast, which would turn -1 into a huge index; with two
    // elements, 2 also gives null.
    return i < 0 || static_cast<size_t>(i) >= v.size() ? nullptr : &v[static_cast<size_t>(i)];
}

} // namespace

const tag_match_btn_type* ItemMatchInfo::valueMatchBtnItemByIndex(int i) const { return atIndex(m_vecBtn, i); }

const tag_text_dscp_type* ItemMatchInfo::valueMatchDscpItemByIndex(int i) const { return atIndex(m_vecDscp, i); }

void ItemMatchInfo::addNewDscpInfo(const tag_text_dscp_type& line) {
    m_vecDscp.push_back(line);
    sortDscp();
}

void ItemMatchInfo::sortDscp() {
    std::stable_sort(m_vecDscp.begin(), m_vecDscp.end(),
                     [](const tag_text_dscp_type& a, const tag_text_dscp_type& b) { return a.Sort < b.Sort; });
}

} // namespace GEngine
