#pragma once
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CButton;

// The preview over the own ranch (view id 21): the screen on top of the frame
// stack (shop or store) is hidden, the ranch shows a decoration in place of its
// scene or totem, or a track's picture laid over it, and one button comes back.
// Touches pass through to the ranch meanwhile, but the camera picks nothing. Not a
// frame of the stack: the screen under it only hides, so it comes back as it was.
class PreviewFrame : public CFrame {
public:
    enum e_preview_mode {
        PREVIEW_TRACK = 1,
        PREVIEW_ORNM = 2,
    };
    static constexpr int kReturnId = 115;
    static constexpr int kTrackPictureId = 116;
    static constexpr int kReturnTexture = 8047;
    static constexpr int kReturnPressed = 8161;
    static constexpr int kTrackSize = 128;

    PreviewFrame();

    void onCreate() override;

    // The decoration of that base scene id on the ranch: a totem (type 22) in place
    // of the totem, a scene (type 21) in place of the scene; any other id leaves
    // the ranch as it is.
    void previewOrnm(unsigned decorationId);
    // The track picture of that texture id over the ranch.
    void previewTrack(unsigned textureId);
    // Back: picking on, the ranch's own scene and totem (or no track picture), the
    // screen under it shown again.
    void stopPreview();

    int getMode() const { return m_nMode; }
    CButton* getReturnButton() const { return m_pReturn; }

private:
    // Hides the top screen, shows this, passes touches through, stops picking.
    void begin();
    void stopPreviewTrack();
    void stopPreviewOrnm();

    CButton* m_pReturn;
    int m_nMode;
};

// The preview's return button.
class PreviewReturn : public CUIMouseListener {
public:
    explicit PreviewReturn(PreviewFrame* frame) : m_pFrame(frame) {}
    void mouseClicked(const CUIMouseEvent& ev) override;

private:
    PreviewFrame* m_pFrame;  // holds the button that holds this
};

} // namespace GEngine
