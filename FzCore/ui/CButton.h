#pragma once
#include <string>

#include "FzCore/ui/CView.h"
#include "FzCore/video/SColorf.h"

namespace GEngine {

class CBtnPressListener;
class ITexture;

// A textured button. Its look follows the view state: a pressed picture (instead
// of the normal one, or drawn over it) while the finger holds it, a gray picture
// when grayed, a selected picture drawn over it when selected, and a blink picture
// that alternates with the normal look or flashes over it. It draws no caption
// itself; screens put a label on it.
//
// Extra textures are the driver's; replacing one hands the old one back to the
// driver's release queue.
class CButton : public CView {
public:
    // Blink modes of setSimpleAnimateTexture.
    enum {
        BLINK_ALTERNATE = 0, // blink picture instead of the normal look
        BLINK_OVERLAY = 1,   // blink picture over the normal look
    };

    CButton();
    ~CButton() override;

    CNode* Copy() override;
    void Copy(CNode* target) override;

    void onDraw(float dt, void* data) override;
    // Extra textures, then the view's own, to the release queue.
    void relaseTexture() override;
    void updateTextureState(bool) override {}
    std::string getDebugText() const override { return m_caption; }

    void setFontColor(const SColorf& color);
    void setFontSize(int size);
    void setCaption(const std::string& caption) { m_caption = caption; }
    const std::string& getCaption() const { return m_caption; }

    // Off also puts the normal texture back as the drawn one.
    void enableSimpleAnimate(bool enable);
    bool isSimpleAnimate() const { return m_bBlink; }
    void setSelected(bool selected) { m_bSelected = selected; }
    bool isSelected() const { return m_bSelected; }
    void setGray(bool gray) { m_bGray = gray; }
    bool isGray() const { return m_bGray; }

    // overlay: the pressed picture is drawn over the normal look instead of
    // replacing it.
    void setMouseDownTexture(ITexture* texture, bool overlay);
    void setMouseDownTexture(int id, bool overlay, const std::string& package);
    // The blink picture, its period and mode; blinking still has to be enabled.
    void setSimpleAnimateTexture(int id, float periodMs, int mode, const std::string& package);
    void setSimpleAnimateTexture(ITexture* texture, float periodMs, int mode);
    // Pictures of the default package.
    void setSeletedTexture(int id);
    void setGrayTexture(int id);
    void setSeletedTexture(ITexture* texture);
    void setGrayTexture(ITexture* texture);
    // Owns the listener; the old one is deleted (after the running UI pass).
    void setPressListener(CBtnPressListener* listener);

    ITexture* getMouseDownTexture() const { return m_pPressedTex; }
    bool isMouseDownOverlay() const { return m_bPressedOverlay; }
    ITexture* getSimpleAnimateTexture() const { return m_pBlinkTex; }
    ITexture* getSelectedTexture() const { return m_pSelectedTex; }
    ITexture* getGrayTexture() const { return m_pGrayTex; }
    CBtnPressListener* getPressListener() const { return m_pPressListener; }
    int getBlinkPhase() const { return m_blinkPhase; }
    float getBlinkPeriod() const { return m_blinkPeriod; }
    int getBlinkMode() const { return m_blinkMode; }
    const SColorf& getFontColor() const { return m_fontColor; }
    int getFontSize() const { return m_fontSize; }

private:
    // Gives an extra texture back to the driver (null ignored).
    static void disable(ITexture* texture);
    static ITexture* fetch(int id, const std::string& package);
    // The resting look: gray when grayed, else the normal texture.
    ITexture* restingTexture() const;

    bool m_bSelected;
    ITexture* m_pSelectedTex;
    bool m_bGray;
    ITexture* m_pGrayTex;
    std::string m_caption;
    int m_fontSize;
    int m_fontStyle;
    SColorf m_fontColor;
    int m_captionStyle;
    SColorf m_baseColor;
    ITexture* m_pPressedTex;
    bool m_bPressedOverlay;
    ITexture* m_pBlinkTex;
    int m_blinkMode;
    bool m_bBlink;
    float m_blinkPeriod;
    float m_blinkClock;
    int m_blinkPhase;
    CBtnPressListener* m_pPressListener;
};

} // namespace GEngine
