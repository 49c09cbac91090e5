#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/shellkit/SKGeometry.h"
#include "Platform/shellkit/SKText.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace GEngine {

class SKImage;

// The shell's picture: RGBA, 480 x 320 points at one or two pixels a point, drawn
// with cairo (anti-aliased shapes, images, a clip stack) and pango (text). The
// rows drawn since the last take are kept as one dirty band for the presenter.
class SKCanvas {
public:
    static constexpr int kWidthPoints = 480;
    static constexpr int kHeightPoints = 320;

    explicit SKCanvas(int scale = 1, int widthPoints = kWidthPoints, int heightPoints = kHeightPoints);
    ~SKCanvas();
    SKCanvas(const SKCanvas&) = delete;
    SKCanvas& operator=(const SKCanvas&) = delete;

    int scale() const { return m_scale; }
    int widthPoints() const { return m_widthPoints; }
    int heightPoints() const { return m_heightPoints; }
    int pixelWidth() const { return m_widthPoints * m_scale; }
    int pixelHeight() const { return m_heightPoints * m_scale; }

    // Drawing, in points of the current origin.
    void clear(const SKColor& color);
    void fillRect(const SKRect& rect, const SKColor& color);
    void fillRoundedRect(const SKRect& rect, double radius, const SKColor& color);
    void strokeRoundedRect(const SKRect& rect, double radius, const SKColor& color, double lineWidth);
    void fillCircle(SKPoint centre, double radius, const SKColor& color);
    void drawLine(SKPoint from, SKPoint to, const SKColor& color, double lineWidth);
    void drawImage(const SKImage& image, const SKRect& dest, double alpha = 1);
    void drawText(const std::string& utf8, const SKRect& box, const SKText::Style& style, const SKColor& color);

    // Origin, clip and group alpha, undone in reverse order by restore().
    void save();
    void restore();
    void translate(double dx, double dy);
    // Clips to the rect (rounded when radius > 0).
    void clipTo(const SKRect& rect, double radius = 0);
    // Everything until the matching endGroup is drawn with that alpha over what is below.
    void beginGroup();
    void endGroup(double alpha);

    // The band of rows drawn since the last call, in pixels; false when none was.
    bool takeDirtyRows(int& first, int& last);
    void markAllDirty();
    // Marks the rows under a rect of window points (clipped to the canvas).
    void markDirty(const SKRect& windowRect);

    // Straight RGBA pixels, rows top first.
    std::vector<uint8_t> rgba() const;
    // Rows [first, last] of the picture as straight RGBA, for an upload.
    void rgbaRows(int first, int last, std::vector<uint8_t>& out) const;
    bool writePng(const std::string& path) const;
    // The pixels of a window rect as an image (for transitions' snapshots).
    cairo_surface_t* copyRegion(const SKRect& windowRect) const;
    cairo_t* context() const { return m_cr; }

private:
    void roundedPath(const SKRect& rect, double radius);

    int m_scale;
    int m_widthPoints;
    int m_heightPoints;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
    int m_dirtyFirst = -1;
    int m_dirtyLast = -1;
};

} // namespace GEngine
