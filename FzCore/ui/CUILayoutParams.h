#pragma once

namespace GEngine {

// Size and explicit position of a view. Width and height: MATCH_PARENT, WRAP_CONTENT
// or pixels.
class CUILayoutParams {
public:
    enum { MATCH_PARENT = -1, WRAP_CONTENT = -2 };
    enum { TYPE_LAYOUT = 1, TYPE_MARGIN = 4, TYPE_RELATIVE = 16 };

    CUILayoutParams(int width, int height, int x, int y)
        : m_type(TYPE_LAYOUT), m_x(x), m_y(y), m_width(width), m_height(height) {}

    int getType() const { return m_type; }
    int m_type;
    int m_x;
    int m_y;
    int m_width;
    int m_height;
};

} // namespace GEngine
