#pragma once
#include <string>

#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CTextView;

// One line of the odds bar: an icon with a colour badge on its corner and a text
// beside it. Nothing in it takes touches.
class CompendItem : public CFrame {
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 40;
    // No badge.
    static constexpr unsigned kNoBadge = static_cast<unsigned>(-1);

    CompendItem();
    ~CompendItem() override;

    void onCreate() override;

    // Icon texture, text, badge texture (kNoBadge hides it) and icon alpha.
    void UpdataCompendItem(int icon, const std::string& text, unsigned badge, float alpha);

    CView* getIcon() const { return m_pIcon; }
    CView* getBadge() const { return m_pBadge; }
    CTextView* getText() const { return m_pText; }

private:
    CView* m_pIcon;
    CView* m_pBadge;
    CTextView* m_pText;
};

} // namespace GEngine
