/*
 * Reads a window's pixels from the X server and waits until they show what a case needs. Each grab
 * opens its own display connection and converts the image to RGBA; the waits repeat grabs until a
 * check passes on a picture that has stopped moving, and keep the latest one so that a failure can
 * be written out as PNG. The looks at the end are ready-made checks for those waits, each
 * measuring how much of a fixed rectangle has a marking colour.
 */
#include "tests/support/WindowPicture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <cstdlib>
#include <thread>

#include "tests/support/TempDir.h"

namespace tillora::test {

namespace {

// The share of a mask's bits that a channel's value keeps, as 0..255.
uint8_t channel(unsigned long pixel, unsigned long mask) {
    // An empty mask has no set bit, so the search for the lowest one below would never end
    // properly.
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    // For mask 0xF800 the shift is 11 and max is 31, so a field value of 16 becomes 16 * 255 / 31
    // = 131 and 31 becomes 255.
    const unsigned long max = mask >> shift;
    return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / max);
}

// Compares red, green and blue only, and clips the area at the right and bottom edges. Pictures of
// different size never match, so a resize between two grabs counts as movement.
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
    // XGetImage on a window that is not viewable raises a BadMatch error, which Xlib's default
    // handler answers by ending the program; hence the map state is asked first.
    if (XGetWindowAttributes(display, m_window, &attributes) && attributes.map_state == IsViewable)
        image = XGetImage(display, m_window, 0, 0, static_cast<unsigned>(attributes.width),
                          static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image) {
        picture.width = image->width;
        picture.height = image->height;
        // The fill supplies the alpha of 255; the loop writes just the three colour bytes.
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
    // The image is already freed here; the pointer is only compared with null to tell whether a
    // picture was read.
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
            // Both grabs of the pair must pass the check, not just look alike. With checks going
            // pass, fail, pass, pass, the earliest success is the fourth grab. A failed grab
            // changes nothing, so the pair may lie on either side of it.
            if (passes && passed && sameIn(before, now, area)) {
                m_last = std::move(now);
                return true;
            }
            passed = passes;
            // Copied before the move below empties now. m_last is updated whether or not the check
            // passed, so after a timeout it shows what the window really displayed.
            before = now;
            m_last = std::move(now);
        }
        // A grab of a few frames later: a slide moves the area in between.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

bool WindowPicture::awaitAt(int x, int y, const std::function<bool(const Picture&)>& check, const std::string& name,
                            std::string& error) {
    // For the point (250, 106) this covers x 242 to 257 and y 100 to 111.
    if (awaitStill({x - 8, y - 6, x + 8, y + 6}, check)) return true;
    const std::string shot = artifactDir() + "/WindowPicture-" + name + ".png";
    error = "the window did not show " + name + " standing still at " + std::to_string(x) + "," + std::to_string(y) +
            " (" + (writeLast(shot) ? shot : "no picture") + ")";
    return false;
}

bool WindowPicture::writeLast(const std::string& path) const {
    // Empty as long as no grab has succeeded, in which case there is nothing to write.
    if (m_last.rgba.empty()) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_last.width);
    image.height = static_cast<png_uint_32>(m_last.height);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 lets libpng work it out from the width, which fits the tightly packed
    // rows.
    return png_image_write_to_file(&image, path.c_str(), 0, m_last.rgba.data(), 0, nullptr) != 0;
}

namespace DemoLooks {
namespace {

template <class Pred>
Look share(int x0, int y0, int x1, int y1, double least, Pred pred) {
    // The size test comes first, so a window too small to hold the rectangle fails the look.
    // Everything is captured by value because the returned function outlives this call.
    return [=](const Picture& p) { return p.width >= x1 && p.height >= y1 && p.share(x0, y0, x1, y1, pred) >= least; };
}

bool near(int r, int g, int b, int R, int G, int B, int by) {
    return std::abs(r - R) <= by && std::abs(g - G) <= by && std::abs(b - B) <= by;
}

} // namespace

const Look kLoginScreen = share(0, 0, 480, 40, 0.8, [](int r, int g, int b) { return near(r, g, b, 156, 221, 145, 10); });
const Look kUpdateOffer =
    share(110, 100, 370, 215, 0.4, [](int r, int g, int b) { return b > r + 40 && b > g + 30 && r < 60; });
// The rectangle is 24 x 20, or 480 pixels, so at least 144 of them must be this green.
const Look kOwnBar = share(232, 8, 256, 28, 0.3, [](int r, int g, int b) { return g > r + 60 && g > b + 80; });
const Look kFriendGrid = share(288, 94, 304, 110, 0.15, [](int r, int g, int b) { return r > 180 && g < 90 && b < 90; });
const Look kVisitedBar = share(5, 285, 40, 310, 0.3, [](int r, int, int b) { return b > r + 60 && b > 150; });
const Look kNativeFrame =
    share(0, 130, 480, 320, 0.8, [](int r, int g, int b) { return near(r, g, b, 197, 204, 212, 10); });
// Looks at the same rectangle as kOwnHome, yet no pixel can count for both: here red is above 200
// and green below 190, there green exceeds red by more than 50.
const Look kVisitedHome =
    share(440, 280, 472, 312, 0.12, [](int r, int g, int b) { return r > 200 && g > 100 && g < 190 && b < 90; });
const Look kOwnHome = share(440, 280, 472, 312, 0.2, [](int r, int g, int b) { return g > r + 50 && g > b + 50; });
const Look kExitBox = share(150, 200, 210, 225, 0.4, [](int r, int g, int b) { return g > r + 50 && g > b + 60; });

} // namespace DemoLooks

} // namespace tillora::test
