#pragma once
#include <cstdint>
#include <string>

#include "FzClient/friend/FriendCardFrame.h"
#include "FzClient/protocol/RanchActDelegate.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CButton;
class CFriendInfoFrame;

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

// On a friend's cell: a plain touch visits the friend (nothing for the player's
// own entry). Outside the newcomer guide a swipe pages instead.
class CFriendInfoListener : public CUIMouseListener {
public:
    CFriendInfoListener(uint32_t uid, int steal, int sick, CFriendInfoFrame* frame)
        : m_uid(uid), m_nSteal(steal), m_nSick(sick), m_pFrame(frame) {}
    void mouseClicked(const CUIMouseEvent& ev) override;
    uint32_t getUserId() const { return m_uid; }
    int getSteal() const { return m_nSteal; }
    int getSick() const { return m_nSick; }

private:
    uint32_t m_uid;
    int m_nSteal;
    int m_nSick;
    CFriendInfoFrame* m_pFrame;  // owns the grid that owns the cell
};

// A friend's delete button: the confirmation box (title 53105, text 53106 with
// the nickname).
class CDeleteDialogListener : public CUIMouseListener {
public:
    CDeleteDialogListener(uint32_t uid, std::string nick) : m_uid(uid), m_nick(std::move(nick)) {}
    void mouseClicked(const CUIMouseEvent& ev) override;

private:
    uint32_t m_uid;
    std::string m_nick;
};

// The confirmation box's positive button: the friend is deleted (act 3103).
class CFriendDeleteListener : public CUIMouseListener {
public:
    explicit CFriendDeleteListener(uint32_t uid) : m_uid(uid) {}
    void mouseClicked(const CUIMouseEvent& ev) override;

private:
    uint32_t m_uid;
};

// The delete reply: the friend leaves the order, the own friend stamp moves on,
// the visited record forgets the friendship when it was that friend, and the page
// (the one before, when the friend was alone on it) is asked for again.
class CFriendDeleteDelegate : public RanchActDelegate {
public:
    void didDeleteFriend(unsigned int farmId) override;
};

} // namespace GEngine
