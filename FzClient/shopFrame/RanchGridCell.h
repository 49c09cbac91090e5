#pragma once
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CStatic;
struct GridContent;

// One cell of a goods grid (shop, store, tasks): a 48 x 48 picture at the top,
// centred, and the optional parts chosen by bits when it is made. The parts take
// no touches, so a tap on the cell reaches the grid's cell under it.
class RanchGridCell : public CFrame {
public:
    enum e_part {
        PART_CURRENCY = 0x02,  // gold or QvB icon below the picture
        PART_VALUE = 0x04,     // price or count below the picture
        PART_CAPTION = 0x08,   // over the picture's lower edge
        PART_EXTRA = 0x10,     // blue line at the picture's top
        PART_BADGE = 0x20,     // grade badge, top right inside the picture
        PART_MARK = 0x40,      // sale mark, top left inside the picture
    };
    static constexpr int kAllParts = PART_CURRENCY | PART_VALUE | PART_CAPTION | PART_EXTRA | PART_BADGE | PART_MARK;
    // The view id of the cell inside its grid cell, and of its parts.
    static constexpr int kCellViewId = 700;
    enum e_part_id {
        ID_PICTURE = 701,
        ID_CAPTION = 702,
        ID_EXTRA = 703,
        ID_CURRENCY = 704,
        ID_VALUE = 705,
        ID_BADGE = 706,
        ID_MARK = 707,
    };
    static constexpr int kPictureSize = 48;
    static constexpr int kGoldIcon = 2100001;
    static constexpr int kQvBIcon = 2100002;
    static constexpr int kLimitedMark = 2100010;
    static constexpr int kSoldOutMark = 2100009;
    static constexpr int kDiscountMark = 2100066;

    explicit RanchGridCell(int parts);

    CNode* Copy() override;
    void Copy(CNode* target) override;

    // Hidden (and nothing else changed) when the content is not valid; otherwise
    // shown with the picture (picture -1: the empty picture, and nothing more),
    // caption, value and its colour, extra line, currency icon, badge and mark.
    void setGridCellContent(const GridContent& content);

    int getParts() const { return m_nParts; }
    CView* getPicture() const { return m_pPicture; }
    CStatic* getCaption() const { return m_pCaption; }
    CStatic* getExtra() const { return m_pExtra; }
    CView* getCurrency() const { return m_pCurrency; }
    CStatic* getValue() const { return m_pValue; }
    CView* getBadge() const { return m_pBadge; }
    CView* getMark() const { return m_pMark; }

private:
    void build();
    // After a copy: the copied parts by their ids.
    void rebind();
    // The ids of from's views onto the views of to, which copies from's tree.
    static void copyPartIds(CView* from, CView* to);

    int m_nParts;
    CView* m_pPicture = nullptr;
    CStatic* m_pCaption = nullptr;
    CStatic* m_pExtra = nullptr;
    CView* m_pCurrency = nullptr;
    CStatic* m_pValue = nullptr;
    CView* m_pBadge = nullptr;
    CView* m_pMark = nullptr;
};

} // namespace GEngine
