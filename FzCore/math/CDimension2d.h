/*
 * Holds a width and height pair, with exact comparison and a set() that returns the object for
 * chaining.
 */
#pragma once

namespace GEngine {

// A 2D size.
template <class T> class CDimension2d {
public:
    CDimension2d() : width(0), height(0) {}
    CDimension2d(T w, T h) : width(w), height(h) {}

    bool operator==(const CDimension2d& o) const { return width == o.width && height == o.height; }
    bool operator!=(const CDimension2d& o) const { return !(*this == o); }
    CDimension2d& set(T w, T h) { width = w; height = h; return *this; }
    // Computed in T, so the product of a CDimension2di must fit an int.
    T getArea() const { return width * height; }

    T width;
    T height;
};

typedef CDimension2d<float> CDimension2df;
typedef CDimension2d<int> CDimension2di;

} // namespace GEngine
