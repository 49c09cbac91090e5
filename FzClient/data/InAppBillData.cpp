/*
 * Appends store bills to an owning list and sorts them by Sort; a null bill adds nothing and
 * returns null.
 */
#include "FzClient/data/InAppBillData.h"

namespace GEngine {

BaseBillInfo* InAppBillData::addNewBillInfo(std::unique_ptr<BaseBillInfo> bill) {
    if (!bill) return nullptr;
    m_vecBill.push_back(std::move(bill));
    return m_vecBill.back().get();
}

void InAppBillData::sortBaseData() {
    sortOwned(m_vecBill, [](const BaseBillInfo& a, const BaseBillInfo& b) { return a.Sort < b.Sort; });
}

} // namespace GEngine
