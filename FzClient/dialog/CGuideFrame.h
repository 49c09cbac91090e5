#pragma once
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class SpinFrame;

// The help pages: consecutive pictures (texture ids first to last) on a panel
// that slides up into place over a dimmed screen, with a page counter and arrows,
// turning by itself every six seconds until the last page or the first touch, and
// a close button. One at a time under the content view (the holder has view id
// 22); showing another replaces it. Frame thread, game lock.
class CGuideFrame : public CFrame {
public:
    static constexpr int kTimerId = 2001;
    static constexpr int kTurnMs = 6000;
    static constexpr int kPanelWidth = 430;
    static constexpr int kPanelHeight = 300;
    static constexpr int kStartMargin = 300;
    static constexpr int kEndMargin = 10;
    enum { ID_PAGE = 1, ID_COUNTER = 2, ID_SPIN = 3, ID_CLOSE = 4, ID_PANEL = 5 };
    enum { TEX_CLOSE = 8085, TEX_CLOSE_PRESSED = 8161 };

    // Replaces the help view there is with one for first to last and starts its
    // turning when it has more than one page. Null (nothing shown, the old one
    // kept) when first is above last or there is no UI.
    static CGuideFrame* showGuideFrame(int first, int last);
    // The holder (dimmed, full screen) with the panel inside, not attached.
    static CFrame* createGuideFrame(int first, int last);
    // UI timer 2001: the next page, or the end of the turning at the last one.
    static void TimerProc(int id, int elapsed, int count, void* data);
    // The help view shown, or null.
    static CGuideFrame* current();

    CGuideFrame(int first, int last);
    ~CGuideFrame() override;

    void onCreate() override;
    int onEvent(int msg, CView* src, int a, int b) override;
    void onDraw(float dt, void* data) override;
    void requestLayout(bool withBrothers) override;

    // One page on, after the last the first; one back, before the first the last.
    void nextPage();
    void prevPage();
    // The close button: the panel and its holder go (after the running pass).
    void close();

    int getFirst() const { return m_nFirst; }
    int getLast() const { return m_nLast; }
    int getPage() const { return m_nPage; }
    int pageCount() const { return m_nLast - m_nFirst + 1; }
    bool isAnimating() const { return m_bAnimating; }
    // Whether this panel's turning runs.
    bool isTurning() const;
    CView* getPageView() const { return m_pPage; }
    CFrame* getCounter() const { return m_pCounter; }
    SpinFrame* getSpin() const { return m_pSpin; }
    CButton* getCloseBtn() const { return m_pClose; }

private:
    void showPage(int page);
    void stopTurning();
    // The holder around the panel (view id 22).
    CView* holder() const;

    int m_nFirst;
    int m_nLast;
    int m_nPage;
    float m_fAnimTime = 0.0f;
    bool m_bAnimating = true;
    CView* m_pPage = nullptr;
    CFrame* m_pCounter = nullptr;
    SpinFrame* m_pSpin = nullptr;
    CButton* m_pClose = nullptr;
    // The panel the UI timer 2001 turns (set with the timer, cleared with it).
    static CGuideFrame* s_pTurning;
};

} // namespace GEngine
