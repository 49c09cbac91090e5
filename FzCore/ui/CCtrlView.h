#pragma once
#include "FzCore/base/CObject.h"

namespace GEngine {

class ITexture;

// A light sprite attached to a view (CView::addCtrl): a textured or flat quad with
// a position relative to the parent view's bottom-left corner, a size, a rotation
// about an anchor point, and an optional per-frame update function. Not a view: hit
// tests skip it.
class CCtrlView : public CObject {
public:
    typedef void (*UpdateFunc)(float dt);

    CCtrlView();
    ~CCtrlView() override;

    CNode* Copy() override;
    void Copy(CNode* target) override;

    int getObjectType() override { return OBJECT_TYPE_CTRL_VIEW; }
    void Draw(float dt, void* data) override;
    void onDraw(float dt, void* data) override;

    void setPosition(float x, float y);
    void setSize(float w, float h);
    // Fractions of the size; the sprite turns about this point.
    void setAnchorPoint(float ax, float ay);
    // Degrees, counter-clockwise on screen.
    void setRotation(float degrees) { m_rotation = degrees; }
    float getRotation() const { return m_rotation; }
    // Not owned; given back to the driver's release queue when the sprite dies.
    void setTexture(ITexture* texture) { m_pTexture = texture; }
    ITexture* getTexture() const { return m_pTexture; }
    // Nothing when the texture already has this id; else the old one goes to the
    // release queue and the picture of the default package is fetched.
    void setTexById(unsigned id);
    // Alpha, red, green, blue as bytes.
    void setColor(unsigned char a, unsigned char r, unsigned char g, unsigned char b);
    void setUpdateFunc(UpdateFunc func) { m_pUpdate = func; }

    float getX() const { return m_x; }
    float getY() const { return m_y; }
    float getWidth() const { return m_w; }
    float getHeight() const { return m_h; }
    float getAnchorX() const { return m_anchorX; }
    float getAnchorY() const { return m_anchorY; }
    float getAnchorOffsetX() const { return m_offsetX; }
    float getAnchorOffsetY() const { return m_offsetY; }

private:
    void updateOffset();

    float m_anchorX;
    float m_anchorY;
    float m_offsetX;
    float m_offsetY;
    unsigned char m_colorA;
    unsigned char m_colorR;
    unsigned char m_colorG;
    unsigned char m_colorB;
    float m_x;
    float m_y;
    float m_w;
    float m_h;
    float m_rotation;
    UpdateFunc m_pUpdate;
    ITexture* m_pTexture;
};

} // namespace GEngine
