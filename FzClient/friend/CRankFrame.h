#pragma once
#include "FzClient/protocol/RanchActDelegate.h"
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CTextView;
class RankListFrame;
class RankTagListFrame;

// The ranking window (view id 20): the list names at the left, the selected
// list's entries five a page at the right, the player's own rank and value at
// the bottom. The lists come from the server once and stay in the data pool.
// Made hidden; shown by its opener or by the reply of the first opening. Under
// the game lock.
class CRankFrame : public CFrame {
public:
    static constexpr int kViewId = 20;
    static constexpr int kPanelTexture = 8088;
    static constexpr int kTagTexture = 8185;
    static constexpr int kCloseTexture = 8085;
    static constexpr int kClosePressedTexture = 8161;
    static constexpr int kTitleText = 53083;
    static constexpr int kTitleNoteText = 53094;
    static constexpr int kOwnRankText = 53041;
    static constexpr int kNoOwnRankText = 53042;
    static constexpr int kTagRows = 7;
    static constexpr int kEntryRows = 5;

    CRankFrame();
    ~CRankFrame() override;

    void onCreate() override;
    int onEvent(int msg, CView* src, int a, int b) override;

    // Both tables rebuilt; the own rank (text 53041 with it for ranks 1 to 9999,
    // else 53042) and, when the list has one, the own value.
    void updataFrame();
    // Both tables back to their first page with nothing selected; no list.
    void uiSateReset();
    // The close button: reset, then hidden.
    void processClose();
    // The list shown: its id, given to the entries table.
    void setCurrentList(int id);
    int getCurrentList() const { return static_cast<int>(m_nCurrentList); }

    RankTagListFrame* getTagList() const { return m_pTags; }
    RankListFrame* getEntries() const { return m_pEntries; }
    CTextView* getTitle() const { return m_pTitle; }
    CTextView* getOwnRank() const { return m_pOwnRank; }
    CTextView* getOwnValue() const { return m_pOwnValue; }
    CButton* getCloseButton() const { return m_pClose; }

    // The ranking button: the window on its first list when the lists are in the
    // data pool, else the lists asked for (act 3701) and the window shown with
    // their reply. False when the window cannot be made.
    static bool showRanking();
    // The window under the content view when it has been made, else null.
    static CRankFrame* existing();
    // The text id of the own rank line.
    static int ownRankTextId(int rank);

private:
    RankTagListFrame* m_pTags;
    RankListFrame* m_pEntries;
    CTextView* m_pTitle = nullptr;
    CTextView* m_pOwnRank = nullptr;
    CTextView* m_pOwnValue = nullptr;
    CButton* m_pClose = nullptr;
    unsigned m_nCurrentList = 0;
};

// The reply with the rankings: the window on the first list, shown.
class CRankDelegate : public RanchActDelegate {
public:
    void didGetRank() override;
};

} // namespace GEngine
