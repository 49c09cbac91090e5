#pragma once
#include "FzClient/protocol/GoodsActionDelegate.h"
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CTextView;

// The breed-error dialog (view id 30): a refusal an item can lift. An animal that
// cannot breed again (36019, sex 0; 36021, sex 1) or cannot be ligated without
// the ligation item (53180). By what the player holds it offers to use the item
// at once, or leads to the store (item 11140 held) or the shop at 11140. Made
// once, hidden between showings. Under the game lock.
class CBreedErrorDialog : public CFrame {
public:
    static constexpr int kViewId = 30;
    // The view ids of its buttons.
    enum : int { ID_OK = 301, ID_CANCEL = 302 };
    static constexpr int kWidth = 280;
    static constexpr int kHeight = 180;
    enum : unsigned {
        CODE_CANNOT_BEAR = 36019,
        CODE_MALE_CANNOT_BEAR = 36021,
        CODE_NO_LIGATION = 53180,
    };
    enum : uint32_t {
        ITEM_REBEAR = 13501,
        ITEM_REBEAR_MALE = 13502,
        ITEM_LIGATION = 13401,
        ITEM_FALLBACK = 11140,
    };
    enum : int {
        TEXT_TITLE = 53291,
        TEXT_TITLE_NONE = 41045,
        TEXT_BEAR_FALLBACK = 53198,
        TEXT_BEAR_NONE = 53197,
        TEXT_MALE_FALLBACK = 53390,
        TEXT_MALE_NONE = 53389,
        TEXT_LIGATION_FALLBACK = 53200,
        TEXT_LIGATION_NONE = 53187,
        TEXT_MALE_CLOSED = 53392,
        TEXT_REWARD_PREFIX = 53190,
    };

    CBreedErrorDialog();
    ~CBreedErrorDialog() override;

    void onCreate() override;
    int onEvent(int type, CView* sender, int x, int y) override;

    // Shows the dialog for that code, filled. 36021 while the male items are
    // closed (parameter 76 at 1000 or below) is refused with text 53392, as its
    // opener refuses it.
    void showDialog(unsigned code);
    void updataDialog();
    void hidenDialog();
    void processOK();
    void processReBear();
    void processLigation();

    unsigned getCode() const { return m_code; }
    int getNeededHeld() const { return m_neededHeld; }
    int getFallbackHeld() const { return m_fallbackHeld; }
    CTextView* getTitle() const { return m_pTitle; }
    CTextView* getBody() const { return m_pBody; }
    CButton* getOkButton() const { return m_pOk; }
    CButton* getCancelButton() const { return m_pCancel; }

private:
    // The store at 11140 when held, else the shop at it; the dialog hides.
    void openFallback();

    unsigned m_code = 0;
    int m_neededHeld = 0;
    int m_fallbackHeld = 0;
    CTextView* m_pTitle;
    CTextView* m_pBody;
    CButton* m_pOk;
    CButton* m_pCancel;
};

// The re-breeding reply: the dialog (found again by its id) hides and the reward
// box shows the experience behind the tool's name.
class CBreedErrorDelegate : public GoodsActionDelegate {
public:
    void didReBear(unsigned int exp, unsigned int objId) override;
};

} // namespace GEngine
