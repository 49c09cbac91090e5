// Account files and the credential store are read from the save folder: any bytes
// give accounts within the format's limits (or an empty store), and what was read
// writes back readable.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FzClient/data/AccountInfo.h"
#include "Platform/services/CFileCredentialStore.h"

using namespace GEngine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    int found = 0;
    std::vector<Account> accounts = AccountInfo::parseAccountFile(bytes, &found);
    if (accounts.size() > size / 10) __builtin_trap();
    for (const Account& a : accounts)
        if (a.strName.size() > AccountInfo::kMaxText || a.strPwd.size() > AccountInfo::kMaxText) __builtin_trap();
    std::vector<Account> again = AccountInfo::parseAccountFile(AccountInfo::buildAccountFile(accounts));
    if (again.size() != accounts.size()) __builtin_trap();
    for (size_t i = 0; i < again.size(); ++i)
        if (again[i].strName != accounts[i].strName || !again[i].strPwd.empty() ||
            again[i].bAutoLogin != accounts[i].bAutoLogin || again[i].bPassRem != accounts[i].bPassRem)
            __builtin_trap();

    CFileCredentialStore::Map entries;
    if (CFileCredentialStore::parse(bytes, entries)) {
        CFileCredentialStore::Map back;
        if (!CFileCredentialStore::parse(CFileCredentialStore::serialize(entries), back) || back != entries)
            __builtin_trap();
    } else if (!entries.empty()) {
        __builtin_trap();
    }
    return 0;
}
