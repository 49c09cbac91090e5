/*
 * Builds a client screen's surroundings in layers (GL, device, texts, fonts, screens, data pool)
 * and takes them down again. A failed assertion in SetUp leaves later layers unmade and TearDown
 * still runs, which is why it checks its pointers.
 */
#include "tests/support/LookGlTest.h"

#include <string>

#include "FzClient/ClientScreens.h"
#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CLanguage.h"
#include "FzCore/CDevice.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/ui/CImageFont.h"
#include "FzCore/ui/CUIManager.h"

namespace tillora::test {

using namespace GEngine;

void LookGlTest::SetUp() {
    GlTest::SetUp();
    // A fatal assertion in the base's SetUp only returns from that function, so the failure has to
    // be asked for here.
    if (HasFatalFailure()) return;
    device = DemoBundleEnv::makeDevice(false);
    ASSERT_NE(device, nullptr) << "the bundle's pictures";
    ui = device->getUIManager();
    ASSERT_NE(CLanguage::createInstance(bundle.pack()), nullptr) << "the bundle's texts";
    if (m_withFonts) {
        std::string error;
        ASSERT_GT(CImageFont::loadFontLib(TILLORA_DEMO_FONTS, &error), 0) << error;
    }
    CAutoLock lock(&CDataPool::s_critSec);
    installClientScreens();
    pool = CDataPool::getInsance();
    ASSERT_TRUE(pool->loadBaseData());
}

void LookGlTest::TearDown() {
    {
        // Views and queued frames go before the screens are uninstalled and the pool is destroyed.
        // The block ends the lock before fonts, texts and device are released.
        CAutoLock lock(&CDataPool::s_critSec);
        tearDownScreens();
        NavigateAction::clearFrameQueue();
        if (ui) ui->removeAllViews();
        uninstallClientScreens();
        CDataPool::destroy();
    }
    if (m_withFonts) CImageFont::releaseLib();
    CLanguage::destroyInstance();
    if (device) device->release();
    device = nullptr;
    CUIDeferredList::flush();
    GlTest::TearDown();
}

} // namespace tillora::test
