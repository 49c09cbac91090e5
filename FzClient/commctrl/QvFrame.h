#pragma once
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CTitleBarFrame;

// Base of every screen the frame stack shows and hides: a transparent frame with
// an optional background and title bar, the section bits it wants to refresh for,
// and the reply stamp it last refreshed or showed at. The stack never deletes a
// frame; a frame that is destroyed leaves the stack by itself.
class QvFrame : public CFrame {
public:
    // Told of every frame being destroyed: the frame stack (CFrameStack), which
    // keeps frames it does not own, sets it when it is made. Under the game lock.
    using DestroyHook = void (*)(const QvFrame* frame);
    static void setDestroyHook(DestroyHook hook) { s_pDestroyHook = hook; }

    QvFrame(int backgroundTextureId, int titleTextureId, bool withTitleBar);
    ~QvFrame() override;

    CNode* Copy() override;
    void Copy(CNode* target) override;

    // The frame comes on top with nothing to refresh.
    virtual void frameWillShow() {}
    // The frame goes under another one (popped false) or off the stack (true).
    virtual void frameWillHiden(bool popped) { (void)popped; }
    // The frame is on top and a reply changed sections it registered.
    virtual void frameWillUpdate(int ownMask, int friendMask) {
        (void)ownMask;
        (void)friendMask;
    }
    // Builds the fixed content; the frame stack runs it once, before the frame is
    // first added to the content layer.
    virtual void init() {}

    // The section bits (own ranch, visited ranch) this frame refreshes for.
    void registerRetFlag(int ownMask, int friendMask) {
        m_nMyRetFlag = ownMask;
        m_nFridRetFlag = friendMask;
    }
    int getMyRetFlag() const { return m_nMyRetFlag; }
    int getFridRetFlag() const { return m_nFridRetFlag; }

    bool isAddToRoot() const { return m_bAddToRoot; }
    void setAddToRoot(bool added) { m_bAddToRoot = added; }
    // The reply stamp the frame last refreshed or showed at.
    int getFrameStt() const { return m_nFrameStt; }
    void setFrameStt(int stamp) { m_nFrameStt = stamp; }

    int getBackgroundTextureId() const { return m_nBgTextureId; }
    int getTitleTextureId() const { return m_nTitleTextureId; }
    bool hasTitleBar() const { return m_bWithTitleBar; }
    // Null until init() made it.
    CTitleBarFrame* getTitleBar() const { return m_pTitleBar; }

protected:
    // The title bar of this frame: a close listener for it, the title texture (or
    // no quad at all when there is none), the given size.
    CTitleBarFrame* makeTitleBar(int width, int height);
    // After a copy: the copied title bar among the copied children.
    void rebindTitleBar();

    bool m_bAddToRoot;
    int m_nBgTextureId;
    int m_nTitleTextureId;
    bool m_bWithTitleBar;
    CTitleBarFrame* m_pTitleBar;
    int m_nMyRetFlag;
    int m_nFridRetFlag;
    int m_nFrameStt;

private:
    static inline DestroyHook s_pDestroyHook = nullptr;
};

} // namespace GEngine
