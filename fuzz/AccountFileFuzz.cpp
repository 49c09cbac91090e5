// Account files and the credential store are read from the save folder: any bytes
// give accounts within the format's limits (or an empty store), and what was read
// writes back readable.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FzClient/data/AccountInfo.h"
#include "Platform/services/CFileCredentialStore.h"
#include "FzCore/base/CByteWriter.h"
#include "fuzz/FuzzSeeds.h"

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

// A current account file, an older one with plain texts and passwords, and a
// credential store.
extern "C" void TilloraFuzzSeeds(std::vector<std::string>* out) {
    out->push_back(AccountInfo::buildAccountFile({Account("player", "", 1, 1), Account("second", "", 0, 0)}));
    CByteWriter legacy;
    legacy.u32le(2);
    for (const char* name : {"old", "older"}) {
        legacy.u32le(static_cast<uint32_t>(std::string(name).size()));
        legacy.str(name);
        legacy.u32le(2);
        legacy.str("pw");
        legacy.u8(1);
        legacy.u8(1);
    }
    out->push_back(legacy.take());
    CFileCredentialStore::Map entries;
    entries[{10001, "player"}] = "pw";
    entries[{10003, "player"}] = "other";
    out->push_back(CFileCredentialStore::serialize(entries));
}
