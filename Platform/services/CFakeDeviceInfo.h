#pragma once
#include <string>

#include "Platform/services/IDeviceInfo.h"

namespace GEngine {

// A device for tests, with whatever id, idiom and type the test gives it.
class CFakeDeviceInfo : public IDeviceInfo {
public:
    explicit CFakeDeviceInfo(e_device_idiom idiom = DEVICE_IDIOM_PHONE, int deviceType = kDeviceTypeHandset,
                             std::string id = "0123456789abcdef0123456789abcdef")
        : m_idiom(idiom), m_type(deviceType), m_id(std::move(id)) {}

    std::string deviceId() const override { return m_id; }
    e_device_idiom idiom() const override { return m_idiom; }
    int deviceType() const override { return m_type; }

private:
    e_device_idiom m_idiom;
    int m_type;
    std::string m_id;
};

} // namespace GEngine
