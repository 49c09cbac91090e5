#pragma once
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CTextView;

// A bar whose background slides in from its right edge and that then fades out
// by itself. It lays itself out on every drawn frame, and before each layout its
// kind decides where the background is and how opaque it is (willPrepare).
//
// The background carries four text lines: the scene line (A), the title (B), the
// animal line (C) and the guide text (D).
class RollBar : public CFrame {
public:
    static constexpr int kBackgroundTextureId = 8185;
    // Pixels per millisecond.
    static constexpr float kRollSpeed = 0.12f;

    // The argument is not used.
    explicit RollBar(float unused = 0.0f);
    ~RollBar() override;

    CNode* Copy() override;
    // Builds the background and the text lines for the bar's layout size.
    void onCreate() override;
    // Counts the time since the bar was shown, then draws.
    void onDraw(float dt, void* data) override;
    // willPrepare() before the layout, and layout pending again after it.
    void requestLayout(bool withBrothers) override;

    // From the start: the texts refreshed, shown.
    void showRollBar();
    void hidenRollBar();
    void prepare();

    // Fills the texts.
    virtual void updataTemporyBar() {}
    // Runs before each layout while the bar is shown.
    virtual void willPrepare() {}

    CTextView* getSceneText() const { return m_pTextA; }
    CTextView* getTitleText() const { return m_pTextB; }
    CTextView* getAnimalText() const { return m_pTextC; }
    CTextView* getGuideText() const { return m_pTextD; }
    CView* getBackground() const { return m_pBackground; }
    int getRollWidth() const { return m_width; }
    int getRollHeight() const { return m_height; }
    float getRollStart() const { return m_rollStart; }
    float getElapsed() const { return m_elapsed; }

protected:
    // A copy takes the copied background and text lines as its own.
    void copyInto(RollBar* fresh);

    CTextView* m_pTextA;
    CTextView* m_pTextB;
    CTextView* m_pTextC;
    CTextView* m_pTextD;
    CView* m_pBackground;
    int m_width;
    int m_height;
    float m_rollStart;
    bool m_bPrepared;
    float m_rollSpeed;
    float m_elapsed;
};

} // namespace GEngine
