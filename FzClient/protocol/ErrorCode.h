#pragma once

namespace GEngine {

// The result code of a game-server reply (Result/Error/Code). Codes without a
// name here are looked up in the text table.
enum e_error_code : int {
    ERROR_CODE_NONE = 0,
    ERROR_CODE_SUCCESS = 10000,
    ERROR_CODE_SESSION = 10003,      // the session is lost
    ERROR_CODE_SERVER_TEXT = 90001,  // show the server's own text
};

} // namespace GEngine
