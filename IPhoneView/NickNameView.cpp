/*
 * Builds the settings menu from the row names that SettingsRules gives for the platform type and
 * turns each tap into a member function call. The constructor resolves every name to an operation
 * once, so a tap needs only its row index. The editor operations build a screen and hand it to
 * push(), which needs this view to sit in a navigation stack. The advanced settings take two
 * steps: a request goes out under a wait view, and getDetailUserInfo() pushes the screen when the
 * reply comes.
 */
#include "IPhoneView/NickNameView.h"

#include <map>

#include "FzClient/protocol/OSInputRequest.h"
#include "IPhoneView/DetailView.h"
#include "IPhoneView/FarmViewDelegate.h"
#include "IPhoneView/NativeScreenFrame.h"
#include "IPhoneView/NickNameDetailView.h"
#include "IPhoneView/PassModifyView.h"
#include "IPhoneView/SettingsRows.h"
#include "IPhoneView/SettingsRules.h"
#include "IPhoneView/SigModifyView.h"
#include "Platform/shellkit/SKNavigationController.h"
#include "Platform/shellkit/SKTableViewCell.h"
#include "Platform/shellkit/SKViewController.h"

namespace GEngine {

NickNameView::NickNameView(const SKRect& frame, Services services)
    : FarmView(frame, kTitle), m_services(std::move(services)), m_rows(std::make_shared<SettingsRows>()) {
    static const std::map<std::string, void (NickNameView::*)()> operations = {
        {"修改昵称", &NickNameView::toNickNameView},  {"修改签名", &NickNameView::toSigView},
        {"修改密码", &NickNameView::toPasswordView},  {"高级设置", &NickNameView::toMoreSettingView},
        {"91设置中心", &NickNameView::toNdPlatCenter}};
    m_rowNames = SettingsRules::menuRows(m_services.platType);
    std::vector<SettingsRows::Row> rows;
    for (const std::string& name : m_rowNames) {
        // m_rowNames, m_selectors and the cells are filled in the same order, so one row index
        // fits all three. A name from menuRows() without an entry in the map makes at() throw
        // std::out_of_range, so a new row needs an operation here too.
        m_selectors.push_back(SelObj{operations.at(name)});
        auto cell = SettingsRows::namedCell(name);
        cell->setAccessoryType(SK_ACCESSORY_DISCLOSURE);
        rows.push_back({cell, kRowHeight});
    }
    m_rows->addSection(std::move(rows));
    // The rows live in this view: their closure cannot outlive it.
    m_rows->onSelect = [this](SKIndexPath path) {
        if (path.row >= 0 && path.row < static_cast<int>(m_selectors.size())) (this->*m_selectors[path.row].selector)();
    };
    m_table = SettingsRows::makeList(frame.width, frame.height, m_rows);
    addSubview(m_table);
}

NickNameView::~NickNameView() = default;

void NickNameView::push(const std::shared_ptr<FarmView>& screen) {
    // Without a controller or a navigation stack the screen is dropped silently.
    SKViewController* host = controller();
    SKNavigationController* nav = host ? host->navigationController() : nullptr;
    if (nav) NativeScreenFrame::push(screen, *nav);
}

void NickNameView::toNickNameView() { push(std::make_shared<NickNameDetailView>(screenFrame(), *m_services.queue)); }

void NickNameView::toSigView() { push(std::make_shared<SigModifyView>(screenFrame(), *m_services.queue)); }

void NickNameView::toPasswordView() { push(std::make_shared<PassModifyView>(screenFrame(), *m_services.queue)); }

void NickNameView::toMoreSettingView() {
    startActiveView(kFetchTip);
    // The aliasing pointer shares this view's ownership but points at its IRequestScreen part.
    // Kept weak, it lets a late reply find the view gone, and it needs the view to be owned by a
    // shared_ptr.
    std::weak_ptr<IRequestScreen> self =
        std::shared_ptr<IRequestScreen>(shared_from_this(), static_cast<IRequestScreen*>(this));
    auto* request = new OSInputRequest;
    request->setDelegate(new FarmViewDelegate(self, *m_services.queue));
    // A request that did not start ends the wait here; otherwise getDetailUserInfo() ends it.
    if (!request->startFetchUserInfo()) stopActionView();
}

void NickNameView::toNdPlatCenter() {
    if (m_services.openAccountCenter) m_services.openAccountCenter();
}

void NickNameView::getDetailUserInfo() {
    stopActionView();
    push(std::make_shared<DetailView>(screenFrame(), *m_services.queue));
}

} // namespace GEngine
