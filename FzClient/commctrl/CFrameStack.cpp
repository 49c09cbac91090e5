#include "FzClient/commctrl/CFrameStack.h"

#include <algorithm>

#include "FzClient/commctrl/QvFrame.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

CFrameStack::CFrameStack() {
    QvFrame::setDestroyHook([](const QvFrame* frame) { CFrameStack::get().forget(frame); });
}

CFrameStack& CFrameStack::get() {
    static CFrameStack* const stack = new CFrameStack;
    return *stack;
}

bool CFrameStack::contains(const QvFrame* frame) const {
    return frame && std::find(m_frames.begin(), m_frames.end(), frame) != m_frames.end();
}

QvFrame* CFrameStack::top() const { return m_frames.empty() ? nullptr : m_frames.back(); }

void CFrameStack::forget(const QvFrame* frame) {
    if (!frame) return;
    m_frames.erase(std::remove(m_frames.begin(), m_frames.end(), frame), m_frames.end());
}

void CFrameStack::hideAndTakeOff(QvFrame* frame) {
    CViewGuard alive(frame);
    frame->frameWillHiden(true);
    // The callback may have changed the stack; the frame goes wherever it is.
    if (alive) {
        frame->setVisible(false);
        forget(frame);
    }
}

void CFrameStack::push(QvFrame* frame, bool show) {
    GENGINE_ASSERT_GAME_LOCK();
    if (!frame) return;
    // The callbacks below are screen code: any of them may push, pop or destroy
    // frames, so every step looks at the stack as it is then.
    CViewGuard alive(frame);
    if (!contains(frame)) {
        if (!frame->isAddToRoot()) {
            frame->setAddToRoot(true);
            frame->init();
            if (!alive) return;
            CUIManager::getInstance()->addContentView(frame);
        }
        QvFrame* previous = top();
        m_frames.push_back(frame);
        if (previous && previous != frame) {
            CViewGuard prev(previous);
            previous->frameWillHiden(false);
            if (prev) previous->setVisible(false);
        }
        if (!alive) return;
    }
    if (show) {
        // A callback that opens or closes a screen decides what is shown.
        QvFrame* before = top();
        reShow(frame);
        if (alive && top() == before && contains(frame)) frame->setVisible(true);
    }
}

void CFrameStack::pop() {
    GENGINE_ASSERT_GAME_LOCK();
    if (m_frames.empty()) return;
    hideAndTakeOff(m_frames.back());
    if (QvFrame* next = top()) {
        CViewGuard alive(next);
        reShow(next);
        if (alive && top() == next) next->setVisible(true);
    }
}

void CFrameStack::popTo(QvFrame* frame) {
    GENGINE_ASSERT_GAME_LOCK();
    if (!frame) return;
    if (!contains(frame)) {
        // What lies under a frame that is not in the stack is gone for good.
        while (!m_frames.empty()) hideAndTakeOff(m_frames.back());
        push(frame, true);
        return;
    }
    CViewGuard target(frame);
    // Each frame above it is told it was popped; only the one that ends on top
    // refreshes. A callback may change the stack: every step looks at it anew.
    while (target && contains(frame) && top() != frame) hideAndTakeOff(m_frames.back());
    if (target && top() == frame) {
        reShow(frame);
        if (target && top() == frame) frame->setVisible(true);
    }
}

void CFrameStack::clear() {
    m_frames.clear();
    m_nFrameStt = 0;
    m_nMyRetFlag = 0;
    m_nFridRetFlag = 0;
}

void CFrameStack::reShow(QvFrame* frame) {
    GENGINE_ASSERT_GAME_LOCK();
    if (!frame) return;
    if (frame->getFrameStt() == m_nFrameStt) {
        frame->frameWillShow();
        return;
    }
    const int own = frame->getMyRetFlag() & m_nMyRetFlag;
    const int fri = frame->getFridRetFlag() & m_nFridRetFlag;
    if (own | fri) {
        CViewGuard alive(frame);
        frame->frameWillUpdate(own, fri);
        if (alive) frame->setFrameStt(m_nFrameStt);
        return;
    }
    frame->setFrameStt(m_nFrameStt);
    frame->frameWillShow();
}

void CFrameStack::syncTop(int friendFallback) {
    GENGINE_ASSERT_GAME_LOCK();
    QvFrame* frame = top();
    if (!frame || frame->getFrameStt() == m_nFrameStt) return;
    const int own = m_nMyRetFlag & frame->getMyRetFlag();
    int fri = m_nFridRetFlag & frame->getFridRetFlag();
    if (fri == 0) fri = friendFallback;
    CViewGuard alive(frame);
    if (own || fri) frame->frameWillUpdate(own, fri);
    if (alive) frame->setFrameStt(m_nFrameStt);
}

} // namespace GEngine
