#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Platform/shellkit/SKTableView.h"
#include "Platform/shellkit/SKView.h"

namespace GEngine {

class Account;
class SKButton;

// The remembered accounts of a platform type over the login screen: at most
// four account rows, each with a delete button, and the back row "返回". A tap
// on an account row hands the account to the screen below; any row closes the
// list. A delete erases the account with its stored password and rewrites the
// list's file. The accounts are the data pool's, read under the game lock.
class AccountView : public SKView, public SKTableViewDataSource, public SKTableViewDelegate {
public:
    static constexpr int kDeleteTag = 100;
    static constexpr double kRowHeight = 38;
    static constexpr double kTableWidth = 280;
    static constexpr double kExtraHeight = 40;

    // What a chosen account gives the screen below: name, password, remember, auto-login.
    using Chosen = std::function<void(const Account&)>;

    // frame: the screen's; dir: where the list's file is written. Made through make().
    static std::shared_ptr<AccountView> make(const SKRect& frame, int platType, std::string dir, Chosen chosen);
    AccountView(const SKRect& frame, int platType, std::string dir, Chosen chosen);

    int rowCount() const { return m_nRowNum; }
    SKTableView& table() const { return *m_Table; }
    // The delete button of an account row.
    void deleteAccount(int row);
    // Closes the list.
    void toSuperView();

    int numberOfRows(SKTableView&, int) override { return m_nRowNum; }
    std::shared_ptr<SKTableViewCell> cellForRow(SKTableView& table, SKIndexPath path) override;
    double heightForRow(SKTableView&, SKIndexPath) override { return kRowHeight; }
    void didSelectRow(SKTableView& table, SKIndexPath path) override;

    const char* className() const override { return "AccountView"; }
    bool touchBegan(SKPoint) override { return true; }

private:
    // Centred on the screen, as tall as its rows.
    void placeTable();

    std::shared_ptr<SKTableView> m_Table;
    int m_ePlatType;
    int m_nRowNum = 0;
    std::string m_dir;
    Chosen m_chosen;
};

} // namespace GEngine
