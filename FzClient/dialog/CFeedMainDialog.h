#pragma once
#include <cstdint>
#include <string>

#include "FzClient/commctrl/SpinEventDelegate.h"
#include "FzClient/protocol/GoodsActionDelegate.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIMouseListener.h"

namespace GEngine {

class CButton;
class CStatic;
class CTextView;
class SpinFrame;

// Which button of the feeding dialog.
enum e_feed_btn_type {
    FEED_BTN_ACTION = 0,
    FEED_BTN_CLOSE = 2,
};

// What the feeding dialog shows and pours.
struct FeedDlgState {
    CStatic* fill = nullptr;    // "fill/capacity"
    CStatic* stock = nullptr;   // feed held
    SpinFrame* spinner = nullptr;
    CTextView* hint = nullptr;
    CButton* action = nullptr;  // pour, or buy when no feed is held
    int amount = 10;
    unsigned maximum = 10;      // the most that can be poured now
    int feedType = 0;           // the normal feed
    std::string feedName;
    unsigned feedObjId = 0;     // the held feed's object id
    bool buyMode = false;       // no feed held: the action button leads to the shop
};

// The trough feeding dialog (view id 11): the trough's fill of the ranch shown,
// the normal feed held and an amount spinner in steps of 10; pours into the own
// trough or, as a favour, into a visited friend's. Without feed its button leads
// to the shop's feeds. Made modal by the feed command. Under the game lock.
class CFeedMainDialog : public CFrame {
public:
    static constexpr int kWidth = 310;
    static constexpr int kHeight = 170;
    static constexpr int kActionId = 201;
    static constexpr int kCloseId = 202;
    static constexpr int kSpinnerId = 203;
    static constexpr int kPourTexture = 8132;
    static constexpr int kBuyTexture = 8128;
    static constexpr int kCloseTexture = 8135;
    static constexpr int kStep = 10;
    enum e_text {
        TEXT_TITLE = 53347,
        TEXT_SUBTITLE = 53348,
        TEXT_STOCK = 53349,
        TEXT_NO_FEED_KIND = 53350,
        TEXT_HINT = 41081,
        TEXT_HINT_NO_FEED = 41024,
        TEXT_NOTHING_CHOSEN = 51035,
        TEXT_TROUGH_FULL = 34021,
        TEXT_FRIEND_TOO_HIGH = 53378,  // %d: the level margin
        TEXT_POURED = 51005,
    };

    // The room in the trough for what is held: capacity - fill, at most the stock,
    // never below 0 (a fill above the capacity leaves no room).
    static unsigned room(uint32_t capacity, uint32_t fill, uint32_t stock);
    // The amount the spinner starts from: the room, at most one step on a visit.
    static int startAmount(unsigned room, bool visited);
    // One step down: 0 stays, above a step goes down a step, else 1.
    static int decreased(int amount);
    // One step up: to the maximum once a step reaches it; 0 to 9 become a step.
    static int increased(int amount, unsigned maximum);

    CFeedMainDialog();

    void onCreate() override;

    // Refills from the data pool; nothing when the base data has no normal feed.
    void updataFeedDialog();
    // act 1: decrease, 0: increase.
    void didSpinEvent(SpinFrame* spinner, int act);
    // The action button (kind 0) and the close button (kind 2).
    void processButton(e_feed_btn_type kind);
    void addBaseFeed();
    void didAddFeedEvent(unsigned amount, unsigned exp);

    FeedDlgState& getState() { return m_state; }
    const FeedDlgState& getState() const { return m_state; }

private:
    void createAddFeedView(int feedType, CView* below);

    FeedDlgState m_state;
};

class CFeedListener : public CUIMouseListener {
public:
    CFeedListener(CFeedMainDialog* dialog, e_feed_btn_type kind) : m_pDialog(dialog), m_eKind(kind) {}
    void mouseClicked(const CUIMouseEvent& ev) override;

private:
    CFeedMainDialog* m_pDialog;  // owns the button that owns this listener
    e_feed_btn_type m_eKind;
};

class NumSpinDelegate : public SpinEventDelegate {
public:
    explicit NumSpinDelegate(CFeedMainDialog* dialog) : m_pDialog(dialog) {}
    void didIncrEvent(SpinFrame* spinner) override;
    void didDecrEvent(SpinFrame* spinner) override;

private:
    CFeedMainDialog* m_pDialog;  // owns the spinner that owns this delegate
};

// The reply of a pour: the dialog, found again by its id, toasts and closes.
class AddBaseFeedDelegate : public GoodsActionDelegate {
public:
    void didAddBaseFeed(e_whose_ranch whose, unsigned int num, unsigned int exp) override;
};

} // namespace GEngine
