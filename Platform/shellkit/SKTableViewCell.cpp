/*
 * Shows one table row from two labels, an optional mark or view at the right, and a background.
 * The table sets the frame, the place in the section and the selection as rows come into view;
 * layout then divides the width between the labels and whatever stands at the right. Background
 * and marks are drawn here, while the labels are subviews. The same cell serves different rows
 * over time, so its state must be set again for each.
 */
#include "Platform/shellkit/SKTableViewCell.h"

#include "Platform/shellkit/SKCanvas.h"
#include "Platform/shellkit/SKLabel.h"

namespace GEngine {

SKTableViewCell::SKTableViewCell(e_SKCellStyle style, const std::string& reuseIdentifier)
    : SKView({0, 0, 320, 44}), m_style(style), m_reuseIdentifier(reuseIdentifier),
      m_text(std::make_shared<SKLabel>()), m_detail(std::make_shared<SKLabel>()) {
    m_text->setFont(SKFont::boldSystem(17));
    m_detail->setFont(SKFont::system(style == SK_CELL_SUBTITLE ? 13 : 16));
    m_detail->setTextColor(style == SK_CELL_VALUE1 ? SKColor::rgb(56, 84, 135) : SKColor::rgb(128, 128, 128));
    if (style == SK_CELL_VALUE1) m_detail->setTextAlignment(SK_TEXT_ALIGN_RIGHT);
}

void SKTableViewCell::setAccessoryType(e_SKCellAccessory type) {
    m_accessory = type;
    // Laid out at once, because the mark takes width from the labels. Since the first layout adds
    // subviews, the cell must already be held by a shared_ptr when this is called.
    layoutSubviews();
    setNeedsDisplay();
}

void SKTableViewCell::setAccessoryView(std::shared_ptr<SKView> view) {
    // The old view is detached while the pointer to it still exists; after the assignment it would
    // remain a subview. A null view just clears the place.
    if (m_accessoryView) m_accessoryView->removeFromSuperview();
    m_accessoryView = std::move(view);
    layoutSubviews();
}

void SKTableViewCell::setSelected(bool selected) {
    if (selected == m_selected) return;
    m_selected = selected;
    m_text->setTextColor(selected ? SKColor::white() : SKColor::black());
    setNeedsDisplay();
}

void SKTableViewCell::setGroupedPosition(bool first, bool last, bool grouped) {
    m_first = first;
    m_last = last;
    m_grouped = grouped;
    setNeedsDisplay();
}

std::string SKTableViewCell::dumpText() const {
    return m_detail->text().empty() ? m_text->text() : m_text->text() + " | " + m_detail->text();
}

std::string SKTableViewCell::dumpState() const {
    std::string s = m_selected ? "selected" : "";
    // The space is added only after earlier text, giving "selected disclosure" or plain
    // "disclosure".
    if (m_accessory == SK_ACCESSORY_DISCLOSURE) s += s.empty() ? "disclosure" : " disclosure";
    if (m_accessory == SK_ACCESSORY_CHECKMARK) s += s.empty() ? "checkmark" : " checkmark";
    return s;
}

void SKTableViewCell::layoutSubviews() {
    if (!m_built) {
        // Made here, not in the constructor: a view is shared only once constructed.
        m_built = true;
        addSubview(m_text);
        addSubview(m_detail);
    }
    const double w = frame().width, h = frame().height;
    double right = w - 10;
    if (m_accessoryView) {
        const SKRect f = m_accessoryView->frame();
        // The view keeps its size and is centred vertically. In a cell 320 wide, a view 79 wide
        // starts at 231 and the labels end at 320 - 79 - 20 = 221.
        m_accessoryView->setFrame({w - f.width - 10, (h - f.height) / 2, f.width, f.height});
        // Layout runs many times; the check adds the view only when it is not already a child of
        // this cell.
        if (m_accessoryView->superview() != this) addSubview(m_accessoryView);
        right = w - f.width - 20;
    } else if (m_accessory != SK_ACCESSORY_NONE) {
        right = w - 30;
    }
    const double left = 10;
    switch (m_style) {
    case SK_CELL_DEFAULT:
        m_text->setFrame({left, 0, right - left, h});
        m_detail->setHidden(true);
        break;
    case SK_CELL_VALUE1:
        // The two labels share the width equally: from 10 to 310 each gets 150, and the
        // right-aligned detail ends at 310.
        m_text->setFrame({left, 0, (right - left) * 0.5, h});
        m_detail->setFrame({left + (right - left) * 0.5, 0, (right - left) * 0.5, h});
        break;
    case SK_CELL_SUBTITLE:
        m_text->setFrame({left, 2, right - left, h * 0.55});
        m_detail->setFrame({left, h * 0.55, right - left, h * 0.4});
        break;
    }
}

void SKTableViewCell::drawContent(SKCanvas& canvas) {
    const SKRect b = bounds();
    const SKColor fill = m_selected ? SKColor::rgb(5, 140, 245) : SKColor::white();
    if (m_grouped) {
        // Rounded ends on the first and last rows of a section.
        canvas.save();
        // Cuts off the parts of the box that reach beyond the cell, which is what hides the
        // unwanted rounded corners.
        canvas.clipTo(b);
        const double r = 8;
        // The box is extended by the radius on each side that joins another row. A middle row of
        // height 44 gets a box from -8 to 52, so its corners fall outside the clip; a first row
        // gets 0 to 52 and keeps the upper ones.
        const SKRect box{0, m_first ? 0 : -r, b.width, b.height + (m_first ? 0 : r) + (m_last ? 0 : r)};
        canvas.fillRoundedRect(box, r, fill);
        canvas.strokeRoundedRect(box, r, SKColor::rgb(170, 170, 170), 1);
        canvas.restore();
    } else {
        canvas.fillRect(b, fill);
        canvas.drawLine({0, b.height - 0.5}, {b.width, b.height - 0.5}, SKColor::rgb(224, 224, 224), 1);
    }
    const SKColor mark = m_selected ? SKColor::white() : SKColor::rgb(128, 128, 128);
    const double cy = b.height / 2;
    // An accessory view takes the place of the mark, so neither mark is drawn while one is set,
    // just as layout ignores the type then.
    if (!m_accessoryView && m_accessory == SK_ACCESSORY_DISCLOSURE) {
        canvas.drawLine({b.width - 20, cy - 5}, {b.width - 15, cy}, mark, 2.5);
        canvas.drawLine({b.width - 15, cy}, {b.width - 20, cy + 5}, mark, 2.5);
    } else if (!m_accessoryView && m_accessory == SK_ACCESSORY_CHECKMARK) {
        const SKColor tick = m_selected ? SKColor::white() : SKColor::rgb(56, 84, 135);
        canvas.drawLine({b.width - 25, cy}, {b.width - 20, cy + 5}, tick, 2.5);
        canvas.drawLine({b.width - 20, cy + 5}, {b.width - 12, cy - 6}, tick, 2.5);
    }
}

} // namespace GEngine
