#pragma once
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

// The buttons of the message lists: write a broadcast (it needs the level of
// game parameter 5 and a speaker tool; without the tool a box offers the shop),
// and the box's button that opens the shop at the speaker tools.
class MessListBtnListener : public CUIMouseListener {
public:
    enum e_kind { KIND_WRITE = 1, KIND_OPEN_SHOP = 16 };
    // The speaker tool's type, and the texts of the level toast and the box.
    static constexpr int kSpeakerToolType = 17;
    static constexpr int kLevelParam = 5;
    static constexpr int kLevelText = 53144;
    static constexpr int kBoxTitleText = 53324;
    static constexpr int kBoxContentText = 41092;
    static constexpr int kBoxButtonText = 53360;

    explicit MessListBtnListener(int kind) : m_nKind(kind) {}
    void mouseClicked(const CUIMouseEvent& ev) override;

    int getKind() const { return m_nKind; }

private:
    int m_nKind;
};

} // namespace GEngine
