/*
 * Lays out rows and section headers in content coordinates and shows the part that starts at the
 * scroll offset. A reload measures everything once into row and header lists; scrolling then only
 * reads those lists, giving cells to rows that come into view and putting the others into a pool
 * by identifier. Touches become either a drag, which moves the offset, or a tap, which selects a
 * row and tells the delegate. After the data changes, reloadData must run, because positions, hit
 * tests and cells all rely on the measured lists.
 */
#include "Platform/shellkit/SKTableView.h"

#include <algorithm>
#include <cmath>

#include "Platform/shellkit/SKCanvas.h"
#include "Platform/shellkit/SKTableViewCell.h"
#include "Platform/shellkit/SKText.h"

namespace GEngine {

namespace {
// Points a press may move before it becomes a drag.
constexpr double kDragSlop = 8;
// Points one wheel step scrolls.
constexpr double kWheelStep = 40;
}  // namespace

SKTableView::SKTableView(const SKRect& frame, e_SKTableStyle style) : SKView(frame), m_style(style) {
    setClipsToBounds(true);
    setBackgroundColor(style == SK_TABLE_GROUPED ? SKColor::groupTableBackground() : SKColor::white());
}

// Asks the source and delegate for each section and row and stacks them downwards. A grouped
// section with no title and two rows of 44 has its header at 0, rows at 10 and 54, and ends at 98
// + 10 = 108. Without a source the content is empty.
void SKTableView::measure() {
    m_rows.clear();
    m_headers.clear();
    auto source = m_source.lock();
    auto delegate = m_delegate.lock();
    double y = 0;
    if (!source) {
        m_contentHeight = 0;
        return;
    }
    const int sections = std::max(0, source->numberOfSections(*this));
    for (int s = 0; s < sections; ++s) {
        const std::string title = source->titleForHeader(*this, s);
        const double headerHeight = m_style == SK_TABLE_GROUPED ? (title.empty() ? 10 : 36) : (title.empty() ? 0 : 22);
        if (headerHeight > 0) m_headers.push_back({y, headerHeight, title});
        y += headerHeight;
        const int rows = std::max(0, source->numberOfRows(*this, s));
        for (int r = 0; r < rows; ++r) {
            double h = delegate ? delegate->heightForRow(*this, {s, r}) : 44;
            // Written as !(h > 0) so that NaN is caught along with zero and negative heights.
            if (!(h > 0) || std::isinf(h)) h = 44;  // a bad height must not hide the rest
            m_rows.push_back({{s, r}, y, h});
            y += h;
        }
        if (m_style == SK_TABLE_GROUPED) y += 10;
    }
    m_contentHeight = y;
}

void SKTableView::reloadData() {
    // All cells go to the pool before measuring: their paths belong to the old data, and the rows
    // in view must be asked for again.
    for (auto& [path, cell] : m_visible) {
        cell->removeFromSuperview();
        cell->setSelected(false);
        m_reuse.emplace(cell->reuseIdentifier(), cell);
    }
    m_visible.clear();
    measure();
    // A selection survives a reload by its path, not its content, and is dropped only when that
    // path no longer exists.
    if (m_hasSelection && std::none_of(m_rows.begin(), m_rows.end(), [this](const Row& r) { return r.path == m_selected; }))
        m_hasSelection = false;
    // Brings the old offset into the range of the new content height. It lays out only if the
    // offset changes, so the call below is still needed when it does not.
    setContentOffset(m_offset);
    layoutCells();
    setNeedsDisplay();
}

std::shared_ptr<SKTableViewCell> SKTableView::dequeueReusableCell(const std::string& identifier) {
    auto it = m_reuse.find(identifier);
    if (it == m_reuse.end()) return nullptr;
    // The pointer is copied out before the erase, which destroys the pool's own. From here the
    // cell belongs to the caller.
    std::shared_ptr<SKTableViewCell> cell = it->second;
    m_reuse.erase(it);
    return cell;
}

SKTableViewCell* SKTableView::cellForRowAtIndexPath(SKIndexPath path) const {
    auto it = m_visible.find(path);
    return it == m_visible.end() ? nullptr : it->second.get();
}

// In content coordinates, so scrolling does not change it. An unknown path gives an empty
// rectangle, which layoutCells treats as out of view.
SKRect SKTableView::rectForRow(SKIndexPath path) const {
    for (const Row& r : m_rows)
        if (r.path == path) return {inset(), r.y, frame().width - 2 * inset(), r.height};
    return {};
}

// Makes the cells match the rows between top and bottom. Recycling comes first, so that a data
// source can dequeue, for the rows coming in, the cells that have just gone out.
void SKTableView::layoutCells() {
    auto source = m_source.lock();
    const double top = m_offset, bottom = m_offset + frame().height;
    // Cells gone out of view wait for reuse.
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        const SKRect r = rectForRow(it->first);
        if (r.height <= 0 || r.maxY() <= top || r.y >= bottom) {
            it->second->removeFromSuperview();
            it->second->setSelected(false);
            m_reuse.emplace(it->second->reuseIdentifier(), it->second);
            it = m_visible.erase(it);
        } else {
            ++it;
        }
    }
    if (!source) return;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const Row& row = m_rows[i];
        // Touching an edge does not count as in view: at offset 44 a row from 0 to 44 gets no
        // cell.
        if (row.y + row.height <= top || row.y >= bottom) continue;
        std::shared_ptr<SKTableViewCell> cell;
        auto found = m_visible.find(row.path);
        if (found != m_visible.end()) {
            cell = found->second;
        } else {
            cell = source->cellForRow(*this, row.path);
            // A row without a cell stays blank and is asked for again at the next layout.
            if (!cell) continue;
            m_visible[row.path] = cell;
            addSubview(cell);
        }
        cell->setFrame({inset(), row.y, frame().width - 2 * inset(), row.height});
        cell->layoutIfNeeded();
        // The rows lie in section order, so a neighbour from another section, or no neighbour,
        // marks the end of a group.
        const bool first = i == 0 || m_rows[i - 1].path.section != row.path.section;
        const bool last = i + 1 == m_rows.size() || m_rows[i + 1].path.section != row.path.section;
        cell->setGroupedPosition(first, last, m_style == SK_TABLE_GROUPED);
        // Set on each pass because a pooled cell comes back unselected and may now stand for the
        // selected row.
        cell->setSelected(m_hasSelection && m_selected == row.path);
    }
}

void SKTableView::setContentOffset(double y) {
    // Content of 500 in a frame of 400 can scroll by 100; content shorter than the frame stays at
    // 0.
    const double most = std::max(0.0, m_contentHeight - frame().height);
    // NaN is replaced first because clamp would let it through: its comparisons with the limits
    // are false.
    y = std::clamp(std::isnan(y) ? 0.0 : y, 0.0, most);
    if (y == m_offset) return;
    m_offset = y;
    layoutCells();
    setNeedsDisplay();
}

bool SKTableView::indexPathForPoint(SKPoint p, SKIndexPath& path) const {
    // The point is relative to the view, so the offset is added to compare it with the measured
    // rows.
    const double y = p.y + m_offset;
    for (const Row& r : m_rows)
        if (y >= r.y && y < r.y + r.height && p.x >= inset() && p.x < frame().width - inset()) {
            path = r.path;
            return true;
        }
    return false;
}

// Moves the single selection without telling the delegate. A row out of view has no cell to mark;
// layoutCells highlights it when it scrolls in.
void SKTableView::selectRow(SKIndexPath path) {
    if (m_hasSelection)
        if (SKTableViewCell* old = cellForRowAtIndexPath(m_selected)) old->setSelected(false);
    m_hasSelection = true;
    m_selected = path;
    if (SKTableViewCell* cell = cellForRowAtIndexPath(path)) cell->setSelected(true);
}

void SKTableView::deselectRow(SKIndexPath path, bool) {
    if (!m_hasSelection || !(m_selected == path)) return;
    m_hasSelection = false;
    if (SKTableViewCell* cell = cellForRowAtIndexPath(path)) cell->setSelected(false);
}

std::string SKTableView::dumpState() const {
    char text[96];
    std::snprintf(text, sizeof text, "rows=%zu offset=%.0f", m_rows.size(), m_offset);
    std::string s = text;
    if (m_hasSelection) s += " selected=" + std::to_string(m_selected.section) + "," + std::to_string(m_selected.row);
    return s;
}

bool SKTableView::touchBegan(SKPoint p) {
    m_pressAt = p;
    // The offset at the press is kept so that each move is computed from the start of the touch
    // and not added to the previous one.
    m_pressOffset = m_offset;
    m_dragging = false;
    m_pressing = true;
    return true;
}

void SKTableView::touchMoved(SKPoint p) {
    if (!m_pressing) return;
    if (!m_dragging && std::fabs(p.y - m_pressAt.y) > kDragSlop) m_dragging = true;
    // Content follows the finger: a press at y 100 with offset 50, moved to 80, gives 50 + 20 =
    // 70. Once dragging, the slop no longer applies, even if the finger returns to its start.
    if (m_dragging) setContentOffset(m_pressOffset - (p.y - m_pressAt.y));
}

void SKTableView::touchEnded(SKPoint p, bool inside) {
    // Read before the flags are cleared on the next line. A touch that became a drag is never a
    // tap, wherever it ends.
    const bool tap = m_pressing && !m_dragging && inside;
    m_pressing = m_dragging = false;
    SKIndexPath path;
    if (!tap || !indexPathForPoint(p, path)) return;
    selectRow(path);
    // The delegate may remove and release this table while it handles the tap; keep holds it until
    // the call returns.
    std::shared_ptr<SKView> keep = shared_from_this();
    if (auto delegate = m_delegate.lock()) delegate->didSelectRow(*this, path);
}

void SKTableView::touchCancelled() { m_pressing = m_dragging = false; }

bool SKTableView::wheel(double, double dy) {
    const double before = m_offset;
    // Wheel up (positive) shows what is above.
    setContentOffset(m_offset - dy * kWheelStep);
    // Also true at the top or bottom of content taller than the frame, where the offset did not
    // move.
    return m_offset != before || m_contentHeight > frame().height;
}

void SKTableView::drawContent(SKCanvas& canvas) {
    SKText::Style style;
    style.font = SKFont::boldSystem(m_style == SK_TABLE_GROUPED ? 17 : 15);
    style.lineBreak = SK_LINE_BREAK_TAIL_TRUNCATION;
    for (const Header& h : m_headers) {
        // Headers are drawn by the table itself and not by subviews, so the offset has to be
        // subtracted here.
        const double y = h.y - m_offset;
        if (y + h.height < 0 || y > frame().height || h.title.empty()) continue;
        if (m_style == SK_TABLE_PLAIN) canvas.fillRect({0, y, frame().width, h.height}, SKColor::rgb(160, 170, 182));
        canvas.drawText(h.title, {inset() + 10, y, frame().width - 2 * inset() - 20, h.height}, style,
                        m_style == SK_TABLE_GROUPED ? SKColor::rgb(76, 86, 108) : SKColor::white());
    }
}

} // namespace GEngine
