#pragma once
#include <cstdint>

#include "FzClient/data/DataTypes.h"
#include "FzClient/protocol/GoodsActionDelegate.h"
#include "FzCore/ui/CFrame.h"

namespace GEngine {

class CButton;
class CTextView;
struct tag_base_pack_data;

// The gift dialog (view id 39): while visiting a friend, gives pieces of an item
// of the store to that friend. States what goes to whom and, for items with a
// gift fee, the fee and the level both players need; OK checks the fee and the
// levels and sends the gift; the reply closes it. Made once, hidden between
// showings. Under the game lock.
class PresentDialog : public CFrame {
public:
    static constexpr int kViewId = 39;
    // The view ids of its buttons.
    enum : int { ID_OK = 301, ID_CANCEL = 302 };
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 170;
    // The parameter with the lowest level for giving items with a fee.
    static constexpr int kLevelParam = 69;
    enum : int {
        TEXT_TITLE = 53359,
        TEXT_GIFT = 53271,
        TEXT_FEE = 53272,
        TEXT_NO_GOLD = 53273,
        TEXT_LEVEL = 53274,
        TEXT_GIVEN = 53280,
        TEXT_NO_COUNT = 51011,
    };

    PresentDialog();
    ~PresentDialog() override;

    void onCreate() override;
    int onEvent(int type, CView* sender, int x, int y) override;

    void showDialog(uint32_t itemId, e_package_act kind, unsigned count);
    void updateDialog(uint32_t itemId, e_package_act kind, unsigned count);
    // The text again for the item shown; nothing when the store no longer holds it.
    void updateDialog();
    void hidenDialog();
    void processOK();
    // The gift was given.
    void didGiftObj(e_package_act kind, unsigned objId, unsigned count);

    uint32_t getItemId() const { return m_itemId; }
    e_package_act getKind() const { return m_kind; }
    unsigned getCount() const { return m_count; }
    CTextView* getText() const { return m_pText; }
    CButton* getOkButton() const { return m_pOk; }
    CButton* getCancelButton() const { return m_pCancel; }

private:
    const tag_base_pack_data* item() const;

    uint32_t m_itemId = 0;
    e_package_act m_kind = PACK_ACT_TOOL;
    unsigned m_count = 0;
    CTextView* m_pTitle;
    CTextView* m_pText;
    CButton* m_pOk;
    CButton* m_pCancel;
};

// The gift's reply: the waiting view goes and the dialog, found again by its id,
// is told.
class PresentDelegate : public GoodsActionDelegate {
public:
    void didGiftObj(e_package_act kind, unsigned int objId, unsigned int num) override;
};

} // namespace GEngine
