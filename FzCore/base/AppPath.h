#pragma once
#include <string>

namespace GEngine {

// The folder that holds the resources (everything under "/res/", the packages),
// without a trailing slash. Computed once, then cached.
const std::string& getRunPath();
// The folder where saved data goes, without a trailing slash. Computed once, then
// cached. Both lookups follow one rule, so they name the same folder.
const std::string& getSavePath();

// The read-only resource folder: $TILLORA_BUNDLE, else "res" beside the executable.
std::string getBundlePath();
// The writable folder: $TILLORA_SAVE, else $XDG_DATA_HOME/tillora, else
// ~/.local/share/tillora.
std::string getCachesPath();

// The rule both lookups share: the bundle when its "packType.plist" is a dictionary
// whose "PackType" is not 102 (a missing key counts as 0); otherwise the writable
// folder.
std::string chooseAppFolder(const std::string& bundle, const std::string& caches);

// Forgets the cached folders so the next lookups compute them again (tests, and a
// relaunch within one process). Not to be called while other threads look them up;
// references handed out earlier stay valid.
void resetAppPathsForTest();

} // namespace GEngine
