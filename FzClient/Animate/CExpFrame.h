#pragma once
#include <string>

#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CStatic;

// The "+N" counter of a reward: the counter icon as background and one red caption
// to the right of it.
class CExpFrame : public CFrame {
public:
    CExpFrame();
    ~CExpFrame() override;

    void onCreate() override;

    // Shows the icon and caption. The first call also places the counter a quarter of
    // the screen height (less 32) from the top.
    void showExpFrame(int iconTexture, const std::string& caption);

    CStatic* getCaption() const { return m_pCaption; }
    int getIconTexture() const { return m_iconTexture; }

private:
    CStatic* m_pCaption;
    int m_iconTexture = -1;
    bool m_bPlaced = false;
};

} // namespace GEngine
