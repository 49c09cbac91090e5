#pragma once
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CTextView;

// A list name of the ranking window's column.
class RankTagListCell : public CFrame {
public:
    static constexpr int kViewId = 83;
    static constexpr int kTextStyle = 41;
    static constexpr int kFontSize = 11;

    RankTagListCell();

    void onCreate() override;
    // Shows the name of the list of that id.
    void updateListCell(int listId);

    int getListId() const { return m_nListId; }
    CTextView* getName() const { return m_pName; }

private:
    int m_nListId = 0;
    CTextView* m_pName = nullptr;
};

} // namespace GEngine
