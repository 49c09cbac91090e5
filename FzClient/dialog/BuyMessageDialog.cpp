/*
 * Tells the player that an item is missing and turns a press of the box's button into a jump to
 * another screen. The dialog carries the texts, the item id, the button kind and the tab;
 * createDialog wraps it in a listener and passes that to the message box. The tab is read back
 * from the dialog at the click, so setShopStyle must have run by then.
 */
#include "FzClient/dialog/BuyMessageDialog.h"

#include "FzClient/NavigateAction.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/base/CUIDeferredList.h"
#include "FzCore/ui/CUIManager.h"

namespace GEngine {

BuyMessageDialog::BuyMessageDialog(const std::string& title, const std::string& content,
                                   const std::string& buttonText, CView* owner, e_frame_style_btn_type buttonKind,
                                   unsigned itemId)
    : m_title(title), m_content(content), m_buttonText(buttonText), m_owner(owner), m_buttonKind(buttonKind),
      m_itemId(itemId) {}

BuyMessageDialog::~BuyMessageDialog() = default;

BuyMessageDialog* BuyMessageDialog::setShopStyle(e_shop_act tab) {
    m_shopTab = tab;
    m_packageTab = 0;
    return this;
}

void BuyMessageDialog::createDialog() {
    GENGINE_ASSERT_GAME_LOCK();
    auto* listener = new BuyMessageListener(m_owner.get(), this, m_itemId, m_buttonKind);
    CUIManager* ui = CUIManager::peekInstance();
    if (!ui) {
        // The listener holds this dialog in a unique_ptr, so retiring it takes the dialog along;
        // no member may be touched after this.
        CUIDeferredList::retire(listener);
        return;
    }
    // The box shows title and content; the button text is not shown.
    ui->showMessageBox(m_title, m_content, m_buttonText, listener);
}

BuyMessageListener::BuyMessageListener(CView* owner, BuyMessageDialog* dialog, unsigned itemId,
                                       e_frame_style_btn_type buttonKind)
    : m_owner(owner), m_dialog(dialog), m_itemId(itemId), m_buttonKind(buttonKind) {}

void BuyMessageListener::mouseClicked(const CUIMouseEvent&) {
    GENGINE_ASSERT_GAME_LOCK();
    if (CUIManager* ui = CUIManager::peekInstance()) ui->hideMessageBox();
    CView* owner = m_owner.get();
    if (owner) owner->setVisible(false);
    // Tab 0 means none was chosen: a BUY_BTN_SHOP box without setShopStyle closes itself and its
    // owner but opens nothing.
    const int shopTab = m_dialog ? m_dialog->getShopTab() : 0;
    const int packageTab = m_dialog ? m_dialog->getPackageTab() : 0;
    switch (m_buttonKind) {
    case BUY_BTN_SHOP:
        if (shopTab != 0) NavigateAction::showShopById(static_cast<e_shop_act>(shopTab), m_itemId, owner);
        break;
    case BUY_BTN_COMPOUND:
        NavigateAction::showCompound();
        break;
    case BUY_BTN_PACKAGE:
        if (packageTab != 0) NavigateAction::showPackById(static_cast<e_package_act>(packageTab), m_itemId, owner);
        break;
    }
}

} // namespace GEngine
