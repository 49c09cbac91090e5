#include "tests/support/WindowPicture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <thread>

namespace tillora::test {

namespace {

// The share of a mask's bits that a channel's value keeps, as 0..255.
uint8_t channel(unsigned long pixel, unsigned long mask) {
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const unsigned long max = mask >> shift;
    return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / max);
}

bool sameIn(const Picture& a, const Picture& b, const WindowPicture::Area& area) {
    if (a.width != b.width || a.height != b.height) return false;
    for (int y = area.y0; y < area.y1 && y < a.height; ++y)
        for (int x = area.x0; x < area.x1 && x < a.width; ++x)
            for (int c = 0; c < 3; ++c)
                if (a.at(x, y)[c] != b.at(x, y)[c]) return false;
    return true;
}

} // namespace

bool WindowPicture::grab(Picture& picture) const {
    Display* display = XOpenDisplay(m_display.c_str());
    if (!display) return false;
    XWindowAttributes attributes{};
    XImage* image = nullptr;
    if (XGetWindowAttributes(display, m_window, &attributes) && attributes.map_state == IsViewable)
        image = XGetImage(display, m_window, 0, 0, static_cast<unsigned>(attributes.width),
                          static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image) {
        picture.width = image->width;
        picture.height = image->height;
        picture.rgba.assign(static_cast<size_t>(image->width) * image->height * 4, 255);
        for (int y = 0; y < image->height; ++y)
            for (int x = 0; x < image->width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                uint8_t* out = &picture.rgba[(static_cast<size_t>(y) * image->width + x) * 4];
                out[0] = channel(pixel, image->red_mask);
                out[1] = channel(pixel, image->green_mask);
                out[2] = channel(pixel, image->blue_mask);
            }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return image != nullptr;
}

bool WindowPicture::awaitStill(const Area& area, const std::function<bool(const Picture&)>& check,
                               std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    Picture before;
    bool passed = false;
    while (std::chrono::steady_clock::now() < end) {
        Picture now;
        if (grab(now)) {
            const bool passes = check(now);
            if (passes && passed && sameIn(before, now, area)) {
                m_last = std::move(now);
                return true;
            }
            passed = passes;
            before = now;
            m_last = std::move(now);
        }
        // A grab of a few frames later: a slide moves the area in between.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

bool WindowPicture::writeLast(const std::string& path) const {
    if (m_last.rgba.empty()) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_last.width);
    image.height = static_cast<png_uint_32>(m_last.height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, m_last.rgba.data(), 0, nullptr) != 0;
}

} // namespace tillora::test
