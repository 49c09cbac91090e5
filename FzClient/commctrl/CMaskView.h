#pragma once
#include "FzCore/ui/CView.h"

namespace GEngine {

// The highlight laid over a list or table cell. It shows (at its mask alpha) while
// pressed or when selected with setMask, and stays until resume(): the hold bit
// keeps a release from hiding it.
class CMaskView : public CView {
public:
    CMaskView();

    CNode* Copy() override;
    void Copy(CNode* target) override;

    // Stores the alpha the mask shows at; the view's own alpha is not touched and
    // the value is not clamped here.
    void setAlpha(float alpha) override;
    // Shows the mask at its mask alpha (the argument is not read).
    void setMask(bool show);
    // Hides the mask (view alpha 0).
    void resume();
    // Normal: hidden, unless b and the hold bit (a release keeps the highlight).
    // Pressed: shown. Other states: unchanged.
    void updateTextureState(bool b) override;

    float getMaskAlpha() const { return m_maskAlpha; }
    // True while the mask draws something.
    bool isShown() const { return getAlpha() > 0.0f; }

private:
    float m_maskAlpha;
};

} // namespace GEngine
