#pragma once
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CMainFrame;

// The fold button's listener: folds the main screen's panels away or back.
class CFoldButtonsListener : public CUIMouseListener {
public:
    explicit CFoldButtonsListener(CMainFrame* frame) : m_pFrame(frame) {}

    void mouseClicked(const CUIMouseEvent& ev) override;

    CMainFrame* getFrame() const { return m_pFrame; }

private:
    CMainFrame* m_pFrame; // not owned
};

} // namespace GEngine
