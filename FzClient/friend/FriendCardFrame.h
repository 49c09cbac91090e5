#pragma once
#include <cstdint>

#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CLevelStarBar;
class CStatic;
struct tag_friend_info_item_data;

// What the cells of the friend grid, the request table and the candidate table
// share: a 150 x 64 card (picture 8087) with the player's photo (52 x 52 at the
// left, vertically centred), the nickname right of it (tops aligned) and the
// star bar below the nickname. Subclasses add their marks and buttons in
// buildParts(), which onCreate runs after the common parts.
class FriendCardFrame : public CFrame {
public:
    static constexpr int kWidth = 150;
    static constexpr int kHeight = 64;
    static constexpr int kBackgroundTexture = 8087;
    static constexpr int kPhotoSize = 52;
    static constexpr int kNickFontSize = 11;
    static constexpr int kButtonSize = 24;
    static constexpr int kButtonTouch = 48;
    static constexpr int kButtonPressedTexture = 8161;

    FriendCardFrame();
    ~FriendCardFrame() override;

    void onCreate() override;

    // Photo, nickname and stars of the record, whose user the card then stands for.
    void showPerson(const tag_friend_info_item_data& record);
    uint32_t getUserId() const { return m_uid; }

    CView* getPhoto() const { return m_pPhoto; }
    CStatic* getNick() const { return m_pNick; }
    CLevelStarBar* getStarBar() const { return m_pStars; }

protected:
    virtual void buildParts() {}
    // A 24 x 24 button (pressed picture 8161, touch area 48 x 48) at the card's
    // bottom right, or left of another one.
    CButton* addButton(int texture, CView* leftOf = nullptr);
    // After a copy: the copied common parts, the first three children.
    static void takeCopiedCard(FriendCardFrame* copy);

    CView* m_pPhoto = nullptr;
    CStatic* m_pNick = nullptr;
    CLevelStarBar* m_pStars = nullptr;
    uint32_t m_uid = 0;
};

} // namespace GEngine
