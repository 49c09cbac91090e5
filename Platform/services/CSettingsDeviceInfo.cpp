/*
 * Reads the idiom once, at construction, so later settings changes don't reach this object, while
 * the device id is asked for anew on each call.
 */
#include "Platform/services/CSettingsDeviceInfo.h"

#include "FzCore/base/CSettings.h"
#include "Platform/services/CDeviceInfo.h"

namespace GEngine {

CSettingsDeviceInfo::CSettingsDeviceInfo(std::string saveFolder, const CSettings* settings)
    : m_saveFolder(std::move(saveFolder)) {
    if (!settings || !settings->has(kIdiomSetting)) return;
    const std::string value = settings->get(kIdiomSetting);
    // The match is exact: "Tablet" keeps the phone default and clears the valid flag.
    if (value == "tablet")
        m_idiom = DEVICE_IDIOM_TABLET;
    else if (value != "phone")
        m_idiomValid = false;
}

std::string CSettingsDeviceInfo::deviceId() const { return CDeviceInfo::deviceId(m_saveFolder); }

} // namespace GEngine
