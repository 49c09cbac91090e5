#pragma once

namespace GEngine {

// Where the shop grid stands for each of the five shop kinds (animals, skills,
// feed, tools, decorations): a page from 1 and a position 0..9 on it. A value
// that is not a kind uses the animals' place.
class ShopGridPage {
public:
    ShopGridPage() { reset(); }

    int getPage(int kind) const { return m_page[slot(kind)]; }
    int getPos(int kind) const { return m_pos[slot(kind)]; }
    void setPage(int kind, int page) { m_page[slot(kind)] = page; }
    void setPos(int kind, int pos) { m_pos[slot(kind)] = pos; }
    // Every kind back to page 1, position 0.
    void reset();

private:
    static int slot(int kind);

    int m_page[5];
    int m_pos[5];
};

} // namespace GEngine
