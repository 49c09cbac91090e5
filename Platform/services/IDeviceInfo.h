#pragma once
#include <string>

namespace GEngine {

// The kind of screen the shell lays its native screens out for (the phone's
// user-interface idiom: 0 phone, 1 tablet).
enum e_device_idiom { DEVICE_IDIOM_PHONE = 0, DEVICE_IDIOM_TABLET = 1 };

// What the shell asks of the device it runs on.
class IDeviceInfo {
public:
    // The device type the game view starts with; only type 1 offers the SMS invitations.
    static constexpr int kDeviceTypeHandset = 1;

    virtual ~IDeviceInfo() = default;
    // The id the game sends as the device's; empty when none can be kept.
    virtual std::string deviceId() const = 0;
    virtual e_device_idiom idiom() const = 0;
    virtual int deviceType() const = 0;
};

} // namespace GEngine
