#pragma once
#include <cstdint>

#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CTextView;

// The details of the kind selected in the system-partner dialog: its picture with
// the colour badge, its name and its star.
class CBreedItemState : public CFrame {
public:
    static constexpr int kWidth = 100;
    static constexpr int kHeight = 120;
    static constexpr int64_t kNoKind = -1;
    enum : int { TEXT_STAR = 53086 };

    CBreedItemState();
    ~CBreedItemState() override;

    void onCreate() override;

    // Stores the id and shows the kind; an id that is no base kind hides the
    // picture and empties the texts.
    void updataItemState(unsigned kindId);
    // The id shown, kNoKind before any.
    int64_t getKindId() const { return m_kindId; }

    CView* getIcon() const { return m_pIcon; }
    CTextView* getName() const { return m_pName; }
    CTextView* getStar() const { return m_pStar; }

private:
    int64_t m_kindId = kNoKind;
    CView* m_pIcon;
    CView* m_pBadge;
    CTextView* m_pName;
    CTextView* m_pStar;
};

} // namespace GEngine
