#pragma once
#include <memory>
#include <string>
#include <vector>

#include "IPhoneView/AddressBook.h"
#include "IPhoneView/FarmView.h"

namespace GEngine {

class IAddressBook;
class ISmsSender;
class SKTableView;
class SMSView;

// The invitation list: every mobile number of the address book with its
// contact's name, read once and sorted; a row opens the invitation message to
// its number over the list. Made with std::make_shared.
class InvistView : public FarmView {
public:
    static constexpr const char* kTitle = "好友邀请";
    static constexpr double kRowHeight = 36;

    // invitation and note: the message screen's ready text and the line under it.
    InvistView(const SKRect& frame, IAddressBook& book, std::shared_ptr<ISmsSender> sender, std::string invitation,
               std::string note);
    ~InvistView() override;

    const std::vector<MobileNum>& records() const { return m_records; }
    SKTableView& table() const { return *m_table; }
    // Lays the message screen for that row over the list; null for a row that
    // does not exist.
    std::shared_ptr<SMSView> openMessage(size_t row);

    const char* className() const override { return "InvistView"; }

private:
    class Rows;

    std::vector<MobileNum> m_records;
    std::shared_ptr<ISmsSender> m_sender;
    std::string m_invitation, m_note;
    std::shared_ptr<Rows> m_rows;
    std::shared_ptr<SKTableView> m_table;
};

} // namespace GEngine
