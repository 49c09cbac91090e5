#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "IPhoneView/FarmView.h"

namespace GEngine {

class SettingsRows;
class SKMainQueue;
class SKTableView;

// The personal settings menu ("个人设置"): one row per editor, each pushed as
// its own screen in the frame; "高级设置" fetches the profile first. On the
// store platform (10002) the password row gives way to the platform's account
// centre at the end.
class NickNameView : public FarmView, public IUserInfoAnswer {
public:
    static constexpr const char* kTitle = "个人设置";
    static constexpr const char* kFetchTip = "获取个人信息中...";
    static constexpr double kRowHeight = 40;

    struct Services {
        // The queue the request replies come back on; it outlives the requests.
        SKMainQueue* queue = nullptr;
        int platType = 10000;
        // The store platform's account centre.
        std::function<void()> openAccountCenter;
    };

    NickNameView(const SKRect& frame, Services services);
    ~NickNameView() override;

    void toNickNameView();
    void toSigView();
    void toPasswordView();
    void toMoreSettingView();
    void toNdPlatCenter();
    // The profile has come: the detail settings.
    void getDetailUserInfo() override;

    const std::vector<std::string>& rowNames() const { return m_rowNames; }
    SKTableView& table() const { return *m_table; }
    const char* className() const override { return "NickNameView"; }

private:
    // One row's operation.
    struct SelObj {
        void (NickNameView::*selector)();
    };
    void push(const std::shared_ptr<FarmView>& screen);
    SKRect screenFrame() const { return {0, 0, frame().width, frame().height}; }

    Services m_services;
    std::vector<std::string> m_rowNames;
    std::vector<SelObj> m_selectors;
    std::shared_ptr<SettingsRows> m_rows;
    std::shared_ptr<SKTableView> m_table;
};

} // namespace GEngine
