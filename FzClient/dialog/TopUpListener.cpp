/*
 * Requests the top-up screens by writing ExitCode::s_RetCode; a click and a direct askForTopUp
 * call take the same path, with the code chosen from the pool's platform.
 */
#include "FzClient/dialog/TopUpListener.h"

#include "FzClient/ExitCode.h"
#include "FzClient/data/CDataPool.h"

namespace GEngine {

int TopUpListener::topUpCode(e_act_sysyem_type platform) {
    return platform == ACT_SYS_NO_NATIVE ? ExitCode::RET_TOP_UP_10004 : ExitCode::RET_TOP_UP;
}

void TopUpListener::askForTopUp() { ExitCode::s_RetCode = topUpCode(CDataPool::getInsance()->getActType()); }

void TopUpListener::mouseClicked(const CUIMouseEvent&) { askForTopUp(); }

} // namespace GEngine
