#pragma once
#include "FzClient/commctrl/SpinEventDelegate.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CGridView;
class CStatic;
class SpinFrame;

// The friend grid of the friends screen (view id 302): six friends of the
// current page in two columns, the page spinner below them. The page is the
// data pool's last friend page; the cells follow the own friend order of that
// page. Paging asks the server for another page and changes nothing before it
// has arrived. Under the game lock.
class CFriendInfoFrame : public CFrame {
public:
    static constexpr int kViewId = 302;
    static constexpr int kGridViewId = 400;
    static constexpr int kWidth = 315;
    static constexpr int kHeight = 260;

    // The spinner's minus and plus: the page before and after (wrapping round),
    // with fewer than seven friends nothing.
    class CPageDelegate : public SpinEventDelegate {
    public:
        void didIncrEvent(SpinFrame* spinner) override;
        void didDecrEvent(SpinFrame* spinner) override;
    };

    CFriendInfoFrame();

    void onCreate() override;

    // The grid rebuilt from the friend page and the spinner's "page/pages".
    void updateFrame();

    CGridView* getGrid() const { return m_pGrid; }
    SpinFrame* getSpinner() const { return m_pSpinner; }

    // Asks for a page of the own friend order (six friends a page); the grid
    // shows it when it arrives.
    static void requestPage(int page);

private:
    CStatic* m_pLabel = nullptr;
    CGridView* m_pGrid = nullptr;
    SpinFrame* m_pSpinner = nullptr;
};

// On the grid frame: a swipe to the left pages back, to the right forward.
class CGirdPageListener : public CUIMouseListener {
public:
    explicit CGirdPageListener(CFriendInfoFrame* frame) : m_pFrame(frame) {}
    void mouseClicked(const CUIMouseEvent& ev) override;

private:
    CFriendInfoFrame* m_pFrame;  // owns the listener
};

} // namespace GEngine
