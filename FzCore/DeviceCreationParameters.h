#pragma once

namespace GEngine {

// What the caller of createDevice asked for. The device builds the same members
// whatever it says; the record is kept for its callers.
struct DeviceCreationParameters {
    int deviceKind = 7;
    int driverKind = 5;
    int width = 480;
    int height = 320;
    int bits = 16;
    int depthBits = 16;
    bool flags[7] = {true, false, false, false, true, false, false};
};

} // namespace GEngine
