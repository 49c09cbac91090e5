#pragma once
#include <string>
#include <vector>

#include "FzClient/commctrl/CMaskView.h"
#include "FzClient/commctrl/ListFrame.h"
#include "FzClient/commctrl/TableFrame.h"
#include "FzCore/ui/CStatic.h"

namespace tillora::test {

// View id of the label a test cell shows its item in.
constexpr int kItemLabelId = 901;

inline std::string joinLog(const std::vector<std::string>& log) {
    std::string s;
    for (const std::string& e : log)
        s += (s.empty() ? "" : " ") + e;
    return s;
}

// Writes the item (or hides the cell past the data) into a cell's label.
inline void fillCell(GEngine::CView* cell, const std::vector<std::string>& items, long index, int textureId) {
    auto* label = dynamic_cast<GEngine::CStatic*>(cell->getChildViewById(kItemLabelId));
    if (!label) {
        label = new GEngine::CStatic(false);
        label->setId(kItemLabelId);
        cell->addStaticChild(label);
    }
    if (index < 0 || index >= static_cast<long>(items.size())) {
        cell->setVisible(false);
        return;
    }
    label->setCaption(items[static_cast<size_t>(index)]);
    if (textureId != -1) {
        cell->setTextureId(textureId, std::string());
        cell->setAlpha(1.0f);
    }
}

// The text a test cell shows, "" when it is hidden or absent.
inline std::string shownText(GEngine::CView* cell) {
    if (!cell || !cell->isVisible())
        return std::string();
    auto* label = dynamic_cast<GEngine::CStatic*>(cell->getChildViewById(kItemLabelId));
    return label ? label->getCaption() : std::string();
}

// The texts the first count cells of the current page show, as "a,b,c".
inline std::string shownPage(const GEngine::PagedFrame& frame, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        const std::string t = shownText(frame.getCell(i));
        if (!t.empty())
            s += (s.empty() ? "" : ",") + t;
    }
    return s;
}

// The hook calls a test control heard, as "name(a,b)" or "name(a,b,user|build)".
struct HookLog {
    void heard(const std::string& name, int a, int b) {
        log.push_back(name + "(" + std::to_string(a) + "," + std::to_string(b) + ")");
    }
    void heard(const std::string& name, int a, int b, bool byUser) {
        log.push_back(name + "(" + std::to_string(a) + "," + std::to_string(b) + "," + (byUser ? "user" : "build") +
                      ")");
    }
    std::string takeLog() {
        std::string s = joinLog(log);
        log.clear();
        return s;
    }

    std::vector<std::string> log;
};

// A paged list over a vector of texts, rowsPerPage to a page. With fixedRows every
// page has rowsPerPage rows and the rows past the data are hidden (as the game's
// lists do); without, the last page has only the rows it needs.
class VectorList : public GEngine::ListFrame, public HookLog {
public:
    VectorList(GEngine::e_list_page_type type, std::vector<std::string> data, int perPage, bool fixed = false)
        : ListFrame(type), items(std::move(data)), rowsPerPage(perPage), fixedRows(fixed) {}

    int numberOfRowsInList() override {
        if (fixedRows)
            return rowsPerPage;
        const long first = static_cast<long>(getCurPage() - 1) * rowsPerPage;
        const long left = static_cast<long>(items.size()) - first;
        return left <= 0 ? 0 : (left < rowsPerPage ? static_cast<int>(left) : rowsPerPage);
    }
    int numberOfPage() override {
        return static_cast<int>((items.size() + static_cast<size_t>(rowsPerPage) - 1) / static_cast<size_t>(rowsPerPage));
    }
    void didSelectRowAt(int page, int position, bool byUser) override {
        heard("select", page, position, byUser);
        // What a screen does with it: read the item.
        const long index = static_cast<long>(page - 1) * rowsPerPage + position;
        ASSERT_GE(index, 0);
        ASSERT_LT(index, static_cast<long>(items.size())) << "selection past the data";
        selected = items[static_cast<size_t>(index)];
    }
    void getCellView(int position, int page, GEngine::CView* cell) override {
        ++fills;
        fillCell(cell, items, static_cast<long>(page - 1) * rowsPerPage + position, cellTexture);
    }
    int getRowHeight(int listHeight, int) override {
        heightsAsked = listHeight;
        return listHeight / rowsPerPage;
    }
    GEngine::CMaskView* getMaskView(GEngine::CMaskView* proposed) override {
        if (maskTexture != -1)
            proposed->setTextureId(maskTexture, std::string());
        return proposed;
    }
    bool pageWillChange(GEngine::e_list_page_act act, int page) override {
        heard("will", act, page);
        return !veto;
    }
    void pageHasChange(GEngine::e_list_page_act act, int page) override {
        heard("has", act, page);
    }
    GEngine::CView* getListHeader() override { return header; }

    // The text shown by row position of the current page, "" when hidden or absent.
    std::string rowText(int position) const { return shownText(getCell(position)); }
    // The rows of the current page that are shown, as "a,b,c".
    std::string page() const { return shownPage(*this, getRowCount()); }

    std::vector<std::string> items;
    int rowsPerPage;
    bool fixedRows;
    bool veto = false;
    int fills = 0;
    int heightsAsked = -1;
    int cellTexture = -1;
    int maskTexture = -1;
    GEngine::CView* header = nullptr;
    std::string selected;
};

// A paged table over a vector of texts: rows x columns cells a page, the cells past
// the data hidden.
class VectorTable : public GEngine::TableFrame, public HookLog {
public:
    VectorTable(GEngine::e_table_page_type type, std::vector<std::string> data, int rowsPer, int cols)
        : TableFrame(type), items(std::move(data)), rows(rowsPer), columns(cols) {}

    int perPage() const { return rows * columns; }
    int numberOfRowsInTable() override { return rows; }
    int NumOfColomnsInTable() override { return columns; }
    int numberOfPage() override {
        return static_cast<int>((items.size() + static_cast<size_t>(perPage()) - 1) / static_cast<size_t>(perPage()));
    }
    void didSelectRowAt(int page, int position, bool byUser) override {
        heard("select", page, position, byUser);
    }
    void didClickedRowAt(int page, int position, bool byUser) override {
        heard("click", page, position, byUser);
    }
    GEngine::CView* getCellView(int position, int page, GEngine::CView* cell) override {
        ++fills;
        fillCell(cell, items, static_cast<long>(page - 1) * perPage() + position, cellTexture);
        return cell;
    }
    int getRowHeight(int tableHeight, int) override { return tableHeight / rows; }
    GEngine::CMaskView* getMaskView(GEngine::CMaskView* proposed, GEngine::CView*) override {
        if (maskTexture != -1)
            proposed->setTextureId(maskTexture, std::string());
        return proposed;
    }
    bool pageWillChange(GEngine::e_table_page_act act, int page) override {
        heard("will", act, page);
        return !veto;
    }
    void pageHasChange(GEngine::e_table_page_act act, int page) override {
        heard("has", act, page);
    }

    std::string cellText(int position) const { return shownText(getCell(position)); }
    std::string page() const { return shownPage(*this, perPage()); }

    std::vector<std::string> items;
    int rows;
    int columns;
    bool veto = false;
    int fills = 0;
    int cellTexture = -1;
    int maskTexture = -1;
};

// "a0".."a<n-1>"
inline std::vector<std::string> names(int n, const std::string& prefix = "a") {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i)
        v.push_back(prefix + std::to_string(i));
    return v;
}

} // namespace tillora::test
