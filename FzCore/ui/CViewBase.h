#pragma once
#include <string>

#include "FzCore/base/CObject.h"
#include "FzCore/math/Rect.h"
#include "FzCore/ui/UIDefines.h"

namespace GEngine {

class ITexture;
class IVedioDriver;

// The drawable quad of a view: a colour block, an alpha, a texture, four vertices of
// the absolute rectangle (screen pixels, origin bottom left, y up) and their
// texture coordinates. Textures are not owned: they are the driver's counted
// objects and go back through its release queue.
class CViewBase : public CObject {
public:
    CViewBase();
    ~CViewBase() override;

    int getObjectType() override { return 0; }
    // Draws the quad: flat colour without a texture, else the drawn texture.
    void onDraw(float dt, void* data) override;

    // Nothing when the current texture already has this id; else the old one goes
    // to the driver's release queue and the new one is fetched from the driver.
    virtual void setTextureId(int id, const std::string& package);
    // Sets the own and the drawn texture, releasing nothing.
    virtual void setTexture(ITexture* texture);
    virtual ITexture* getTexture();
    // Clamped to 0..1.
    virtual void setAlpha(float alpha);
    // Hands the drawn and the own texture to the driver's release queue (their GPU
    // copies go; the pointers stay and upload again when next drawn).
    virtual void relaseTexture();
    // relaseTexture() on this view and every view below it.
    virtual void releaseAllChildTexture();
    // Inside the absolute rectangle, edges included.
    virtual bool isPointIn(int x, int y);
    // The texture's size, 0 without texture.
    virtual int getContentHeight();
    virtual int getContentWidth();

    float getAlpha() const { return m_alpha; }
    // The first three entries of the colour block tint the flat quad.
    void setColor(float r, float g, float b, float a = 1.0f);
    float* getColorBlock() { return m_color; }
    const float* getColorBlock() const { return m_color; }
    void setTextured(bool textured) { m_bTextured = textured; }
    bool isTextured() const { return m_bTextured; }
    ITexture* getDrawTexture() const { return m_pDrawTexture; }
    void setDrawTexture(ITexture* texture) { m_pDrawTexture = texture; }
    // The texture id shown by the dump and used by copies; -1 without texture.
    int getTextureIdOrNone() const;

    const Rect& getAbsoluteRect() const { return m_absRect; }
    void setAbsoluteRect(const Rect& r) { m_absRect = r; }
    bool isVertexValid() const { return m_bVertexValid; }
    // (x, y) of vertex k at [2k], [2k + 1]: bottom-left, bottom-right, top-left, top-right.
    const float* getVertices() const { return m_vertices; }
    // The texture coordinates in use, one (s, t) pair per vertex.
    const float* getTexCoords() const { return m_texCoords; }
    float getSrcTexCoord(eTexCoordsType type) const { return m_srcTexCoords[type]; }
    // A type above 7 is ignored.
    void setTexCoord(eTexCoordsType type, float value);

    // Writes the vertices from the absolute rectangle; valid only when it is not
    // empty.
    void updateVertexBuffer();

    // The driver of the UI manager, or null before there is one.
    static IVedioDriver* uiDriver();

protected:
    // Draws the quad's vertices with a texture at colour (1, 1, 1, alpha) (for
    // overlay passes of subclasses).
    void drawTexturedQuad(ITexture* texture);
    void copyBaseInto(CViewBase* target) const;

    float m_color[8];
    float m_alpha;
    bool m_bVertexValid;
    bool m_bTextured;
    ITexture* m_pTexture;
    ITexture* m_pDrawTexture;
    float m_vertices[8];
    float m_texCoords[8];
    float m_srcTexCoords[8];
    Rect m_absRect;
};

} // namespace GEngine
