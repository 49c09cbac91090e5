/*
 * Builds the player card that the friend cells share and fills it from a record. onCreate adds
 * photo, nickname and star bar in that order and then lets the subclass add its own parts through
 * buildParts. The order is a rule: takeCopiedCard finds the three parts of a copied card by their
 * place among its children.
 */
#include "FzClient/friend/FriendCardFrame.h"

#include "FzClient/data/FriendRecords.h"
#include "FzClient/friend/FriendViews.h"
#include "FzClient/mainFrame/CLevelStarBar.h"
#include "FzCore/ui/CButton.h"
#include "FzCore/ui/CStatic.h"

namespace GEngine {

namespace {
constexpr int kMargin = 2;
constexpr int kNickHeight = 16;
constexpr int kStarWidth = 64;
constexpr int kStarHeight = 16;
constexpr int kButtonRightMargin = 4;
constexpr int kButtonBottomMargin = 2;
constexpr int kButtonGap = 2;
} // namespace

FriendCardFrame::FriendCardFrame() {
    setSize(kWidth, kHeight);
    setTextureId(kBackgroundTexture, std::string());
    setAlpha(1.0f);
}

FriendCardFrame::~FriendCardFrame() = default;

void FriendCardFrame::onCreate() {
    // The photo doubles as the mark that the card is built. A second call, or one on a copy whose
    // parts were already taken over, adds nothing.
    if (m_pPhoto) return;
    m_pPhoto = new CView();
    m_pPhoto->setAlpha(1.0f);
    placeView(m_pPhoto, kPhotoSize, kPhotoSize, RULE_PARENT_LEFT | RULE_CENTER_VERTICAL, this, kMargin);
    addChild(m_pPhoto, 0, 0, false);

    m_pNick = new CStatic(true);
    m_pNick->setFontSize(kNickFontSize);
    // The width left for the name is 150 - 52 - 3 * 2 = 92: one margin before the photo, one after
    // it and one at the right edge.
    CUIRelativeLayoutParams* lp =
        placeView(m_pNick, kWidth - kPhotoSize - 3 * kMargin, kNickHeight, RULE_RIGHT_OF, m_pPhoto, kMargin);
    if (lp) lp->addRule(RULE_ALIGN_TOP, m_pPhoto);
    addChild(m_pNick, 0, 0, false);

    m_pStars = new CLevelStarBar();
    lp = placeView(m_pStars, kStarWidth, kStarHeight, RULE_RIGHT_OF, m_pPhoto, kMargin, kMargin);
    if (lp) lp->addRule(RULE_BELOW, m_pNick);
    addChild(m_pStars, 0, 0, false);

    buildParts();
}

// With a gap of 2 the centres of two neighbours are 24 + 2 = 26 apart, while a 48 wide touch area
// reaches 24 from its centre. The middle of one button thus lies 2 outside the other's area.
CButton* FriendCardFrame::addButton(int texture, CView* leftOf) {
    CButton* button = friendButton(texture, kButtonPressedTexture, kButtonSize, kButtonSize);
    if (leftOf) {
        // A gap between the two: their touch areas overlap, and a tap at the
        // middle of one must not land in the other's.
        CUIRelativeLayoutParams* lp = placeView(button, kButtonSize, kButtonSize, RULE_LEFT_OF, leftOf, 0, 0, kButtonGap);
        if (lp) lp->addRule(RULE_ALIGN_BOTTOM, leftOf);
    } else {
        placeView(button, kButtonSize, kButtonSize, RULE_PARENT_RIGHT | RULE_PARENT_BOTTOM, this, 0, 0, kButtonRightMargin,
                  kButtonBottomMargin);
    }
    addChild(button, kButtonTouch, kButtonTouch, true);
    return button;
}

// The user id is kept even before onCreate has made the views; the picture, name and stars are
// then skipped.
void FriendCardFrame::showPerson(const tag_friend_info_item_data& record) {
    m_uid = static_cast<uint32_t>(record.nUID);
    if (!m_pPhoto) return;
    m_pPhoto->setTextureId(record.nPhotoID, std::string());
    m_pNick->setCaption(record.strNick);
    m_pStars->UpdateLevelBar(record.nStar);
}

// With fewer than three children the remaining pointers become null, as does a nickname or star
// bar of an unexpected class. Parts added by buildParts come later and are left to the subclass.
void FriendCardFrame::takeCopiedCard(FriendCardFrame* copy) {
    CView* parts[3] = {};
    int n = 0;
    for (CView* v = copy->firstChildView(); v && n < 3; v = v->nextSiblingView()) parts[n++] = v;
    copy->m_pPhoto = parts[0];
    copy->m_pNick = dynamic_cast<CStatic*>(parts[1]);
    copy->m_pStars = dynamic_cast<CLevelStarBar*>(parts[2]);
}

} // namespace GEngine
