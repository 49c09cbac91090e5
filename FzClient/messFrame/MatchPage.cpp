#include "FzClient/messFrame/MatchPage.h"

#include "FzClient/ExitCode.h"
#include "FzClient/data/CDataPool.h"

namespace GEngine {

std::string MatchPage::url(const std::string& page, const std::string& session, uint32_t uid, const std::string& key) {
    return page + "&Session=" + session + "&UID=" + std::to_string(uid) + "&SKey=" + key;
}

void MatchPage::open(const std::string& page) {
    GENGINE_ASSERT_GAME_LOCK();
    CDataPool* pool = CDataPool::getInsance();
    const tag_login_info& login = pool->getLoginInfo();
    // The address carries the session: it is handed to the shell, never logged.
    pool->m_strWebUrl = url(page, login.strSession, login.uUserID, login.strSessionKey);
    ExitCode::s_RetCode = ExitCode::RET_MATCH_PAGE;
}

} // namespace GEngine
