#pragma once
#include "FzClient/friend/FriendCardFrame.h"

namespace GEngine {

class CButton;

// A cell of the friend grid: the card, then a row of four 16 x 16 marks under
// the stars (the friend has something to steal, animals waiting, animals ill,
// a followed microblog) and the delete button after them at the bottom.
class CFrameInfoItem : public FriendCardFrame {
public:
    static constexpr int kStealTexture = 8062;
    static constexpr int kWaitTexture = 8054;
    static constexpr int kSickTexture = 8056;
    static constexpr int kMicroblogTexture = 2100064;
    static constexpr int kDeleteTexture = 8188;
    static constexpr int kMarkSize = 16;
    enum e_mark { MARK_STEAL, MARK_WAIT, MARK_SICK, MARK_MICROBLOG, kMarks };

    CFrameInfoItem();

    // The same look, marks and delete button shown as here, on copies of the parts.
    CNode* Copy() override;
    void Copy(CNode* target) override;

    CView* getMark(int mark) const { return mark >= 0 && mark < kMarks ? m_pMarks[mark] : nullptr; }
    CButton* getDeleteButton() const { return m_pDelete; }

protected:
    void buildParts() override;

private:
    CView* m_pMarks[kMarks] = {};
    CButton* m_pDelete = nullptr;
};

} // namespace GEngine
