#pragma once
#include <memory>
#include <string>

#include "Platform/shellkit/SKView.h"

namespace GEngine {

class SKLabel;

enum e_SKCellStyle {
    SK_CELL_DEFAULT = 0,  // one text at the left
    SK_CELL_VALUE1 = 1,   // text at the left, detail at the right
    SK_CELL_SUBTITLE = 3, // text above, detail below
};

enum e_SKCellAccessory {
    SK_ACCESSORY_NONE = 0,
    SK_ACCESSORY_DISCLOSURE = 1,
    SK_ACCESSORY_CHECKMARK = 3,
};

// One row of a table: a text, a detail text, an accessory at the right and an
// accessory view (a switch) in its place when set; highlighted while selected.
class SKTableViewCell : public SKView {
public:
    SKTableViewCell(e_SKCellStyle style, const std::string& reuseIdentifier);

    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    SKLabel& textLabel() { return *m_text; }
    SKLabel& detailTextLabel() { return *m_detail; }
    void setAccessoryType(e_SKCellAccessory type);
    e_SKCellAccessory accessoryType() const { return m_accessory; }
    void setAccessoryView(std::shared_ptr<SKView> view);
    const std::shared_ptr<SKView>& accessoryView() const { return m_accessoryView; }
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    // The table's grouped style draws cells inset with rounded ends.
    void setGroupedPosition(bool first, bool last, bool grouped);

    const char* className() const override { return "SKTableViewCell"; }
    std::string dumpText() const override;
    std::string dumpState() const override;

protected:
    void drawContent(SKCanvas& canvas) override;
    void layoutSubviews() override;

private:
    e_SKCellStyle m_style;
    std::string m_reuseIdentifier;
    std::shared_ptr<SKLabel> m_text;
    std::shared_ptr<SKLabel> m_detail;
    std::shared_ptr<SKView> m_accessoryView;
    e_SKCellAccessory m_accessory = SK_ACCESSORY_NONE;
    bool m_selected = false;
    bool m_first = true, m_last = true, m_grouped = false;
    bool m_built = false;
};

} // namespace GEngine
