#pragma once
#include <string>

#include "Platform/services/IDeviceInfo.h"

namespace GEngine {

class CSettings;

// The device as this machine plays it: the id kept in the save folder
// (CDeviceInfo), the idiom from the setting "device_idiom" ("phone" or
// "tablet"; missing or anything else: phone, and idiomSettingValid() says
// whether the value was understood), device type 1.
class CSettingsDeviceInfo : public IDeviceInfo {
public:
    static constexpr const char* kIdiomSetting = "device_idiom";

    // settings may be null (no settings: a phone).
    CSettingsDeviceInfo(std::string saveFolder, const CSettings* settings);

    std::string deviceId() const override;
    e_device_idiom idiom() const override { return m_idiom; }
    int deviceType() const override { return kDeviceTypeHandset; }

    // False when "device_idiom" is set to a value other than "phone" or "tablet".
    bool idiomSettingValid() const { return m_idiomValid; }

private:
    std::string m_saveFolder;
    e_device_idiom m_idiom = DEVICE_IDIOM_PHONE;
    bool m_idiomValid = true;
};

} // namespace GEngine
