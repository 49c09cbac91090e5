#pragma once
#include <cstdint>
#include <string>

#include "FzClient/commctrl/SpinEventDelegate.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIMouseListener.h"
#include "FzClient/protocol/RanchActDelegate.h"

namespace GEngine {

class CGridView;
class CStatic;
class SpinFrame;

// The friend grid of the friends screen (view id 302): six friends of the
// current page in two columns, the page spinner below them. The page is the
// data pool's last friend page; the cells follow the own friend order of that
// page. Paging asks the server for another page and changes nothing before it
// has arrived. Under the game lock.
class CFriendInfoFrame : public CFrame {
public:
    static constexpr int kViewId = 302;
    static constexpr int kGridViewId = 400;
    static constexpr int kFirstCellId = 500;
    static constexpr int kWidth = 315;
    static constexpr int kHeight = 260;

    // The spinner's minus and plus: the page before and after (wrapping round),
    // with fewer than seven friends nothing.
    class CPageDelegate : public SpinEventDelegate {
    public:
        void didIncrEvent(SpinFrame* spinner) override;
        void didDecrEvent(SpinFrame* spinner) override;
    };

    CFriendInfoFrame();

    void onCreate() override;

    // The grid rebuilt from the friend page and the spinner's "page/pages".
    void updateFrame();

    CGridView* getGrid() const { return m_pGrid; }
    SpinFrame* getSpinner() const { return m_pSpinner; }

    // Asks for a page of the own friend order (six friends a page); the grid
    // shows it when it arrives.
    static void requestPage(int page);

private:
    CStatic* m_pLabel = nullptr;
    CGridView* m_pGrid = nullptr;
    SpinFrame* m_pSpinner = nullptr;
};

// On the grid frame: a swipe to the left pages back, to the right forward.
class CGirdPageListener : public CUIMouseListener {
public:
    explicit CGirdPageListener(CFriendInfoFrame* frame) : m_pFrame(frame) {}
    void mouseClicked(const CUIMouseEvent& ev) override;

private:
    CFriendInfoFrame* m_pFrame;  // owns the listener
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
