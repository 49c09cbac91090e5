/*
 * Holds the process-wide return code, starting at 0, with which the game runs on.
 */
#include "FzClient/ExitCode.h"

namespace GEngine {

std::atomic<int> ExitCode::s_RetCode{0};

} // namespace GEngine
