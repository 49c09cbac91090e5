#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace GEngine {

// An OpenGL ES 1.1 context without a window: an EGL display on Mesa's surfaceless
// platform, an ES 1 context made current with no surface, and an OES framebuffer
// (RGBA8 colour, 16-bit depth) that everything draws into. The thread that makes it
// becomes the GL thread.
class HeadlessGlContext {
public:
    static constexpr int kDefaultWidth = 480;
    static constexpr int kDefaultHeight = 320;

    explicit HeadlessGlContext(int width = kDefaultWidth, int height = kDefaultHeight);
    ~HeadlessGlContext();
    HeadlessGlContext(const HeadlessGlContext&) = delete;
    HeadlessGlContext& operator=(const HeadlessGlContext&) = delete;

    // False when any step failed; error() says which.
    bool ok() const { return m_ok; }
    const std::string& error() const { return m_error; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Makes the context current on the calling thread and binds its framebuffer
    // (the calling thread becomes the GL thread).
    bool makeCurrent();
    // Lets go of the context on the calling thread.
    void releaseCurrent();

    // The whole framebuffer as RGBA bytes, rows bottom-up (row 0 is the lowest row,
    // the UI's own origin). Waits for drawing to finish.
    std::vector<uint8_t> readPixels() const;
    // One pixel (x from the left, y from the bottom); false outside the framebuffer.
    bool readPixel(int x, int y, uint8_t rgba[4]) const;
    // Writes the framebuffer as an RGBA PNG (top row first, as viewers expect).
    bool writePng(const std::string& path) const;

    // Writes bottom-up RGBA rows as a PNG, flipping them to top-down.
    static bool writeRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& bottomUp);

private:
    bool fail(const std::string& what);

    bool m_ok = false;
    std::string m_error;
    int m_width;
    int m_height;
    void* m_display = nullptr; // EGLDisplay
    void* m_context = nullptr; // EGLContext
    unsigned m_framebuffer = 0;
    unsigned m_colorBuffer = 0;
    unsigned m_depthBuffer = 0;
};

} // namespace GEngine
