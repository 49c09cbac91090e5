#include "FzClient/NavigateAction.h"

#include <algorithm>
#include <cstdio>

#include "FzClient/commctrl/QvFrame.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzClient/mainFrame/MainUpdateControl.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

std::vector<QvFrame*> NavigateAction::s_QueueFrame;
int NavigateAction::s_nFrameStt = 0;
int NavigateAction::s_nMyRetFlag = 0;
int NavigateAction::s_nFridRetFlag = 0;

namespace {

std::vector<QvFrame*>::iterator findFrame(const QvFrame* frame) {
    return std::find(NavigateAction::s_QueueFrame.begin(), NavigateAction::s_QueueFrame.end(), frame);
}

} // namespace

bool NavigateAction::isInQueue(const QvFrame* frame) {
    return frame && findFrame(frame) != s_QueueFrame.end();
}

int NavigateAction::frameCount() {
    return static_cast<int>(s_QueueFrame.size());
}

QvFrame* NavigateAction::topQvFrame() {
    return s_QueueFrame.empty() ? nullptr : s_QueueFrame.back();
}

void NavigateAction::forgetQvFrame(const QvFrame* frame) {
    if (!frame)
        return;
    s_QueueFrame.erase(std::remove(s_QueueFrame.begin(), s_QueueFrame.end(), frame), s_QueueFrame.end());
}

void NavigateAction::pushQvFrame(QvFrame* frame, bool show) {
    if (!frame)
        return;
    // The callbacks below are screen code: any of them may push, pop or destroy
    // frames, so every step looks at the stack as it is then.
    CViewGuard alive(frame);
    if (!isInQueue(frame)) {
        if (!frame->isAddToRoot()) {
            frame->setAddToRoot(true);
            frame->init();
            if (!alive)
                return;
            CUIManager::getInstance()->addContentView(frame);
        }
        QvFrame* previous = topQvFrame();
        s_QueueFrame.push_back(frame);
        if (previous && previous != frame) {
            CViewGuard prev(previous);
            previous->frameWillHiden(false);
            if (prev)
                previous->setVisible(false);
        }
        if (!alive)
            return;
    }
    if (show) {
        // A callback that opens or closes a screen decides what is shown.
        QvFrame* top = topQvFrame();
        reShowFrame(frame);
        if (alive && topQvFrame() == top && isInQueue(frame))
            frame->setVisible(true);
    }
}

void NavigateAction::popQvFrame() {
    if (s_QueueFrame.empty())
        return;
    QvFrame* top = s_QueueFrame.back();
    {
        CViewGuard alive(top);
        top->frameWillHiden(true);
        if (alive)
            top->setVisible(false);
        // frameWillHiden may have changed the stack; the frame goes wherever it is.
        if (alive)
            forgetQvFrame(top);
    }
    if (QvFrame* next = topQvFrame()) {
        CViewGuard alive(next);
        reShowFrame(next);
        if (alive && topQvFrame() == next)
            next->setVisible(true);
    }
}

void NavigateAction::clearFrameQueue() {
    s_QueueFrame.clear();
    s_nFrameStt = 0;
    s_nMyRetFlag = 0;
    s_nFridRetFlag = 0;
}

void NavigateAction::reShowFrame(QvFrame* frame) {
    if (!frame)
        return;
    if (frame->getFrameStt() == s_nFrameStt) {
        frame->frameWillShow();
        return;
    }
    const int own = frame->getMyRetFlag() & s_nMyRetFlag;
    const int fri = frame->getFridRetFlag() & s_nFridRetFlag;
    if (own | fri) {
        CViewGuard alive(frame);
        frame->frameWillUpdate(own, fri);
        if (alive)
            frame->setFrameStt(s_nFrameStt);
        return;
    }
    frame->setFrameStt(s_nFrameStt);
    frame->frameWillShow();
}

CMainFrame* NavigateAction::createMainFrame() {
    CUIManager* ui = CUIManager::getInstance();
    CView* content = ui->getContentView();
    if (CView* found = content ? content->getChildViewById(CMainFrame::kViewId) : nullptr)
        return dynamic_cast<CMainFrame*>(found);
    CMainFrame* frame = new CMainFrame();
    frame->setPassThrough(true);
    frame->setAddToRoot(true);
    ui->addContentView(frame);
    return frame;
}

MainUpdateControl* NavigateAction::getMainUpdateControl() {
    return MainUpdateControl::getInsance();
}

QvFrame* NavigateAction::switchMainFrame(e_whose_ranch whose) {
    CMainFrame* frame = createMainFrame();
    if (frame)
        frame->mainFrameSwitch(whose);
    return frame;
}

namespace {

void refuse(const char* screen) {
    std::fprintf(stderr, "navigation: the %s is not part of this build\n", screen);
}

} // namespace

void NavigateAction::showShopById(e_shop_act, unsigned, CView*) { refuse("shop screen"); }
void NavigateAction::showShopByIndex(e_shop_act, unsigned, unsigned, CView*) { refuse("shop screen"); }
void NavigateAction::showShopToolByType(e_tool_type, CView*) { refuse("shop screen"); }
void NavigateAction::showPackById(e_package_act, unsigned, CView*) { refuse("store screen"); }
void NavigateAction::showPackByIndex(e_package_act, unsigned, unsigned, CView*) { refuse("store screen"); }
void NavigateAction::showFridFrame() { refuse("friends screen"); }

} // namespace GEngine
