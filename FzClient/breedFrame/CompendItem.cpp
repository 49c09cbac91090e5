/*
 * Lays out a row with an icon, a badge over its upper right corner and one line of text, and
 * refills it in a single call. The parts are made in the constructor and placed in onCreate.
 */
#include "FzClient/breedFrame/CompendItem.h"

#include "FzClient/breedFrame/BreedViews.h"
#include "FzClient/commctrl/ControlParts.h"
#include "FzCore/ui/CTextView.h"

namespace GEngine {

namespace {

constexpr int kIconSize = 40;
constexpr int kBadgeSize = 20;
constexpr int kTextWidth = 110;
constexpr int kTextHeight = 14;
constexpr int kFontSize = 10;

} // namespace

CompendItem::CompendItem()
    : m_pIcon(breedviews::makePicture(kIconSize, kIconSize)),
      m_pBadge(breedviews::makePicture(kBadgeSize, kBadgeSize)),
      m_pText(new CTextView(1)) {
    setSize(kWidth, kHeight);
    setAlpha(0.0f);
    m_pText->setSize(kTextWidth, kTextHeight);
    m_pText->setFontSize(kFontSize);
    m_pText->setTextColor(0);
}

CompendItem::~CompendItem() { deleteLooseParts(m_pIcon, m_pBadge, m_pText); }

void CompendItem::onCreate() {
    using breedviews::placeAt;
    placeAt(this, m_pIcon, 0, 0);
    placeAt(this, m_pBadge, kIconSize - kBadgeSize / 2, 0);
    // Starts 6 past the icon, at x 46, and is centred vertically at y 13.
    placeAt(this, m_pText, kIconSize + 6, (kHeight - kTextHeight) / 2);
}

void CompendItem::UpdataCompendItem(int icon, const std::string& text, unsigned badge, float alpha) {
    m_pIcon->setTextureId(icon, std::string());
    // Set on the icon alone; the badge and text keep their own alpha.
    m_pIcon->setAlpha(alpha);
    // Tested before the cast, as kNoBadge would otherwise become texture id -1. The other branch
    // shows the badge again, since an earlier call may have hidden it.
    if (badge == kNoBadge) {
        m_pBadge->setVisible(false);
    } else {
        m_pBadge->setTextureId(static_cast<int>(badge), std::string());
        m_pBadge->setVisible(true);
    }
    m_pText->setText(text);
}

} // namespace GEngine
