/*
 * Plays a list of pictures as a timed animation driven by onDraw(): each visible draw shows the
 * current picture, then adds the frame time to a total clock and a picture clock. The picture
 * clock moves the index, and a full round counts as a cycle. When the time limit or the cycle
 * count is reached, stop() resets and hides the view before finish() tells the listener, so a
 * start() made from that callback stays in effect.
 */
#include "FzCore/ui/CBlinkView.h"

#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/ui/CUIAnimationListener.h"
#include "FzCore/ui/CViewGuard.h"
#include "FzCore/video/ITexture.h"
#include "FzCore/video/IVedioDriver.h"

namespace GEngine {

CBlinkView::CBlinkView()
    : m_repeatCount(kEndlessRepeat), m_interval(150.0f), m_totalLimit(-1.0f), m_pListener(nullptr),
      m_totalClock(0.0f), m_pictureClock(0.0f), m_cycles(0), m_index(0) {
    setKind(VIEW_KIND_BLINK);
    setFlag(VIEW_FLAG_VISIBLE, false);
    setTouchable(false);
    setFlag(VIEW_FLAG_MODAL, true);
}

CBlinkView::~CBlinkView() {
    if (IVedioDriver* driver = uiDriver())
        for (ITexture* t : m_pictures)
            driver->disableTexture(t);
    m_pictures.clear();
    // The drawn texture may still be one of the pictures, so it goes back to the view's own before
    // the base destructor runs.
    m_pDrawTexture = m_pTexture;
    CUIDeferredList::retire(m_pListener);
    m_pListener = nullptr;
}

CNode* CBlinkView::Copy() {
    return finishCopy(new CBlinkView());
}

void CBlinkView::Copy(CNode* target) {
    CView::Copy(target);
    CBlinkView* t = dynamic_cast<CBlinkView*>(target);
    if (!t || t == this)
        return;
    t->m_repeatCount = m_repeatCount;
    t->m_interval = m_interval;
    t->m_totalLimit = m_totalLimit;
    // The copy asks the driver for each picture itself; pictures with id -1 are left out, and so
    // is the listener.
    for (ITexture* p : m_pictures)
        if (p->getId() != -1)
            t->addPicture(p->getId(), p->getName());
}

void CBlinkView::addPicture(ITexture* texture) {
    if (texture)
        m_pictures.push_back(texture);
}

void CBlinkView::addPicture(int textureId, const std::string& package) {
    if (IVedioDriver* driver = uiDriver())
        addPicture(driver->getTexture(textureId, package));
}

void CBlinkView::removeAllPictures() {
    if (IVedioDriver* driver = uiDriver())
        for (ITexture* t : m_pictures)
            driver->disableTexture(t);
    m_pictures.clear();
    m_pDrawTexture = m_pTexture;
    m_pictureClock = 0.0f;
    m_cycles = 0;
    m_index = 0;
}

void CBlinkView::relaseTexture() {
    if (IVedioDriver* driver = uiDriver())
        for (ITexture* t : m_pictures)
            driver->disableTexture(t);
    CView::relaseTexture();
}

void CBlinkView::setAnimationListener(CUIAnimationListener* listener) {
    // Setting the same listener again must not retire the one that stays in use.
    if (listener == m_pListener)
        return;
    CUIDeferredList::retire(m_pListener);
    m_pListener = listener;
}

void CBlinkView::start() {
    m_pictureClock = 0.0f;
    m_index = 0;
    m_cycles = 0;
    if (m_pListener) {
        CViewGuard self(this);
        // A listener replaced inside its own callback is retired, not deleted under the running
        // call, while this scope is open.
        CUIDeferredList::Scope pass;
        m_pListener->onAnimationStart();
        // The callback may have deleted this view, after which no member may be touched.
        if (!self)
            return;
    }
    setVisible(true);
}

void CBlinkView::stop() {
    m_pictureClock = 0.0f;
    m_index = 0;
    m_cycles = 0;
    m_totalClock = 0.0f;
    setVisible(false);
}

void CBlinkView::finish() {
    CUIAnimationListener* listener = m_pListener;
    if (!listener)
        return;
    // Forgotten first: the callback may start the next animation on this view, with
    // a listener of its own or with this one again.
    m_pListener = nullptr;
    CUIDeferredList::Scope pass;
    CViewGuard self(this);
    listener->onAnimationEnd();
    // The guard is tested first because m_pListener is gone with a deleted view. A listener
    // installed again must survive for the next run.
    const bool reinstalled = self && m_pListener == listener;
    if (!reinstalled && listener->deleteAfterEnd())
        CUIDeferredList::retire(listener);
}

void CBlinkView::onDraw(float dt, void* data) {
    if (!isVisible())
        return;
    if (m_pictures.empty()) {
        // None of its pictures was found: an animation of so many cycles would wait
        // for its end for ever (and whoever waits with it), so it ends here.
        if (m_repeatCount < kEndlessRepeat) {
            stop();
            finish();
        }
        return;
    }
    if (m_index < 0 || static_cast<size_t>(m_index) >= m_pictures.size())
        m_index = 0;
    m_pDrawTexture = m_pictures[m_index];
    CView::onDraw(dt, data);

    m_totalClock += dt;
    if (m_totalLimit >= 0.0f && m_totalClock >= m_totalLimit) {
        stop();
        finish();
        return;
    }
    m_pictureClock += dt;
    if (m_pictureClock < m_interval)
        return;
    // The excess is dropped, so a draw advances one picture at most: with 150 ms and draws of 40
    // ms, the change comes at 160 and counting restarts from 0.
    m_pictureClock = 0.0f;
    ++m_index;
    if (static_cast<size_t>(m_index) < m_pictures.size())
        return;
    ++m_cycles;
    // A count of 2 repeats once and ends after the second round; 0 and 1 both play a single round.
    if (m_cycles < m_repeatCount) {
        m_index = 0;
        if (m_pListener) {
            CUIDeferredList::Scope pass;
            m_pListener->onAnimationRepeat();
        }
        return;
    }
    stop();
    finish();
}

} // namespace GEngine
