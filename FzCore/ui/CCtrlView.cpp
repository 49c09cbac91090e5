/*
 * Draws small quads straight through GL, placed from the parent view's corner. Draw() runs the
 * update function, sets up the matrix, calls onDraw() for the quad, then goes on to the first
 * child and the next sibling, so one call on a first child draws the whole chain. The size and
 * anchor setters keep the stored anchor offset in step, which Draw() relies on.
 */
#include "FzCore/ui/CCtrlView.h"

#include <GLES/gl.h>

#include "FzCore/ui/CView.h"
#include "FzCore/ui/CViewBase.h"
#include "FzCore/video/CGlStateCache.h"
#include "FzCore/video/ITexture.h"
#include "FzCore/video/IVedioDriver.h"

namespace GEngine {

// Starts opaque white with no size, so nothing shows until setSize() is called.
CCtrlView::CCtrlView()
    : m_anchorX(0), m_anchorY(0), m_offsetX(0), m_offsetY(0), m_colorA(255), m_colorR(255), m_colorG(255),
      m_colorB(255), m_x(0), m_y(0), m_w(0), m_h(0), m_rotation(0),
      m_pUpdate(nullptr), m_pTexture(nullptr) {}

CCtrlView::~CCtrlView() {
    if (m_pTexture)
        if (IVedioDriver* driver = CViewBase::uiDriver())
            driver->disableTexture(m_pTexture);
    m_pTexture = nullptr;
}

CNode* CCtrlView::Copy() {
    CCtrlView* fresh = new CCtrlView();
    Copy(fresh);
    return fresh;
}

void CCtrlView::Copy(CNode* target) {
    CCtrlView* t = dynamic_cast<CCtrlView*>(target);
    if (!t || t == this)
        return;
    CObject::Copy(target);
    t->m_anchorX = m_anchorX;
    t->m_anchorY = m_anchorY;
    t->m_offsetX = m_offsetX;
    t->m_offsetY = m_offsetY;
    t->m_colorA = m_colorA;
    t->m_colorR = m_colorR;
    t->m_colorG = m_colorG;
    t->m_colorB = m_colorB;
    t->m_x = m_x;
    t->m_y = m_y;
    t->m_w = m_w;
    t->m_h = m_h;
    t->m_rotation = m_rotation;
    t->m_pUpdate = m_pUpdate;
    // The copy fetches a texture of its own, because each sprite gives its texture back when it
    // dies. One with id -1 is not fetched.
    if (m_pTexture && m_pTexture->getId() != -1)
        if (IVedioDriver* driver = CViewBase::uiDriver())
            t->m_pTexture = driver->getTexture(m_pTexture->getId(), m_pTexture->getName());
}

// Must run after a change of size or anchor: anchor 0.5 with width 40 gives an offset of 20.
void CCtrlView::updateOffset() {
    m_offsetX = m_anchorX * m_w;
    m_offsetY = m_anchorY * m_h;
}

void CCtrlView::setPosition(float x, float y) {
    m_x = x;
    m_y = y;
}

void CCtrlView::setSize(float w, float h) {
    m_w = w;
    m_h = h;
    updateOffset();
}

void CCtrlView::setAnchorPoint(float ax, float ay) {
    m_anchorX = ax;
    m_anchorY = ay;
    updateOffset();
}

void CCtrlView::setColor(unsigned char a, unsigned char r, unsigned char g, unsigned char b) {
    m_colorA = a;
    m_colorR = r;
    m_colorG = g;
    m_colorB = b;
}

void CCtrlView::setTexById(unsigned id) {
    if (m_pTexture && m_pTexture->getId() == static_cast<int>(id))
        return;
    IVedioDriver* driver = CViewBase::uiDriver();
    // Without a driver the old texture stays, since it could be neither given back nor replaced.
    if (!driver)
        return;
    if (m_pTexture)
        driver->disableTexture(m_pTexture);
    m_pTexture = driver->getTexture(static_cast<int>(id), std::string());
}

void CCtrlView::Draw(float dt, void* data) {
    // Runs before the position is read, so a move made by the function shows in this same frame.
    if (m_pUpdate)
        m_pUpdate(dt);
    float left = 0.0f;
    float bottom = 0.0f;
    // Under a parent that is not a view, the position counts from 0, 0.
    if (CView* parent = dynamic_cast<CView*>(getParent())) {
        left = static_cast<float>(parent->getAbsoluteRect().x1);
        bottom = static_cast<float>(parent->getAbsoluteRect().y1);
    }
    // GL applies the last call first: shift by the anchor offset, rotate, then move. So m_x and
    // m_y place the anchor, not the corner: size 40 by 20, anchor 0.5, 0.5 and position 100, 50
    // without rotation put the corner at 80, 40 from the parent's.
    glPushMatrix();
    glTranslatef(left + m_x, bottom + m_y, 0.0f);
    glRotatef(m_rotation, 0.0f, 0.0f, 1.0f);
    glTranslatef(-m_offsetX, -m_offsetY, 0.0f);
    onDraw(dt, data);
    // Popped before the children are drawn, so they do not inherit this sprite's move or rotation.
    glPopMatrix();
    if (CObject* child = dynamic_cast<CObject*>(FindFirstChild()))
        child->Draw(dt, data);
    CNode* parent = getParent();
    if (parent && parent->FindLastChild() != this)
        if (CObject* next = dynamic_cast<CObject*>(parent->FindNextChild(this)))
            next->Draw(dt, data);
}

void CCtrlView::onDraw(float, void*) {
    const float vertices[8] = {0.0f, 0.0f, m_w, 0.0f, 0.0f, m_h, m_w, m_h};
    static const float kTexCoords[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    CGlStateCache& gl = CGlStateCache::current();
    gl.enable(GL_BLEND, m_colorA != 255);
    if (m_colorA != 255) gl.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.color(m_colorR, m_colorG, m_colorB, m_colorA);
    gl.vertexPointer(2, GL_FLOAT, 0, vertices);
    if (m_pTexture) {
        gl.enable(GL_TEXTURE_2D, true);
        m_pTexture->lock(false, 0);
        // Set again after lock(), so a translucent sprite blends whatever lock() did to the state.
        if (m_colorA != 255)
            gl.enable(GL_BLEND, true);
        gl.texCoordPointer(2, GL_FLOAT, 0, kTexCoords);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        return;
    }
    gl.enable(GL_TEXTURE_2D, false);
    gl.clientState(GL_TEXTURE_COORD_ARRAY, false);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Both go back on because the textured path above does not enable the coordinate array itself.
    gl.enable(GL_TEXTURE_2D, true);
    gl.clientState(GL_TEXTURE_COORD_ARRAY, true);
}

} // namespace GEngine
