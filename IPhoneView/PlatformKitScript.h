#pragma once
#include <memory>
#include <string>

namespace GEngine {

class NDDataCenter;
class SKDriver;
class SKScript;

// Script commands that drive the store platform's kit from a shell run, as
// the login screen and the settings menu will:
//   kit-login           opens the platform login for this script
//   kit-result OK ERR   the last login's outcome ("1 0", "0 -12"), waited for
//   kit-account         the landscape orientation, then the account centre
// A successful login's values are taken into the centre, as the login screen
// takes them.
class PlatformKitScript {
public:
    // center: the one the game's top-up form pays through; made on first use.
    static void addCommands(SKScript& script, SKDriver& driver, NDDataCenter& (*center)());
};

} // namespace GEngine
