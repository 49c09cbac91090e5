#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace GEngine {

// A picture for image views and buttons: a cairo image surface, shared between
// the views that show it. Size in pixels (drawn at one pixel a point unless the
// view scales it).
class SKImage {
public:
    // Null (with the reason) when the file cannot be read as PNG.
    static std::shared_ptr<SKImage> fromPng(const std::string& path, std::string* error = nullptr);
    // A picture a screen ships with: as fromPng, and a file that cannot be read
    // is logged once a path ("shell: no picture PATH: why"), as the game logs its
    // missing pictures, since a view without it draws nothing in its place.
    static std::shared_ptr<SKImage> shipped(const std::string& path);
    // Straight RGBA rows, top first; null when the sizes do not match the bytes.
    static std::shared_ptr<SKImage> fromRgba(int width, int height, const std::vector<uint8_t>& rgba);
    ~SKImage();
    SKImage(const SKImage&) = delete;
    SKImage& operator=(const SKImage&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    cairo_surface_t* surface() const { return m_surface; }

private:
    explicit SKImage(cairo_surface_t* surface);
    cairo_surface_t* m_surface;
    int m_width = 0;
    int m_height = 0;
};

} // namespace GEngine
