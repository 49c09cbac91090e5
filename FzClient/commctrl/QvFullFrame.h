#pragma once
#include "FzClient/commctrl/QvFrame.h"

namespace GEngine {

// A screen that covers the whole display (main screen, welcome screen,
// single-animal screen): its own background, and a 480 x 45 title bar at its top
// when asked for.
class QvFullFrame : public QvFrame {
public:
    QvFullFrame(int backgroundTextureId, int titleTextureId, bool withTitleBar);

    CNode* Copy() override;
    void init() override;
};

} // namespace GEngine
