#include "FzCore/CDevice.h"

#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/scene/CSceneManager.h"
#include "FzCore/ui/CUIEventManager.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/video/COpenglDriver.h"

namespace GEngine {

CDevice::CDevice(const DeviceCreationParameters& params) : m_params(params) {
    m_pEventManager = CUIEventManager::getInstance();
    m_pDriver = new COpenglDriver();
    m_pUIManager = CUIManager::getInstance();
    m_pUIManager->setVedioDriver(m_pDriver);
    m_pSceneManager = new CSceneManager(m_pDriver);
}

CDevice::~CDevice() {
    // The event manager may hold the scene manager too; let go of it first so the
    // scene goes now, while the views and the driver are still there.
    if (m_pEventManager)
        m_pEventManager->removeSceneManager();
    if (m_pSceneManager)
        m_pSceneManager->release();
    m_pSceneManager = nullptr;

    if (m_pUIManager) {
        m_pUIManager->removeAllViews();
        CUIManager::destroyInstance();
    }
    m_pUIManager = nullptr;
    CUIEventManager::destroyInstance();
    m_pEventManager = nullptr;
    // Whatever the views retired goes before the driver.
    CUIDeferredList::flush();

    if (m_pDriver) {
        m_pDriver->delToDelTex();
        m_pDriver->delDisableTex();
        m_pDriver->release();
    }
    m_pDriver = nullptr;
}

CDevice* createDevice(int driverKind, const int size[2], int bits, bool flag1, bool flag2, bool flag3) {
    DeviceCreationParameters params;
    params.driverKind = driverKind;
    if (size) {
        params.width = size[0];
        params.height = size[1];
    }
    params.bits = bits;
    params.flags[0] = flag1;
    params.flags[1] = flag2;
    params.flags[2] = flag3;
    return createDeviceEx(params);
}

CDevice* createDeviceEx(const DeviceCreationParameters& params) {
    return new CDevice(params);
}

} // namespace GEngine
