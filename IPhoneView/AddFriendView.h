#pragma once
#include <memory>
#include <string>

#include "IPhoneView/FarmView.h"

namespace GEngine {

class SKButton;
class SKTextField;

// Finds a player by account name or by nickname and offers a visit of the
// found player's ranch. Made with std::make_shared.
class AddFriendView : public FarmView {
public:
    static constexpr const char* kTitle = "查找牧友";
    static constexpr const char* kVisit = "前去逛逛";
    static constexpr const char* kBackToGame = "返回游戏";
    // A search the server answered without a player.
    static constexpr const char* kNotFound = "没有找到这个牧友";
    // The fields' tags, for drivers.
    static constexpr int kNameFieldTag = 1;
    static constexpr int kNickFieldTag = 2;

    explicit AddFriendView(const SKRect& frame);

    // A "查找牧友" button: the one tagged kFindByNameTag searches by account
    // name, the other by nickname.
    void sendAction(SKButton& sender);

    SKTextField& nameField() const { return *m_TextField; }
    SKTextField& nickField() const { return *m_NickField; }

    // The search's answer: the offer to visit the player found, else kNotFound.
    void successTip(const std::string& message) override;
    void alertViewClickedButtonAtIndex(SKAlertView& alert, int index) override;
    const char* className() const override { return "AddFriendView"; }

private:
    std::shared_ptr<SKTextField> addRow(double y, const std::string& label, int fieldTag, int buttonTag);

    std::shared_ptr<SKTextField> m_TextField;
    std::shared_ptr<SKTextField> m_NickField;
    std::shared_ptr<SKAlertView> m_FindAlert;
};

} // namespace GEngine
