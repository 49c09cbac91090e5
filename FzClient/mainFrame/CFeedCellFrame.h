#pragma once
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CTextView;

// One cell of a feed or hospital bar: the item's picture as a button, how many the
// player holds, and in the variant with a time text how long the item lasts. The
// cell takes the touches of its picture (the picture has no listener of its own).
class CFeedCellFrame : public CFrame {
public:
    static constexpr int kPictureSize = 40;
    // Text view style of both texts.
    static constexpr int kTextStyle = 9;

    explicit CFeedCellFrame(bool withTime);
    ~CFeedCellFrame() override;

    // A look-alike with its picture, texts and variant.
    CNode* Copy() override;
    void onCreate() override;

    // The picture, the count ("%d") and, when text is given and the cell has one,
    // the time text.
    void updataCellFrame(unsigned texture, unsigned count, const char* text);

    bool hasTime() const { return m_bWithTime; }
    CButton* getPicture() const { return m_pPicture; }
    CTextView* getCount() const { return m_pCount; }
    CTextView* getTime() const { return m_pTime; }
    int getPictureId() const { return m_nTexture; }

private:
    bool m_bWithTime;
    int m_nTexture = -1;
    CButton* m_pPicture;
    CTextView* m_pCount;
    CTextView* m_pTime;  // null without the time variant
};

} // namespace GEngine
