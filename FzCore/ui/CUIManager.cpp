/*
 * Keeps the single 2D interface and drives it: a root frame with a content frame inside, and the
 * waiting view, toast, message box and animation view hung directly under the root. requestLayout
 * has to run with the screen size before views lay themselves out. A frame then goes through
 * renderUI, which advances the timers, does queued texture work and draws the tree; updateUI
 * handles timers and pending layout without GL. The layer pointers are plain links into the tree
 * that the root takes down.
 */
#include "FzCore/ui/CUIManager.h"

#include <GLES/gl.h>

#include <deque>

#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/ui/CBlinkView.h"
#include "FzCore/ui/CBlinkViewBase.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CImageFont.h"
#include "FzCore/ui/CMessageBoxBase.h"
#include "FzCore/ui/CToastViewBase.h"
#include "FzCore/ui/CUIAnimationListener.h"
#include "FzCore/ui/CUIMouseListener.h"
#include "FzCore/ui/CUIRelativeLayoutParams.h"
#include "FzCore/ui/CViewGuard.h"
#include "FzCore/video/CGlStateCache.h"
#include "FzCore/video/GlThread.h"
#include "FzCore/video/IVedioDriver.h"

namespace GEngine {

CUIManager* CUIManager::s_instance = nullptr;
CQvTimer* CUIManager::m_pTimer = nullptr;

// s_instance is set once the constructor has returned, so peekInstance still gives null while the
// first views are being made.
CUIManager* CUIManager::getInstance() {
    if (!s_instance) {
        delete m_pTimer;
        m_pTimer = new CQvTimer();
        s_instance = new CUIManager();
    }
    return s_instance;
}

CUIManager* CUIManager::peekInstance() {
    return s_instance;
}

void CUIManager::destroyInstance() {
    // The destructor clears s_instance itself, after the views are gone, so a view being destroyed
    // can still reach the manager through peekInstance.
    delete s_instance;
}

CUIManager::CUIManager() {
    // A new interface waits for its first size before anything is laid out.
    CView::m_bNeverLayout = true;
    m_pRootView = new CFrame();
    m_pRootView->setPassThrough(true);
    m_pContentView = new CFrame();
    m_pContentView->setPassThrough(true);
    m_pRootView->addChild(m_pContentView, 0, 0, true);
    addAnimationView(new CBlinkView());
}

CUIManager::~CUIManager() {
    // Views go while the timer object still exists, so a view that kills its timer on destruction
    // still finds it.
    removeAllViews();
    delete m_pTimer;
    m_pTimer = nullptr;
    CImageFont::releaseLib();
    if (s_instance == this)
        s_instance = nullptr;
}

CView* CUIManager::getRootView() const {
    return m_pRootView;
}

CView* CUIManager::getContentView() const {
    return m_pContentView;
}

void CUIManager::requestLayout(int width, int height) {
    m_width = width;
    m_height = height;
    if (m_pRootView) {
        // The root has no parent, so CView::onLayout returns early for it and its rectangle is set
        // by hand: x1, x2, y1, y2 with y upwards, for example 0, 480, 0, 800.
        m_pRootView->setAbsoluteRect(Rect(0, width, 0, height));
        m_pRootView->updateVertexBuffer();
        m_pRootView->adjustTouchRect();
        m_pRootView->setSize(width, height);
        m_pRootView->requestLayout(true);
    }
    CView::m_bNeverLayout = false;
}

void CUIManager::addContentView(CView* view) {
    if (view && m_pContentView)
        m_pContentView->addChild(view, 0, 0, true);
}

void CUIManager::addWaitingView(CFrame* view) {
    if (m_pWaitingView)
        m_pWaitingView->Detach();
    m_pWaitingView = view;
    if (view && m_pRootView)
        m_pRootView->addChild(view, 0, 0, true);
}

void CUIManager::addToastView(CToastViewBase* view) {
    // Without this check, installing the current toast again would delete the very view being
    // installed; the message box and animation view are checked for the same reason.
    if (view == m_pToastView)
        return;
    delete m_pToastView;
    m_pToastView = view;
    if (view && m_pRootView)
        m_pRootView->addChild(view, 0, 0, true);
}

void CUIManager::addMessageBox(CMessageBoxBase* view) {
    if (view == m_pMessageBox)
        return;
    delete m_pMessageBox;
    m_pMessageBox = view;
    if (view && m_pRootView)
        m_pRootView->addChild(view, 0, 0, true);
}

void CUIManager::addAnimationView(CBlinkViewBase* view) {
    if (view == m_pAnimationView)
        return;
    delete m_pAnimationView;
    m_pAnimationView = view;
    if (!view || !m_pRootView)
        return;
    view->stop();
    CUIRelativeLayoutParams* lp = view->getLayoutParams();
    if (lp) {
        // The anchor has to be the view's parent: getX and getY ignore a parent rule with another
        // anchor.
        lp->addRule(RULE_CENTER_HORIZONTAL, m_pRootView);
        lp->addRule(RULE_CENTER_VERTICAL, m_pRootView);
    }
    m_pRootView->addChild(view, 0, 0, true);
    // Comes after addChild because setModal sorts the view in again, now above its non-modal
    // siblings.
    view->setModal(true);
}

void CUIManager::showWaitingView(bool show) {
    if (!m_pWaitingView)
        return;
    CNode* first = m_pWaitingView->FindFirstChild();
    if (!first)
        return;
    m_pWaitingView->setVisible(show);
    if (CBlinkViewBase* blink = dynamic_cast<CBlinkViewBase*>(first)) {
        if (show)
            blink->start();
        else
            blink->stop();
    }
}

void CUIManager::showToastView(const std::string& text, int durationMs, bool modal) {
    if (!m_pToastView || text.empty())
        return;
    m_pToastView->setText(text);
    m_pToastView->setDuration(durationMs < 1 ? 2500 : durationMs);
    m_pToastView->setModal(modal);
    m_pToastView->show();
}

void CUIManager::showMessageBox(const std::string& title, const std::string& content, const std::string&,
                                CUIMouseListener* positive, int) {
    // Ownership has already passed to the manager, so the listener is retired even when there is
    // no box to take it.
    if (!m_pMessageBox) {
        CUIDeferredList::retire(positive);
        return;
    }
    m_pMessageBox->setTitle(title);
    m_pMessageBox->setContent(content);
    m_pMessageBox->setPositiveButton(positive);
    m_pMessageBox->setLayoutPending(true);
    m_pMessageBox->setVisible(true);
    m_pMessageBox->setModal(true);
}

void CUIManager::hideMessageBox() {
    if (m_pMessageBox)
        m_pMessageBox->setVisible(false);
}

void CUIManager::showAnimation(int firstId, int lastId, float intervalMs, int width, int height, int repeat,
                               CUIAnimationListener* listener, bool toTop) {
    if (!m_pAnimationView) {
        CUIDeferredList::retire(listener);
        return;
    }
    CBlinkViewBase* anim = m_pAnimationView;
    anim->removeAllPictures();
    // The counter is wider than int so that the loop still ends when lastId is the int maximum. 5
    // to 7 adds three pictures; a first id above the last adds none.
    for (long long id = firstId; id <= lastId; ++id)
        anim->addPicture(static_cast<int>(id), "");
    anim->setAnimationListener(listener);
    anim->setIntervalTime(intervalMs);
    anim->setSize(width, height);
    anim->setRepeatCount(repeat);
    if (toTop)
        anim->bringToTop();
    anim->start();
}

int CUIManager::setTimer(int id, int intervalMs, QvTimerProc callback, void* user, int maxCount, int maxTimeMs) {
    return m_pTimer ? m_pTimer->setTimer(id, intervalMs, callback, user, maxCount, maxTimeMs) : 0;
}

bool CUIManager::isTimerValid(int id) const {
    return m_pTimer ? m_pTimer->isTimerValid(id) : false;
}

void CUIManager::killTimer(int id) {
    if (m_pTimer)
        m_pTimer->killTimer(id);
}

bool CUIManager::processTimer(int id, int op) {
    return m_pTimer ? m_pTimer->processTimer(id, op) : false;
}

void CUIManager::renderUI(float dt) {
    GENGINE_ASSERT_GL_THREAD();
    // Objects retired by timer callbacks or layout stay alive until this scope ends, so code still
    // running in them is not pulled away.
    CUIDeferredList::Scope pass;
    if (m_pTimer)
        m_pTimer->advance(dt);
    if (m_pDriver) {
        m_pDriver->delToDelTex();
        m_pDriver->delDisableTex();
    }
    CGlStateCache& gl = CGlStateCache::current();
    gl.enable(GL_LIGHTING, false);
    gl.enable(GL_TEXTURE_2D, true);
    gl.enable(GL_DEPTH_TEST, false);
    gl.clientState(GL_VERTEX_ARRAY, true);
    gl.clientState(GL_TEXTURE_COORD_ARRAY, true);
    gl.enable(GL_CULL_FACE, false);

    gl.matrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // One unit is one pixel with the origin at the bottom left, matching the absolute rectangles
    // of the views.
    glOrthof(0.0f, static_cast<float>(m_width), 0.0f, static_cast<float>(m_height), -1.0f, 1.0f);
    gl.matrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    if (m_pRootView)
        m_pRootView->Draw(dt, nullptr);

    // A tint set by the last view would otherwise carry over to what is drawn next. Depth test and
    // client arrays are switched back below; lighting, texturing and culling stay as set above.
    gl.color(1.0f, 1.0f, 1.0f, 1.0f);
    gl.matrixMode(GL_PROJECTION);
    glPopMatrix();
    gl.matrixMode(GL_MODELVIEW);
    glPopMatrix();
    gl.enable(GL_DEPTH_TEST, true);
    gl.clientState(GL_VERTEX_ARRAY, false);
    gl.clientState(GL_TEXTURE_COORD_ARRAY, false);
}

void CUIManager::updateUI(float dt) {
    CUIDeferredList::Scope pass;
    // Calling this and renderUI in the same frame advances the timers twice.
    if (m_pTimer)
        m_pTimer->advance(dt);
    if (m_pRootView)
        layoutPending(m_pRootView);
}

void CUIManager::layoutPending(CView* view) {
    // The walk of CView::Draw without the drawing.
    if (!view->isVisible())
        return;
    CViewGuard self(view);
    if (view->isLayoutPending() && !CView::m_bNeverLayout)
        view->requestLayout(false);
    if (!self)
        return;
    // Layout runs screen code (adapters, text views) that may destroy views: the
    // children are watched rather than walked through their links.
    std::deque<CViewGuard> children;
    // A guard is linked into its view's list by address, so it must not move; a deque keeps its
    // elements in place while it grows at the end, a vector would not.
    for (CView* c = view->firstChildView(); c; c = c->nextSiblingView())
        children.emplace_back(c);
    for (CViewGuard& child : children) {
        if (!self)
            return;
        // A sibling's layout may have moved the view to another parent; it is then no longer this
        // walk's business.
        if (CView* c = child.get())
            if (c->getParent() == view)
                layoutPending(c);
    }
}

void CUIManager::removeAllViews() {
    CFrame* root = m_pRootView;
    // Cleared before the delete so that a view destructor asking for a layer gets null instead of
    // a view that is half gone.
    m_pRootView = nullptr;
    m_pContentView = nullptr;
    m_pWaitingView = nullptr;
    m_pToastView = nullptr;
    m_pMessageBox = nullptr;
    m_pAnimationView = nullptr;
    delete root;
}

} // namespace GEngine
