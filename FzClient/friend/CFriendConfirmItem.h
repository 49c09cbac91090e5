#pragma once
#include <cstdint>

#include "FzClient/friend/FriendCardFrame.h"
#include "FzClient/protocol/RanchActDelegate.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

// A cell of the request table: the card of a player who asked to be a friend,
// with the decline button at the bottom right and the accept button left of it.
class CFriendConfirmItem : public FriendCardFrame {
public:
    static constexpr int kAcceptTexture = 8202;
    static constexpr int kDeclineTexture = 8188;

    // Fills the cell from entry index of the pending requests, or hides it when
    // there is no such entry.
    void updataCell(int index);

    CButton* getAcceptButton() const { return m_pAccept; }
    CButton* getDeclineButton() const { return m_pDecline; }

protected:
    void buildParts() override;

private:
    CButton* m_pAccept = nullptr;
    CButton* m_pDecline = nullptr;
};

// The accept and decline buttons: the box that asks first (title 53127, text
// 53128 to accept, 53129 to decline).
class CConfirmMessageListener : public CUIMouseListener {
public:
    CConfirmMessageListener(uint32_t uid, bool accept) : m_uid(uid), m_bAccept(accept) {}
    void mouseClicked(const CUIMouseEvent& ev) override;

private:
    uint32_t m_uid;
    bool m_bAccept;
};

// The box's positive button: the request is accepted (act 3105).
class CAddConfirmFriendListener : public CUIMouseListener {
public:
    explicit CAddConfirmFriendListener(uint32_t uid) : m_uid(uid) {}
    void mouseClicked(const CUIMouseEvent& ev) override;

private:
    uint32_t m_uid;
};

// The box's positive button: the request is declined (act 3109).
class CDeleteConfirmListener : public CUIMouseListener {
public:
    explicit CDeleteConfirmListener(uint32_t uid) : m_uid(uid) {}
    void mouseClicked(const CUIMouseEvent& ev) override;

private:
    uint32_t m_uid;
};

// The reply to accepting a request (act 3105): a limit is told (53125 the own
// list is full, 53126 the other player's); otherwise the new friend joins the
// friend order and the request goes.
class CAddConfirmFriendDelegate : public RanchActDelegate {
public:
    explicit CAddConfirmFriendDelegate(uint32_t uid) : m_uid(uid) {}
    void didAddConfirmFriend(unsigned int toLimit, unsigned int farmId) override;

private:
    uint32_t m_uid;
};

// The reply to declining a request (act 3109): the request goes.
class CDeleteConfirmDelegate : public RanchActDelegate {
public:
    explicit CDeleteConfirmDelegate(uint32_t uid) : m_uid(uid) {}
    void didDeleteConfirmFriend() override;

private:
    uint32_t m_uid;
};

} // namespace GEngine
