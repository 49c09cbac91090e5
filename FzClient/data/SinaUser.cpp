/*
 * Wipes the password's bytes through wipeSecret before the string is destroyed or, in clear(),
 * replaced by assigning a fresh object.
 */
#include "FzClient/data/SinaUser.h"

#include "FzCore/base/CSettings.h"

#include <algorithm>

namespace GEngine {

SinaUser::~SinaUser() { wipeSecret(strPassword); }

bool SinaUser::isMyFocusFrid(long long fid) const {
    return std::find(m_vecFocusIds.begin(), m_vecFocusIds.end(), fid) != m_vecFocusIds.end();
}

void SinaUser::clear() {
    wipeSecret(strPassword);
    *this = SinaUser();
}

} // namespace GEngine
