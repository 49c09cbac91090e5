/*
 * Returns an account to its default state, the password through wipeSecret.
 */
#include "FzClient/data/Account.h"

#include "FzCore/base/CSettings.h"

namespace GEngine {

void Account::clear() {
    strName.clear();
    wipeSecret(strPwd);
    bAutoLogin = 0;
    bPassRem = 0;
}

} // namespace GEngine
