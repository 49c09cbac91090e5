/*
 * Keeps a quad's texture, colour and geometry and draws it through the GL state cache. The own
 * texture gives the id and content size, while the draw texture is the one painted. Geometry flows
 * from the absolute rectangle through updateVertexBuffer() into the vertices that onDraw() reads,
 * so a moved rectangle shows only after that call. Texture fetches and releases go through the UI
 * manager's driver and do nothing while there is none.
 */
#include "FzCore/ui/CViewBase.h"

#include <GLES/gl.h>

#include "FzCore/ui/CUIManager.h"
#include "FzCore/video/CGlStateCache.h"
#include "FzCore/video/ITexture.h"
#include "FzCore/video/IVedioDriver.h"

namespace GEngine {

CViewBase::CViewBase()
    : m_alpha(1.0f), m_bVertexValid(true), m_bTextured(true), m_pTexture(nullptr), m_pDrawTexture(nullptr) {
    for (float& c : m_color)
        c = 1.0f;
    for (float& v : m_vertices)
        v = 0.0f;
    static const float kUnit[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    for (int i = 0; i < 8; ++i) {
        m_srcTexCoords[i] = kUnit[i];
        m_texCoords[i] = kUnit[i];
    }
}

CViewBase::~CViewBase() = default;

IVedioDriver* CViewBase::uiDriver() {
    CUIManager* ui = CUIManager::peekInstance();
    return ui ? ui->getVedioDriver() : nullptr;
}

void CViewBase::setTextureId(int id, const std::string& package) {
    // Only the id is compared: the same id with another package keeps the current texture, and the
    // draw texture stays as it is.
    if (m_pTexture && m_pTexture->getId() == id)
        return;
    IVedioDriver* driver = uiDriver();
    if (!driver)
        return;
    if (m_pTexture)
        driver->disableTexture(m_pTexture);
    m_pTexture = driver->getTexture(id, package);
    m_pDrawTexture = m_pTexture;
}

void CViewBase::setTexture(ITexture* texture) {
    m_pTexture = texture;
    m_pDrawTexture = texture;
}

ITexture* CViewBase::getTexture() {
    return m_pTexture;
}

void CViewBase::setAlpha(float alpha) {
    if (!(alpha >= 0.0f)) // NaN too
        alpha = 0.0f;
    if (alpha > 1.0f)
        alpha = 1.0f;
    m_alpha = alpha;
}

// Both pointers can name one texture, so the second test keeps it from being handed over twice.
void CViewBase::relaseTexture() {
    IVedioDriver* driver = uiDriver();
    if (!driver)
        return;
    if (m_pDrawTexture)
        driver->disableTexture(m_pDrawTexture);
    if (m_pTexture && m_pTexture != m_pDrawTexture)
        driver->disableTexture(m_pTexture);
}

void CViewBase::releaseAllChildTexture() {
    relaseTexture();
    // A child that is not a CViewBase is skipped together with everything below it.
    for (CNode* c = FindFirstChild(); c; c = FindNextChild(c))
        if (CViewBase* v = dynamic_cast<CViewBase*>(c))
            v->releaseAllChildTexture();
}

bool CViewBase::isPointIn(int x, int y) {
    return m_absRect.isPointInRect(x, y);
}

int CViewBase::getContentHeight() {
    return m_pTexture ? static_cast<int>(m_pTexture->getSize().height) : 0;
}

int CViewBase::getContentWidth() {
    return m_pTexture ? static_cast<int>(m_pTexture->getSize().width) : 0;
}

void CViewBase::setColor(float r, float g, float b, float a) {
    m_color[0] = r;
    m_color[1] = g;
    m_color[2] = b;
    m_color[3] = a;
}

// Text textures also have id -1, so -1 does not prove that there is no texture.
int CViewBase::getTextureIdOrNone() const {
    return m_pTexture ? m_pTexture->getId() : -1;
}

// Changes the source coordinates only; drawing reads m_texCoords, which stays as it was.
void CViewBase::setTexCoord(eTexCoordsType type, float value) {
    const int i = static_cast<int>(type);
    if (i < 0 || i > 7)
        return;
    m_srcTexCoords[i] = value;
}

void CViewBase::updateVertexBuffer() {
    const float x1 = static_cast<float>(m_absRect.x1);
    const float x2 = static_cast<float>(m_absRect.x2);
    const float y1 = static_cast<float>(m_absRect.y1);
    const float y2 = static_cast<float>(m_absRect.y2);
    // Zero width or height counts as invalid too; the old vertices then stay but are not drawn.
    m_bVertexValid = y2 > y1 && x1 < x2;
    if (!m_bVertexValid)
        return;
    // Strip order, two triangles sharing a diagonal: x 10..50 and y 20..80 give (10,20), (50,20),
    // (10,80), (50,80).
    const float v[8] = {x1, y1, x2, y1, x1, y2, x2, y2};
    for (int i = 0; i < 8; ++i)
        m_vertices[i] = v[i];
}

void CViewBase::drawTexturedQuad(ITexture* texture) {
    if (!texture || !m_bVertexValid)
        return;
    CGlStateCache& gl = CGlStateCache::current();
    gl.enable(GL_TEXTURE_2D, true);
    gl.color(1.0f, 1.0f, 1.0f, m_alpha);
    texture->lock(false, 0);
    // The texture picks blending by its format; a see-through view needs it anyway.
    if (m_alpha < 1.0f)
        gl.enable(GL_BLEND, true);
    gl.vertexPointer(2, GL_FLOAT, 0, m_vertices);
    gl.texCoordPointer(2, GL_FLOAT, 0, m_texCoords);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void CViewBase::onDraw(float, void*) {
    if (!m_bVertexValid || m_alpha == 0.0f)
        return;
    if (!m_bTextured || !m_pDrawTexture) {
        CGlStateCache& gl = CGlStateCache::current();
        gl.enable(GL_TEXTURE_2D, false);
        gl.clientState(GL_TEXTURE_COORD_ARRAY, false);
        gl.enable(GL_BLEND, m_alpha != 1.0f);
        // Opacity comes from m_alpha; the fourth colour entry is not used here.
        gl.color(m_color[0], m_color[1], m_color[2], m_alpha);
        gl.vertexPointer(2, GL_FLOAT, 0, m_vertices);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        gl.enable(GL_TEXTURE_2D, true);
        // Must be switched back on, since drawTexturedQuad() sets the texture coordinate pointer
        // but never enables the array.
        gl.clientState(GL_TEXTURE_COORD_ARRAY, true);
        return;
    }
    drawTexturedQuad(m_pDrawTexture);
}

// Position, vertices and m_texCoords are not copied. If the source has no texture or the fetch
// fails, the target keeps its own.
void CViewBase::copyBaseInto(CViewBase* target) const {
    if (!target || target == this)
        return;
    for (int i = 0; i < 8; ++i) {
        target->m_color[i] = m_color[i];
        target->m_srcTexCoords[i] = m_srcTexCoords[i];
    }
    target->m_alpha = m_alpha;
    target->m_bTextured = m_bTextured;
    if (!m_pTexture)
        return;
    // Text textures (id -1) cannot be fetched again; their views render anew.
    IVedioDriver* driver = uiDriver();
    if (driver && m_pTexture->getId() != -1) {
        ITexture* t = driver->getTexture(m_pTexture->getId(), m_pTexture->getName());
        if (t) {
            target->m_pTexture = t;
            // The copy starts out drawing its own texture, even if the source currently draws a
            // different one.
            target->m_pDrawTexture = t;
        }
    }
}

} // namespace GEngine
