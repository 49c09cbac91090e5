/*
 * Maps the stored accounts of one platform type to the rows of a list closed by a back row. Each
 * call asks the store again, so after a deletion the following accounts move up a row.
 */
#include "Classes/AccountListModel.h"

#include "FzClient/data/AccountInfo.h"

#include <algorithm>

namespace GEngine {

namespace {

e_act_sysyem_type systemOf(int platType) { return static_cast<e_act_sysyem_type>(platType); }

} // namespace

int AccountListModel::rowCount() const {
    // Two accounts give 3 rows; six give 7, cut to 5, so rows 0 to 3 show accounts.
    return std::min(m_accounts.size(systemOf(m_platType)) + 1, kMaxRows);
}

std::string AccountListModel::rowText(int row) const {
    if (row < 0 || row >= rowCount()) return std::string();
    if (isBackRow(row)) return kTextBack;
    const Account* a = account(row);
    return a ? a->strName : std::string();
}

const Account* AccountListModel::account(int row) const {
    if (row < 0 || row >= rowCount() || isBackRow(row)) return nullptr;
    return m_accounts.getAccount(row, systemOf(m_platType));
}

bool AccountListModel::deleteRow(int row, const std::string& dir) {
    if (row < 0 || row >= rowCount() || isBackRow(row)) return false;
    // The account stays erased in memory even if the write below fails.
    m_accounts.eraseAccount(row, systemOf(m_platType));
    return m_accounts.writeAccount(dir.c_str(), systemOf(m_platType));
}

} // namespace GEngine
