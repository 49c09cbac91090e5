#pragma once
#include <string>

namespace GEngine {

// What the game tells the server about the machine it runs on. The phone build
// sent the handset's serial number; here a random id is made the first time it
// is asked for and kept in the save folder, so it stays the same for as long as
// the save folder lives and says nothing about the machine.
class CDeviceInfo {
public:
    // File in the save folder that holds the id.
    static constexpr const char* kFileName = "device.id";
    // The id: 32 lower-case hex digits.
    static constexpr size_t kIdLength = 32;

    // The id kept in saveFolder, made and stored when there is none yet (or the
    // file does not hold one). Callers asking at once, in any process, get the same id.
    // Empty when the folder cannot be written and holds no id.
    static std::string deviceId(const std::string& saveFolder);

    // Whether text is an id of the form above.
    static bool isDeviceId(const std::string& text);
};

} // namespace GEngine
