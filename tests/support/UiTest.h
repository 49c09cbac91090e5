#pragma once
#include <gtest/gtest.h>

#include "FzCore/CDevice.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIEventManager.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CView.h"

namespace tillora::test {

// Every case starts from a fresh device laid out at 480 x 320, as the client has it
// after SizeChange, and tears it down again.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        const int size[2] = {480, 320};
        m_device = GEngine::createDevice(5, size, 16, true, false, true);
        ASSERT_NE(nullptr, m_device);
        ui = m_device->getUIManager();
        events = m_device->getUIEventManager();
        events->addSceneManager(m_device->getSceneManager());
        ui->requestLayout(480, 320);
    }
    void TearDown() override {
        if (m_device)
            m_device->release();
        m_device = nullptr;
        EXPECT_EQ(nullptr, GEngine::CUIManager::peekInstance());
        EXPECT_EQ(nullptr, GEngine::CUIEventManager::peekInstance());
    }

    GEngine::CDevice* device() const { return m_device; }
    GEngine::CView* content() const { return ui->getContentView(); }

    // A view of w x h at parent-relative (x, y), added to parent (the content layer
    // when null).
    template <class T = GEngine::CView>
    T* box(int w, int h, int x = 0, int y = 0, GEngine::CView* parent = nullptr, int id = -1) {
        T* v = new T();
        v->setLayoutParams(new GEngine::CUIRelativeLayoutParams(w, h, x, y));
        v->setId(id);
        (parent ? parent : content())->addChild(v, 0, 0, true);
        return v;
    }
    // Lays the whole tree out again.
    void layout() { ui->requestLayout(480, 320); }

    GEngine::CUIManager* ui = nullptr;
    GEngine::CUIEventManager* events = nullptr;

private:
    GEngine::CDevice* m_device = nullptr;
};

} // namespace tillora::test
