#pragma once

namespace GEngine {

// Result codes of game-server replies, and the numbers the microblog service
// puts in front of its error texts.
enum e_error_code : int {
    ERROR_CODE_NONE = 0,
    ERROR_CODE_SUCCESS = 10000,
    ERROR_CODE_SESSION_LOST = 10003,
    ERROR_CODE_SERVER_TEXT = 90001,
};

} // namespace GEngine
