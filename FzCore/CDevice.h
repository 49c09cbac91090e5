#pragma once
#include "FzCore/DeviceCreationParameters.h"
#include "FzCore/base/CRefBase.h"

namespace GEngine {

class CUIEventManager;
class CUIManager;
class ISceneManager;
class IVedioDriver;

// The engine brought up as one object: the touch-event manager, the video driver,
// the UI manager (given the driver) and the scene manager, made in this order.
// Releasing the last reference tears them down: scene, view tree and UI manager,
// event manager, then the driver after its texture queues were emptied. A new
// device may be made after the old one is gone.
class CDevice : public CRefBase {
public:
    explicit CDevice(const DeviceCreationParameters& params);
    ~CDevice() override;
    CDevice(const CDevice&) = delete;
    CDevice& operator=(const CDevice&) = delete;

    CUIEventManager* getUIEventManager() const { return m_pEventManager; }
    CUIManager* getUIManager() const { return m_pUIManager; }
    ISceneManager* getSceneManager() const { return m_pSceneManager; }
    IVedioDriver* getVideoDriver() const { return m_pDriver; }
    const DeviceCreationParameters& getCreationParameters() const { return m_params; }

private:
    DeviceCreationParameters m_params;
    CUIEventManager* m_pEventManager = nullptr;
    CUIManager* m_pUIManager = nullptr;
    ISceneManager* m_pSceneManager = nullptr;
    IVedioDriver* m_pDriver = nullptr;
};

// Fills the creation record (driver kind, size, bits and its first three flags)
// and makes the device; the caller holds its one reference.
CDevice* createDevice(int driverKind, const int size[2], int bits, bool flag1, bool flag2, bool flag3);
CDevice* createDeviceEx(const DeviceCreationParameters& params);

} // namespace GEngine
