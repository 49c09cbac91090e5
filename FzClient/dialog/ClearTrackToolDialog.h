#pragma once
#include "FzClient/mainFrame/CommandActDelegate.h"
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CTextView;
class CView;

// The clear-tracks dialog (view id 29): a track whose time has not run out goes
// only with the cleaning tool. It tells how long the track stays and either uses
// a tool on the ranch shown (own or visited) or leads to the shop's tools at it.
// Modal while shown. Under the game lock.
class ClearTrackToolDialog : public CFrame {
public:
    static constexpr unsigned kCleaningTool = 13301;
    static constexpr int kPanelWidth = 300;
    static constexpr int kPanelHeight = 180;
    static constexpr int kOkId = 2901;
    static constexpr int kCloseId = 2902;
    static constexpr int kOkTexture = 8124;
    static constexpr int kCloseTexture = 8125;
    enum e_text {
        TEXT_TRACK_STAYS = 53161,  // %s: how long
        TEXT_USE_TOOL = 53162,
        TEXT_BUY_TOOL = 53163,
        TEXT_USE_TITLE = 53225,
        TEXT_BUY_TITLE = 41045,
    };

    ClearTrackToolDialog();

    void onCreate() override;
    int onEvent(int msg, CView* src, int a, int b) override;

    void showDialog();
    // The texts and the held tool count from the data pool.
    void updataDialog();
    void hidenDialog();
    void processOK();
    void processClear();
    void processBuy();

    unsigned getHeldTools() const { return m_nHeldTools; }
    CTextView* getTitle() const { return m_pTitle; }
    CTextView* getContent() const { return m_pContent; }
    CButton* getOkButton() const { return m_pOk; }
    CButton* getCloseButton() const { return m_pClose; }

private:
    CTextView* m_pTitle;
    CTextView* m_pContent;
    CButton* m_pOk;
    CButton* m_pClose;
    unsigned m_nHeldTools = 0;
};

// The reply of a clearing with the tool: the dialog goes, then as every clearing.
class ClearTrackToolDelegate : public CommandActDelegate {
public:
    void didClearTrack(e_whose_ranch whose, unsigned int exp) override;
};

} // namespace GEngine
