#include "FzClient/data/AccountInfo.h"

#include "FzCore/base/CByteReader.h"
#include "FzCore/base/CByteWriter.h"
#include "FzCore/base/CSettings.h"
#include "FzCore/base/FileBytes.h"
#include "Platform/services/ICredentialStore.h"

#include <algorithm>
#include <cstdio>

namespace GEngine {
namespace {

// Name length, password length and the two flags.
constexpr uint64_t kMinRecord = 10;
constexpr uint64_t kMaxFileSize = 1u << 20;

// The credential store keeps the two lists apart the same way the files do.
int storeSystem(e_act_sysyem_type system) { return system == ACT_SYS_SINA ? ACT_SYS_SINA : ACT_SYS_OWN; }

} // namespace

AccountInfo::~AccountInfo() {
    for (auto* l : {&m_own, &m_sina})
        for (auto& a : *l) wipeSecret(a.strPwd);
}

ICredentialStore* AccountInfo::store() const { return m_store ? m_store : getCredentialStore(); }

void AccountInfo::getAccountSaveFileName(e_act_sysyem_type system, char* out, size_t outSize) {
    if (!out || outSize == 0) return;
    std::snprintf(out, outSize, "%s", system == ACT_SYS_SINA ? "sina.dat" : "acc.dat");
}

std::string AccountInfo::getAccountSaveFileName(e_act_sysyem_type system) {
    return system == ACT_SYS_SINA ? "sina.dat" : "acc.dat";
}

std::vector<Account> AccountInfo::parseAccountFile(const std::string& bytes, int* foundPasswords) {
    std::vector<Account> out;
    if (foundPasswords) *foundPasswords = 0;
    CByteReader r(bytes);
    const uint32_t first = r.u32le();
    uint64_t count = first;
    bool scrambled = false;
    if (first == kMagic) {
        count = r.u32le();
        scrambled = true;
    }
    if (!r.ok()) return out;
    // A count the file cannot hold is cut to what it can.
    count = std::min<uint64_t>(count, r.remaining() / kMinRecord);
    for (uint64_t i = 0; i < count; ++i) {
        const uint32_t nameLen = r.u32le();
        if (!r.ok() || nameLen > kMaxText) break;
        std::string name = r.str(nameLen);
        const uint32_t passLen = r.u32le();
        if (!r.ok() || passLen > kMaxText) break;
        Account a;
        a.strPwd = r.str(passLen);
        a.bAutoLogin = r.u8();
        a.bPassRem = r.u8();
        if (!r.ok()) {
            wipeSecret(a.strPwd);
            break;
        }
        if (scrambled) xorScramble(name.data(), name.size(), kNameKey);
        a.strName = std::move(name);
        if (!a.strPwd.empty() && foundPasswords) ++*foundPasswords;
        out.push_back(std::move(a));
    }
    return out;
}

std::string AccountInfo::buildAccountFile(const std::vector<Account>& accounts) {
    CByteWriter w;
    w.u32le(kMagic);
    w.u32le(0);
    uint32_t count = 0;
    for (const Account& a : accounts) {
        // A longer name would end the reading of the file, and every account after it.
        if (a.strName.size() > kMaxText) continue;
        w.u32le(static_cast<uint32_t>(a.strName.size()));
        w.str(xorScrambled(a.strName, kNameKey));
        w.u32le(0);
        w.u8(a.bAutoLogin);
        w.u8(a.bPassRem);
        ++count;
    }
    w.patchU32le(4, count);
    return w.take();
}

void AccountInfo::readList(const std::string& dir, e_act_sysyem_type system) {
    std::vector<Account>& l = list(system);
    for (auto& a : l) wipeSecret(a.strPwd);
    l.clear();
    std::string bytes;
    const std::string path = dir + "/" + getAccountSaveFileName(system);
    // Copies a writer killed mid-save left behind go first; older files kept
    // passwords in them.
    removeStaleTempFiles(path);
    if (!readWholeFile(path, bytes, kMaxFileSize)) return;
    int found = 0;
    std::vector<Account> accounts = parseAccountFile(bytes, &found);
    wipeSecret(bytes);

    ICredentialStore* s = store();
    const int key = storeSystem(system);
    bool allMoved = true;
    for (Account& a : accounts) {
        if (!a.strPwd.empty()) {
            // A password from an older file: only a remembered one is kept.
            if (!a.bPassRem) wipeSecret(a.strPwd);
            else if (!s || !s->savePassword(key, a.strName, a.strPwd)) allMoved = false;
        } else if (a.bPassRem && s) {
            s->loadPassword(key, a.strName, a.strPwd);
        }
    }
    l = std::move(accounts);
    // The file is rewritten without passwords once they are safe elsewhere; until
    // then it is left as it is, so nothing is lost.
    if (found > 0 && allMoved) writeAccount(dir.c_str(), system);
}

void AccountInfo::readAccount(const char* dir) {
    if (!dir) return;
    readList(dir, ACT_SYS_OWN);
    readList(dir, ACT_SYS_SINA);
}

bool AccountInfo::writeAccount(const char* dir, e_act_sysyem_type system) {
    if (!dir) return false;
    const std::string path = std::string(dir) + "/" + getAccountSaveFileName(system);
    // A login that changed nothing in the list leaves the file (and the disk) alone.
    return writeFileIfChanged(path, buildAccountFile(list(system)), 0600,
                              system == ACT_SYS_SINA ? &m_sinaFile : &m_ownFile);
}

bool AccountInfo::pushNewAccount(const Account& account, e_act_sysyem_type system) {
    // Copied first: callers may pass an entry of the list itself.
    Account copy = account;
    std::vector<Account>& l = list(system);
    auto same = std::find_if(l.begin(), l.end(), [&](const Account& a) { return a.strName == copy.strName; });
    if (same != l.end()) {
        wipeSecret(same->strPwd);
        l.erase(same);
    }
    ICredentialStore* s = store();
    const int key = storeSystem(system);
    bool ok = true;
    if (copy.bPassRem) {
        if (!copy.strPwd.empty()) ok = s && s->savePassword(key, copy.strName, copy.strPwd);
    } else {
        wipeSecret(copy.strPwd);
        if (s) s->erasePassword(key, copy.strName);
    }
    l.insert(l.begin(), std::move(copy));
    return ok;
}

Account* AccountInfo::findAccount(const std::string& name, e_act_sysyem_type system) {
    for (Account& a : list(system))
        if (a.strName == name) return &a;
    return nullptr;
}

Account* AccountInfo::getAccount(int n, e_act_sysyem_type system) {
    std::vector<Account>& l = list(system);
    if (n < 0 || static_cast<size_t>(n) >= l.size()) return nullptr;
    return &l[static_cast<size_t>(n)];
}

void AccountInfo::eraseAccount(int n, e_act_sysyem_type system) {
    std::vector<Account>& l = list(system);
    if (n < 0 || static_cast<size_t>(n) >= l.size()) return;
    Account& a = l[static_cast<size_t>(n)];
    if (ICredentialStore* s = store()) s->erasePassword(storeSystem(system), a.strName);
    wipeSecret(a.strPwd);
    l.erase(l.begin() + n);
}

int AccountInfo::size(e_act_sysyem_type system) const { return static_cast<int>(list(system).size()); }

} // namespace GEngine
