#pragma once
#include "FzClient/data/OwnedList.h"

#include <cstdint>
#include <memory>
#include <string>

namespace GEngine {

// An advert or notice. Texts are GBK; Login set means the address needs the
// session appended.
struct tag_base_advertize {
    std::string Title;
    std::string Context;
    std::string Url;
    uint32_t ID = 0;
    int Login = 0;
};

class AdvertizeData {
public:
    int getInfoSize() const { return static_cast<int>(m_vecInfo.size()); }
    tag_base_advertize* valueAdvertizeInfoByIndex(int i) const { return valueOwnedByIndex(m_vecInfo, i); }
    tag_base_advertize* valueAdvertizeInfoById(uint32_t id) const;
    // Deletes the entry of the same id, then appends (so it moves to the end).
    tag_base_advertize* addNewAdvertizeInfo(std::unique_ptr<tag_base_advertize> info);
    bool eraseInfoById(uint32_t id);

private:
    OwnedList<tag_base_advertize> m_vecInfo;
};

} // namespace GEngine
