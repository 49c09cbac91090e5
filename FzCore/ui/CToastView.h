#pragma once
#include <string>

#include "FzCore/ui/CToastViewBase.h"

namespace GEngine {

class CTextView;

// A short text shown over everything that fades out by itself: opaque for the
// first 40 % of its time, down to 0.85 at 70 %, then from 0.6 to nothing at the
// end, when it hides. Driven by the UI timer kTimerId (one toast timer at a time).
class CToastView : public CToastViewBase {
public:
    static constexpr int kTimerId = 1001;
    static constexpr int kTimerInterval = 30;

    CToastView();
    ~CToastView() override;

    CNode* Copy() override;
    void onCreate() override;

    void setText(const std::string& text) override;
    // The time until the toast is gone, from show().
    void setDuration(int ms) override;
    void setMaxLines(unsigned lines);
    void setViewStyle(int style);
    // Shows the toast at full alpha and starts its fade from the beginning.
    void show() override;
    void hide() override;

    int getDuration() const { return static_cast<int>(m_duration); }
    bool isShowing() const { return m_bShowing; }
    CTextView* getTextView() const { return m_pText; }

    // The alpha at the fraction r of the duration (before the end).
    static float fadeAlpha(float r);
    // The UI timer's callback.
    static void TimerProc(int id, int elapsed, int count, void* toast);

protected:
    // After a copy: the copied text view among the copied children.
    void rebindText();

    float m_duration;
    float m_fadeTime;
    float m_reserved;
    bool m_bShowing;
    CTextView* m_pText;

private:
    // The toast whose fade the timer drives, so that another toast's hide or
    // destruction never kills it.
    static CToastView* s_pTimerOwner;
};

} // namespace GEngine
