#pragma once
#include <string>

namespace GEngine {

class Account;
class AccountInfo;

// The remembered-accounts list of the login screen without its table: at most
// four accounts of the platform type, newest first, then the back row.
class AccountListModel {
public:
    static constexpr int kMaxRows = 5;
    static constexpr const char* kTextBack = "返回";

    AccountListModel(AccountInfo& accounts, int platType) : m_accounts(accounts), m_platType(platType) {}

    // Rows including the back row.
    int rowCount() const;
    bool isBackRow(int row) const { return row == rowCount() - 1; }
    // The account's name, or "返回" for the back row.
    std::string rowText(int row) const;
    // The account of an account row, or null.
    const Account* account(int row) const;
    // The delete button of an account row: the account goes from the list and
    // from the credential store, and the list's file in dir is rewritten.
    // False for the back row or a row out of range, or when the file could
    // not be written.
    bool deleteRow(int row, const std::string& dir);

private:
    AccountInfo& m_accounts;
    int m_platType;
};

} // namespace GEngine
