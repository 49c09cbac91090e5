#pragma once
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CTextView;
struct BaseMess;

// One message in a message list, laid out by kind: broadcast, private and news
// messages with the sender's picture, a header (time and sender) and the text;
// system messages as one text; dynamics as a time line and a text line. The cell
// takes the size it was given before it was added.
class NewsListCell : public CFrame {
public:
    // View id of the cell inside its list row.
    static constexpr int kCellViewId = 83;
    static constexpr int kTextColour = 0x1D2647;     // RGB(29, 38, 71)
    static constexpr int kContentColour = 0x558EEB;
    static constexpr int kHeaderColour = 0x228B22;
    static constexpr int kHeaderFilledColour = 0x148030;
    static constexpr int kSystemColour = 0x542E08;
    static constexpr int kDynRedColour = 0xFF0000;   // dynamics sub-type 99
    static constexpr int kDynBlueColour = 0x0000FF;  // dynamics sub-type 98

    explicit NewsListCell(int kind);

    void onCreate() override;
    // Fills the cell from a message of its kind.
    void updateCell(const BaseMess& message);

    int getKind() const { return m_nKind; }
    CTextView* getTimeText() const { return m_pTime; }
    CTextView* getHeaderText() const { return m_pHeader; }
    CTextView* getContentText() const { return m_pContent; }
    CView* getPhotoView() const { return m_pPhoto; }

    // A text view of the cells: the id (none when -1), transparent, font size 11,
    // the cells' colour, normal font; maxLines as CTextView takes it.
    static CTextView* CreateMessText(int id, int maxLines);

private:
    bool withPhoto() const;

    int m_nKind;
    CTextView* m_pTime = nullptr;
    CTextView* m_pHeader = nullptr;
    CTextView* m_pContent = nullptr;
    CView* m_pPhoto = nullptr;
};

} // namespace GEngine
