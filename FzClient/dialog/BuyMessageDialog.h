#pragma once
#include <memory>
#include <string>

#include "FzClient/data/DataTypes.h"
#include "FzCore/ui/CFrame.h"
#include "FzCore/ui/CUIMouseListener.h"
#include "FzCore/ui/CViewGuard.h"

namespace GEngine {

// Where the shortfall box's button leads.
enum e_frame_style_btn_type {
    BUY_BTN_PACKAGE = 0,
    BUY_BTN_SHOP = 1,
    BUY_BTN_COMPOUND = 2,
};

// The shortfall box: tells the player an item is missing and, when the button is
// pressed, closes the screen or bar that asked and leads to the shop's tab at the
// item. It is never shown itself: createDialog shows the UI manager's single
// message box with its title and content. Made with new by the caller; the box's
// button takes it over with createDialog (a box that is replaced or goes takes
// it along), so callers never delete it. Under the game lock.
class BuyMessageDialog : public CFrame {
public:
    BuyMessageDialog(const std::string& title, const std::string& content, const std::string& buttonText,
                     CView* owner, e_frame_style_btn_type buttonKind, unsigned itemId);
    ~BuyMessageDialog() override;

    // Shop tab := tab, package tab := 0; for chaining createDialog.
    BuyMessageDialog* setShopStyle(e_shop_act tab);
    // Shows the message box with a BuyMessageListener, which owns this dialog from
    // now on (deleted at once when there is no message box).
    virtual void createDialog();
    void onCreate() override {}

    const std::string& getTitle() const { return m_title; }
    const std::string& getContent() const { return m_content; }
    const std::string& getButtonText() const { return m_buttonText; }
    CView* getOwner() const { return m_owner.get(); }
    e_frame_style_btn_type getButtonKind() const { return m_buttonKind; }
    unsigned getItemId() const { return m_itemId; }
    int getShopTab() const { return m_shopTab; }
    int getPackageTab() const { return m_packageTab; }

private:
    std::string m_title;
    std::string m_content;
    std::string m_buttonText;
    CViewGuard m_owner;
    e_frame_style_btn_type m_buttonKind;
    unsigned m_itemId;
    int m_shopTab = 0;
    int m_packageTab = 0;
};

// The message box's button of a shortfall box: hides the box and the owner, then
// opens what the button kind leads to. An owner that went meanwhile is skipped.
class BuyMessageListener : public CUIMouseListener {
public:
    BuyMessageListener(CView* owner, BuyMessageDialog* dialog, unsigned itemId, e_frame_style_btn_type buttonKind);

    void mouseClicked(const CUIMouseEvent& ev) override;

    const BuyMessageDialog* getDialog() const { return m_dialog.get(); }

private:
    CViewGuard m_owner;
    std::unique_ptr<BuyMessageDialog> m_dialog;
    unsigned m_itemId;
    e_frame_style_btn_type m_buttonKind;
};

} // namespace GEngine
