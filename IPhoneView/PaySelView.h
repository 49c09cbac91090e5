#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "IPhoneView/FarmView.h"
#include "IPhoneView/PayRules.h"

namespace GEngine {

class TextRowList;

// The payment chooser ("支付选择"): the rows of the platform type in a grouped
// list below the bar. "手机支付…" pushes the pay page in a frame of its own,
// "官网充值" tells where the official site is. Made with std::make_shared.
class PaySelView : public FarmView {
public:
    static constexpr const char* kTitle = "支付选择";
    static constexpr double kListWidth = 320;
    // The official web top-up site's address.
    static constexpr const char* kOfficialSiteSetting = "official_pay_url";
    static constexpr const char* kDefaultOfficialSite = "http://127.0.0.1/pay/";

    // Makes the pay page pushed by "手机支付…", at the chooser's frame.
    using PageMaker = std::function<std::shared_ptr<FarmView>(const SKRect& frame)>;

    PaySelView(const SKRect& frame, int platType, std::string officialSite, PageMaker pageMaker);
    ~PaySelView() override;

    const std::vector<tag_pay_row>& m_cellDataArr() const { return m_rows; }
    TextRowList& table() const { return *m_table; }

    // What a tap on a row runs, by its operation's name.
    void toPayWebview();
    void showOfficalPay();

    const char* className() const override { return "PaySelView"; }

private:
    void selectRow(size_t row);

    std::vector<tag_pay_row> m_rows;
    std::string m_officialSite;
    PageMaker m_pageMaker;
    std::shared_ptr<TextRowList> m_table;
};

} // namespace GEngine
