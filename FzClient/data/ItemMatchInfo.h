#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace GEngine {

// A button of a match: its kind and the page it opens.
struct tag_match_btn_type {
    int Type = 0;
    std::string Url;
};

// A description line of a match.
struct tag_text_dscp_type {
    std::string Title;
    std::string Dscp;
    int Sort = 0;
};

// One match (contest) with its buttons and description lines. Texts are GBK.
class ItemMatchInfo {
public:
    uint32_t ID = 0;
    std::string Name;
    std::string Dscp;
    int nNum = 0;

    int getBtnSize() const { return static_cast<int>(m_vecBtn.size()); }
    int getDscpSize() const { return static_cast<int>(m_vecDscp.size()); }
    const tag_match_btn_type* valueMatchBtnItemByIndex(int i) const;
    const tag_text_dscp_type* valueMatchDscpItemByIndex(int i) const;
    void addNewBtnInfo(const tag_match_btn_type& btn) { m_vecBtn.push_back(btn); }
    // Appends the line and keeps the lines in Sort order (stable).
    void addNewDscpInfo(const tag_text_dscp_type& line);
    void sortDscp();

private:
    std::vector<tag_match_btn_type> m_vecBtn;
    std::vector<tag_text_dscp_type> m_vecDscp;
};

} // namespace GEngine
