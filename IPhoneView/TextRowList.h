#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/shellkit/SKTableView.h"

namespace GEngine {

// The grouped list of the native screens' choices: one text a row in the
// system font of 14 points, 40 points high, each with a disclosure mark; a
// tap runs onSelect with the row's index, then deselects the row (animated).
// Made with std::make_shared.
class TextRowList : public SKTableView {
public:
    static constexpr double kRowHeight = 40;

    TextRowList(const SKRect& frame, std::vector<std::string> rows, std::function<void(size_t row)> onSelect);
    ~TextRowList() override;

    const std::vector<std::string>& rows() const { return m_rows; }
    const char* className() const override { return "TextRowList"; }

private:
    class Rows;

    std::vector<std::string> m_rows;
    std::function<void(size_t)> m_onSelect;
    std::shared_ptr<Rows> m_source;
};

} // namespace GEngine
