#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/shellkit/SKView.h"

namespace GEngine {

class SKTableView;
class SKTableViewCell;

struct SKIndexPath {
    int section = 0;
    int row = 0;
    bool operator==(const SKIndexPath& o) const { return section == o.section && row == o.row; }
    bool operator<(const SKIndexPath& o) const { return section != o.section ? section < o.section : row < o.row; }
};

// What a table shows; asked again on reloadData.
class SKTableViewDataSource {
public:
    virtual ~SKTableViewDataSource() = default;
    virtual int numberOfSections(SKTableView&) { return 1; }
    virtual int numberOfRows(SKTableView& table, int section) = 0;
    virtual std::shared_ptr<SKTableViewCell> cellForRow(SKTableView& table, SKIndexPath path) = 0;
    virtual std::string titleForHeader(SKTableView&, int /*section*/) { return std::string(); }
};

// How a table's rows are sized and what a tap on one does.
class SKTableViewDelegate {
public:
    virtual ~SKTableViewDelegate() = default;
    virtual double heightForRow(SKTableView&, SKIndexPath) { return 44; }
    virtual void didSelectRow(SKTableView&, SKIndexPath) {}
};

enum e_SKTableStyle {
    SK_TABLE_PLAIN = 0,
    SK_TABLE_GROUPED = 1,
};

// A scrolling list of rows in sections, plain or grouped. Only the rows in view
// have cells; cells scrolled out wait for reuse by their identifier. The wheel
// and a drag scroll it; a tap selects a row and tells the delegate. Neither the
// data source nor the delegate is held.
class SKTableView : public SKView {
public:
    SKTableView(const SKRect& frame, e_SKTableStyle style);

    void setDataSource(std::weak_ptr<SKTableViewDataSource> source) { m_source = std::move(source); }
    void setDelegate(std::weak_ptr<SKTableViewDelegate> delegate) { m_delegate = std::move(delegate); }
    e_SKTableStyle style() const { return m_style; }

    void reloadData();
    // A cell waiting for reuse with that identifier, or null.
    std::shared_ptr<SKTableViewCell> dequeueReusableCell(const std::string& identifier);
    // The cell of a row in view, or null.
    SKTableViewCell* cellForRowAtIndexPath(SKIndexPath path) const;
    SKRect rectForRow(SKIndexPath path) const;

    void selectRow(SKIndexPath path);
    void deselectRow(SKIndexPath path, bool animated);
    bool hasSelection() const { return m_hasSelection; }
    SKIndexPath indexPathForSelectedRow() const { return m_selected; }

    SKPoint contentOffset() const override { return {0, m_offset}; }
    void setContentOffset(double y);
    double contentHeight() const { return m_contentHeight; }
    // The row at a point of the view (not the content), false when none.
    bool indexPathForPoint(SKPoint p, SKIndexPath& path) const;

    const char* className() const override { return "SKTableView"; }
    std::string dumpState() const override;
    bool touchBegan(SKPoint p) override;
    void touchMoved(SKPoint p) override;
    void touchEnded(SKPoint p, bool inside) override;
    void touchCancelled() override;
    bool wheel(double dx, double dy) override;

protected:
    void drawContent(SKCanvas& canvas) override;
    void layoutSubviews() override { layoutCells(); }

private:
    struct Row {
        SKIndexPath path;
        double y, height;
    };
    struct Header {
        double y, height;
        std::string title;
    };
    void measure();
    void layoutCells();
    double inset() const { return m_style == SK_TABLE_GROUPED ? 10 : 0; }

    e_SKTableStyle m_style;
    std::weak_ptr<SKTableViewDataSource> m_source;
    std::weak_ptr<SKTableViewDelegate> m_delegate;
    std::vector<Row> m_rows;
    std::vector<Header> m_headers;
    std::map<SKIndexPath, std::shared_ptr<SKTableViewCell>> m_visible;
    std::multimap<std::string, std::shared_ptr<SKTableViewCell>> m_reuse;
    double m_contentHeight = 0;
    double m_offset = 0;
    bool m_hasSelection = false;
    SKIndexPath m_selected;
    // The touch: where it began, whether it became a drag.
    SKPoint m_pressAt;
    double m_pressOffset = 0;
    bool m_dragging = false;
    bool m_pressing = false;
};

} // namespace GEngine
