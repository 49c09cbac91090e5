#pragma once
#include <cstdint>

#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CStatic;
class CTextView;

// An entry of the ranking window: rank, photo, nickname, value and a visit
// button (none on the player's own entry). It keeps the list id and the rank
// and finds the entry again in the rankings when it needs it.
class RankListCell : public CFrame {
public:
    static constexpr int kViewId = 83;
    static constexpr int kVisitTexture = 8144;
    static constexpr int kVisitPressedTexture = 8160;
    static constexpr int kFollowedTexture = 2100064;
    static constexpr int kFollowedPressedTexture = 8161;

    RankListCell();

    void onCreate() override;
    int onEvent(int msg, CView* src, int a, int b) override;

    void createListCell();
    // Shows entry rank of the list (nothing when the rankings lack either).
    void updateListCell(int rank, int listId);
    // The visit button: the window hidden, that player's ranch visited.
    void processVisit();

    CStatic* getRankText() const { return m_pRank; }
    CView* getPhoto() const { return m_pPhoto; }
    CTextView* getNick() const { return m_pNick; }
    CTextView* getValue() const { return m_pValue; }
    CButton* getVisitButton() const { return m_pVisit; }
    CButton* getFollowedMark() const { return m_pFollowed; }

private:
    CStatic* m_pRank = nullptr;
    CView* m_pPhoto = nullptr;
    CTextView* m_pNick = nullptr;
    CTextView* m_pValue = nullptr;
    CButton* m_pVisit = nullptr;
    CButton* m_pFollowed = nullptr;
    int m_nRank = 0;
    int m_nListId = 0;
};

} // namespace GEngine
