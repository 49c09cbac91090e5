/*
 * Builds three hidden text fields in a list and, on send, checks their contents against the login
 * password copied from the data pool. A refusal leaves the fields as typed and shows the reason.
 * An accepted change is submitted through SettingsEditor and the fields are emptied, while the
 * local copies are wiped on both paths.
 */
#include "IPhoneView/PassModifyView.h"

#include "FzClient/data/CDataPool.h"
#include "FzClient/data/CTextFormat.h"
#include "FzClient/protocol/OSInputRequest.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CSettings.h"
#include "IPhoneView/SettingsRows.h"
#include "Platform/shellkit/SKTableViewCell.h"
#include "Platform/shellkit/SKTextField.h"

namespace GEngine {

namespace {

std::string title() {
    return CTextFormat::format("密码修改(%d-%d个字符)", static_cast<int>(SettingsRules::kPasswordMin),
                               static_cast<int>(SettingsRules::kPasswordMax));
}

// The lock covers the copy out of the pool, so the caller works on a string of its own. Without a
// pool the result is empty.
std::string loginPassword() {
    CAutoLock lock(&CDataPool::s_critSec);
    CDataPool* pool = CDataPool::peekInstance();
    return pool ? pool->m_loginInfo.strPassword : std::string();
}

} // namespace

PassModifyView::PassModifyView(const SKRect& frame, SKMainQueue& queue)
    : SettingsEditor(frame, title(), queue), m_rows(std::make_shared<SettingsRows>()) {
    std::vector<SettingsRows::Row> rows;
    // Pairing each label with a pointer to its member lets one loop create the field, store it and
    // put it in its row.
    for (auto [name, field] : {std::make_pair("旧密码", &m_old), std::make_pair("新密码", &m_new),
                               std::make_pair("新密码确认", &m_confirm)}) {
        *field = std::make_shared<SKTextField>(SKRect{120, 4, 160, 32});
        (*field)->setSecure(true);
        (*field)->setPlaceholder(kPlaceholder);
        auto cell = SettingsRows::namedCell(name);
        cell->addSubview(*field);
        rows.push_back({cell, kRowHeight});
    }
    m_rows->addSection(std::move(rows));
    // The rows live in this view: their closure cannot outlive it.
    m_rows->onSelect = [this](SKIndexPath) { hideKeyboard(); };
    m_table = SettingsRows::makeList(frame.width, frame.height, m_rows);
    addSubview(m_table);
}

PassModifyView::~PassModifyView() { wipeFields(); }

bool PassModifyView::touchBegan(SKPoint) {
    hideKeyboard();
    return true;
}

void PassModifyView::wipeFields() {
    // The list copies the shared pointers, not the fields, so the real fields are wiped. The null
    // test covers a field that was not created.
    for (const auto& field : {m_old, m_new, m_confirm})
        if (field) field->wipe();
}

void PassModifyView::sendAction() {
    hideKeyboard();
    std::string typedOld = m_old->text(), typedNew = m_new->text(), confirmation = m_confirm->text();
    std::string login = loginPassword();
    const std::string refusal = SettingsRules::checkPassword(typedOld, typedNew, confirmation, login);
    if (refusal.empty()) {
        // The lambda reads the local strings by reference, so they must stay intact until submit()
        // has run it.
        submit([&](OSInputRequest& request) { return request.startMyPassword(login.c_str(), confirmation.c_str()); });
        wipeFields();
    }
    // Wiping comes after both the check and the submit, which read these strings, and before the
    // alert. It clears only this function's copies; the pool keeps its password. The refusal is a
    // separate string and survives for the alert.
    for (std::string* secret : {&typedOld, &typedNew, &confirmation, &login}) wipeSecret(*secret);
    if (!refusal.empty()) showAlertView(refusal);
}

void PassModifyView::successTip(const std::string&) {
    wipeFields();
    showSuccess("修改密码成功", "返回");
}

} // namespace GEngine
