#pragma once
#include <cstdint>

#include "FzClient/friend/FriendCardFrame.h"
#include "FzClient/protocol/RanchActDelegate.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

// A cell of the candidate table: the card of a random player with an add button
// at the bottom right.
class CFindFriendItem : public FriendCardFrame {
public:
    static constexpr int kAddTexture = 8202;

    // Fills the cell from entry index of the candidates, or hides it when there
    // is no such entry.
    void updataCell(int index);

    CButton* getAddButton() const { return m_pAdd; }

protected:
    void buildParts() override;

private:
    CButton* m_pAdd = nullptr;
};

// The add button: the box that asks first (title 53127, text 53128).
class CFindFriendMessageListener : public CUIMouseListener {
public:
    CFindFriendMessageListener(uint32_t uid, bool enabled) : m_uid(uid), m_bEnabled(enabled) {}
    void mouseClicked(const CUIMouseEvent& ev) override;

private:
    uint32_t m_uid;
    bool m_bEnabled;
};

// The box's positive button: a friend request to that player (act 3101).
class CFindAddFriendListener : public CUIMouseListener {
public:
    explicit CFindAddFriendListener(uint32_t uid) : m_uid(uid) {}
    void mouseClicked(const CUIMouseEvent& ev) override;

private:
    uint32_t m_uid;
};

// The reply to a friend request from the dialog (act 3101): a limit is told
// (53125, 53126), a player who is a friend already gives 53025, otherwise 53022
// and, when the server made them a friend at once, they join the friend order.
class CFindAddFriendDelegate : public RanchActDelegate {
public:
    explicit CFindAddFriendDelegate(uint32_t uid) : m_uid(uid) {}
    void didAddFriend(unsigned int isFri, unsigned int toLimit, unsigned int u) override;
    uint32_t getUserId() const { return m_uid; }

private:
    uint32_t m_uid;
};

} // namespace GEngine
