#pragma once
#include "FzCore/base/CTimeListener.h"

namespace GEngine {

class CMainFrame;

// The task line's glint clock: each tick makes the line glint while the main
// screen shows, and stops the clock once it does not.
class CGuideTaskBarTime : public CTimeListener {
public:
    explicit CGuideTaskBarTime(CMainFrame* frame) : m_pFrame(frame) {}

    void OnTimeElpase(float ms) override;

private:
    CMainFrame* m_pFrame; // not owned: the screen deletes the clock before it goes
};

} // namespace GEngine
