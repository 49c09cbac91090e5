#pragma once
#include <memory>

#include "FzClient/data/DataTypes.h"
#include "FzCore/ui/CUIMouseListener.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

class CView;

// The button of the box that offers an item the player lacks: the box and the
// bar that asked go, and the shop opens on the item.
class CFeedBuyListener : public CUIMouseListener {
public:
    CFeedBuyListener(CView* viewToHide, unsigned itemId, e_shop_act shopTab = SHOP_ACT_FEED);

    void mouseClicked(const CUIMouseEvent& ev) override;

    unsigned getItemId() const { return m_nItemId; }
    e_shop_act getShopTab() const { return m_eShopTab; }

private:
    // The bar may be gone by the time the player answers the box.
    std::unique_ptr<CViewGuard> m_viewToHide;
    unsigned m_nItemId;
    e_shop_act m_eShopTab;
};

} // namespace GEngine
