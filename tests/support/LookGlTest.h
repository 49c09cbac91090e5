#pragma once
#include "tests/support/DemoBundleEnv.h"
#include "tests/support/GlTestContext.h"

namespace GEngine {
class CDataPool;
class CDevice;
class CUIManager;
} // namespace GEngine

namespace tillora::test {

// A screen of the client drawn with the demo bundle on headless Mesa: the
// bundle's device (pictures, 480 x 320 layout) and texts, the client's screens
// installed, the base data loaded, and with fonts the bundle's generated fonts.
// A subclass fills the data pool in its own SetUp after this one's, and frees
// what it made under the game lock in tearDownScreens.
class LookGlTest : public GlTest {
protected:
    explicit LookGlTest(bool withFonts = true) : m_withFonts(withFonts) {}

    void SetUp() override;
    void TearDown() override;
    // Under the game lock, before the screens and the data pool go.
    virtual void tearDownScreens() {}

    DemoBundleEnv bundle;
    GEngine::CDevice* device = nullptr;
    GEngine::CUIManager* ui = nullptr;
    GEngine::CDataPool* pool = nullptr;

private:
    bool m_withFonts;
};

} // namespace tillora::test
