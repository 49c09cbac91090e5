#include "FzClient/mainFrame/CFeedBuyListener.h"

#include "FzClient/NavigateAction.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CView.h"

namespace GEngine {

CFeedBuyListener::CFeedBuyListener(CView* viewToHide, unsigned itemId, e_shop_act shopTab)
    : m_viewToHide(viewToHide ? std::make_unique<CViewGuard>(viewToHide) : nullptr), m_nItemId(itemId),
      m_eShopTab(shopTab) {}

void CFeedBuyListener::mouseClicked(const CUIMouseEvent&) {
    // The box owns this listener: everything it needs is read before the box goes.
    const unsigned item = m_nItemId;
    const e_shop_act tab = m_eShopTab;
    CView* view = m_viewToHide ? m_viewToHide->get() : nullptr;
    if (CUIManager* ui = CUIManager::peekInstance()) ui->hideMessageBox();
    if (view) view->setVisible(false);
    NavigateAction::showShopById(tab, item, nullptr);
}

} // namespace GEngine
