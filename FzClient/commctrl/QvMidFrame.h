#pragma once
#include "FzClient/commctrl/QvFrame.h"

namespace GEngine {

// A 480 x 320 panel centred on the screen, with a title bar and a close button
// (shop, store, friends, messages, breeding, lottery). The panel carries the
// background; screens add their content to it.
class QvMidFrame : public QvFrame {
public:
    static constexpr int kPanelId = 200;
    static constexpr int kTitleBarId = 300;

    QvMidFrame(int backgroundTextureId, int titleTextureId);
    ~QvMidFrame() override;

    CNode* Copy() override;
    void init() override;

    CView* getPanel() const { return m_pPanel; }

private:
    CView* m_pPanel;
};

} // namespace GEngine
