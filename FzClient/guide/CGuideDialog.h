#pragma once
#include <memory>

#include "FzCore/base/CTimeListener.h"
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CTextView;
class GuideClock;
class GuideTime;

// The newcomer guide's box: it opens each phase with a title and a text and, at
// the end, closes the trial (the own ranch for a registered player, the
// trial-over menu for a guest). It shows half a second after it is asked for.
// Made once by the registry (view id 49), hidden. Main thread, game lock.
class CGuideDialog : public CFrame {
public:
    static constexpr float kClockMs = 500.0f;
    static constexpr float kShowAfterMs = 100.0f;
    enum { ID_PANEL = 1, ID_TITLE = 2, ID_CONTENT = 3, ID_OK = 4 };
    enum { TEX_PANEL = 8088, TEX_OK = 8124, TEX_OK_PRESSED = 8160 };

    CGuideDialog();
    ~CGuideDialog() override;

    void onCreate() override;
    int onEvent(int msg, CView* src, int a, int b) override;

    // Chooses the texts for the current phase (or the end) and shows the box at
    // the clock's first tick. A phase without texts shows nothing: false.
    bool showDialog();
    // False when the phase has no texts (title and content are left as they are).
    bool updateDialog();
    void createTime();
    void clearState();
    void processOK();
    void hidenDialog();

    // The clock's tick: shows the box.
    void onTick(float elapsedMs);

    CView* getPanel() const { return m_pPanel; }
    CTextView* getTitle() const { return m_pTitle; }
    CTextView* getContent() const { return m_pContent; }
    CButton* getOkBtn() const { return m_pOk; }
    int getTitleText() const { return m_nTitleText; }
    int getContentText() const { return m_nContentText; }
    bool isClockRunning() const;

private:
    CView* m_pPanel = nullptr;
    CTextView* m_pTitle = nullptr;
    CTextView* m_pContent = nullptr;
    CButton* m_pOk = nullptr;
    int m_nTitleText = 0;
    int m_nContentText = 0;
    std::unique_ptr<GuideClock> m_clock;
};

// The dialog clock's listener.
class GuideTime : public CTimeListener {
public:
    explicit GuideTime(CGuideDialog* dialog) : m_pDialog(dialog) {}
    void OnTimeElpase(float ms) override;
    float getWaited() const { return m_fWaited; }
    void addWaited(float ms) { m_fWaited += ms; }

private:
    CGuideDialog* m_pDialog;
    float m_fWaited = 0.0f;
};

} // namespace GEngine
