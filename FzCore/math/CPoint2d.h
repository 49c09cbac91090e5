/*
 * Holds an x and y pair with exact comparison and componentwise sum and difference; both operators
 * return new points and leave their operands alone.
 */
#pragma once

namespace GEngine {

// A 2D point.
template <class T> class CPoint2d {
public:
    CPoint2d() : x(0), y(0) {}
    CPoint2d(T nx, T ny) : x(nx), y(ny) {}

    bool operator==(const CPoint2d& o) const { return x == o.x && y == o.y; }
    bool operator!=(const CPoint2d& o) const { return !(*this == o); }
    CPoint2d operator+(const CPoint2d& o) const { return CPoint2d(x + o.x, y + o.y); }
    CPoint2d operator-(const CPoint2d& o) const { return CPoint2d(x - o.x, y - o.y); }
    // Overwrites both coordinates and returns this point for chaining.
    CPoint2d& set(T nx, T ny) { x = nx; y = ny; return *this; }

    T x;
    T y;
};

typedef CPoint2d<int> CPoint2di;
typedef CPoint2d<float> CPoint2df;

} // namespace GEngine
