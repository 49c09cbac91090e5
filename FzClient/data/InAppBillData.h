#pragma once
#include "FzClient/data/OwnedList.h"

#include <memory>
#include <string>

namespace GEngine {

// A purchasable bill of the store.
struct BaseBillInfo {
    std::string Name;
    std::string ID;  // product id
    int price = 0;
    int Sort = 0;
};

class InAppBillData {
public:
    int getBaseDataSize() const { return static_cast<int>(m_vecBill.size()); }
    BaseBillInfo* valueBaseDataByIndex(int i) const { return valueOwnedByIndex(m_vecBill, i); }
    BaseBillInfo* addNewBillInfo(std::unique_ptr<BaseBillInfo> bill);
    void clearBaseData() { m_vecBill.clear(); }
    // Stable, Sort ascending.
    void sortBaseData();

    std::string strText;  // not filled by the replies

private:
    OwnedList<BaseBillInfo> m_vecBill;
};

} // namespace GEngine
