/*
 * Sets up an OpenGL ES 1 context without a window or surface and draws into a framebuffer object,
 * whose pixels can be read back or saved as a PNG. The constructor works in steps; the first that
 * fails records its reason through fail() and returns with m_ok false, and the members set so far
 * tell the destructor what to undo. The EGL display is shared across the process, so
 * liveDisplayUsers() counts its users. makeCurrent() has to come before drawing or reading when
 * another context may have been current.
 */
#include "Platform/gl/HeadlessGlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES/gl.h>
#include <GLES/glext.h>
#include <png.h>

#include <cstdio>
#include <cstring>

#include "FzCore/base/FileBytes.h"
#include "FzCore/video/CGlStateCache.h"
#include "FzCore/video/GlThread.h"

namespace GEngine {

namespace {

// Contexts that initialised the display and have not terminated it yet (made and
// destroyed on the GL thread).
int& liveDisplayUsers() {
    static int users = 0;
    return users;
}

// libGLESv1_CM does not export the OES framebuffer entry points.
struct FramebufferOES {
    PFNGLGENFRAMEBUFFERSOESPROC genFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFEROESPROC bindFramebuffer = nullptr;
    PFNGLDELETEFRAMEBUFFERSOESPROC deleteFramebuffers = nullptr;
    PFNGLGENRENDERBUFFERSOESPROC genRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFEROESPROC bindRenderbuffer = nullptr;
    PFNGLDELETERENDERBUFFERSOESPROC deleteRenderbuffers = nullptr;
    PFNGLRENDERBUFFERSTORAGEOESPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFEROESPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSOESPROC checkFramebufferStatus = nullptr;

    bool load() {
        genFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSOESPROC>(eglGetProcAddress("glGenFramebuffersOES"));
        bindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFEROESPROC>(eglGetProcAddress("glBindFramebufferOES"));
        deleteFramebuffers =
            reinterpret_cast<PFNGLDELETEFRAMEBUFFERSOESPROC>(eglGetProcAddress("glDeleteFramebuffersOES"));
        genRenderbuffers = reinterpret_cast<PFNGLGENRENDERBUFFERSOESPROC>(eglGetProcAddress("glGenRenderbuffersOES"));
        bindRenderbuffer = reinterpret_cast<PFNGLBINDRENDERBUFFEROESPROC>(eglGetProcAddress("glBindRenderbufferOES"));
        deleteRenderbuffers =
            reinterpret_cast<PFNGLDELETERENDERBUFFERSOESPROC>(eglGetProcAddress("glDeleteRenderbuffersOES"));
        renderbufferStorage =
            reinterpret_cast<PFNGLRENDERBUFFERSTORAGEOESPROC>(eglGetProcAddress("glRenderbufferStorageOES"));
        framebufferRenderbuffer =
            reinterpret_cast<PFNGLFRAMEBUFFERRENDERBUFFEROESPROC>(eglGetProcAddress("glFramebufferRenderbufferOES"));
        checkFramebufferStatus =
            reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSOESPROC>(eglGetProcAddress("glCheckFramebufferStatusOES"));
        // After a true result all nine pointers can be called without a test.
        return genFramebuffers && bindFramebuffer && deleteFramebuffers && genRenderbuffers && bindRenderbuffer &&
               deleteRenderbuffers && renderbufferStorage && framebufferRenderbuffer && checkFramebufferStatus;
    }
};

// One table serves all contexts; each constructor that reaches a current context fills it again.
FramebufferOES& oes() {
    static FramebufferOES f;
    return f;
}

} // namespace

bool HeadlessGlContext::fail(const std::string& what) {
    m_ok = false;
    char code[32];
    // eglGetError reports the thread's latest EGL call and resets the code, so fail() must run
    // before any other EGL call. For a failure outside EGL, such as a bad size, the number says
    // nothing about the cause.
    std::snprintf(code, sizeof code, " (EGL 0x%04X)", static_cast<unsigned>(eglGetError()));
    m_error = what + code;
    return false;
}

HeadlessGlContext::HeadlessGlContext(int width, int height) : m_width(width), m_height(height) {
    // Tested before any EGL call, while m_display is unset, so the destructor has nothing to undo.
    if (width <= 0 || height <= 0) {
        fail("bad framebuffer size");
        return;
    }
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        fail("no surfaceless EGL display");
        return;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        fail("eglInitialize failed");
        return;
    }
    // m_display and the count change together: from here on the destructor lowers the count, even
    // when a later step fails.
    m_display = display;
    ++liveDisplayUsers();
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        fail("eglBindAPI failed");
        return;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed with no match, so the count is tested as well as the result.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
        // Surfaceless drivers may list configs without any surface type.
        const EGLint anySurface[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES_BIT, EGL_NONE};
        if (!eglChooseConfig(display, anySurface, &config, 1, &count) || count < 1) {
            fail("no ES 1 EGL config");
            return;
        }
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        fail("eglCreateContext failed");
        return;
    }
    // Stored before the context is made current, so the destructor still destroys it if that step
    // fails.
    m_context = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        fail("eglMakeCurrent without surface failed");
        return;
    }
    if (!oes().load()) {
        fail("OES framebuffer entry points missing");
        return;
    }
    // There is no default surface to draw on, so colour and depth need storage of their own. The
    // framebuffer stays bound for the drawing that follows.
    oes().genFramebuffers(1, &m_framebuffer);
    oes().bindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
    oes().genRenderbuffers(1, &m_colorBuffer);
    oes().bindRenderbuffer(GL_RENDERBUFFER_OES, m_colorBuffer);
    oes().renderbufferStorage(GL_RENDERBUFFER_OES, GL_RGBA8_OES, width, height);
    oes().framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, m_colorBuffer);
    oes().genRenderbuffers(1, &m_depthBuffer);
    oes().bindRenderbuffer(GL_RENDERBUFFER_OES, m_depthBuffer);
    oes().renderbufferStorage(GL_RENDERBUFFER_OES, GL_DEPTH_COMPONENT16_OES, width, height);
    oes().framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, m_depthBuffer);
    const GLenum status = oes().checkFramebufferStatus(GL_FRAMEBUFFER_OES);
    if (status != GL_FRAMEBUFFER_COMPLETE_OES) {
        char text[64];
        std::snprintf(text, sizeof text, "framebuffer incomplete: 0x%04X", static_cast<unsigned>(status));
        fail(text);
        return;
    }
    // A context first made current without a surface starts with an empty viewport; without this
    // call nothing would be drawn.
    glViewport(0, 0, width, height);
    bindGlThread();
    // The cache may still describe another context's state, and would then skip calls this one
    // needs.
    CGlStateCache::current().invalidate();
    // Set last, so makeCurrent() and the read methods refuse a half-built context.
    m_ok = true;
}

HeadlessGlContext::~HeadlessGlContext() {
    if (!m_display) return;
    EGLDisplay display = static_cast<EGLDisplay>(m_display);
    // These names belong to this context and can be deleted only while it is current. If it cannot
    // be made current, they go when the context is destroyed.
    if (m_context && eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(m_context))) {
        // Still null if construction stopped before the entry points were ever loaded.
        if (oes().deleteFramebuffers) {
            if (m_framebuffer) oes().deleteFramebuffers(1, &m_framebuffer);
            if (m_colorBuffer) oes().deleteRenderbuffers(1, &m_colorBuffer);
            if (m_depthBuffer) oes().deleteRenderbuffers(1, &m_depthBuffer);
        }
    }
    // A context that is still current would only be marked for deletion, so it is unbound before
    // it is destroyed.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_context) eglDestroyContext(display, static_cast<EGLContext>(m_context));
    // Every context of the process shares the one surfaceless display: terminating
    // it would take the other contexts with it.
    if (--liveDisplayUsers() == 0) eglTerminate(display);
    eglReleaseThread();
    unbindGlThread();
}

bool HeadlessGlContext::makeCurrent() {
    if (!m_ok) return false;
    // Must be asked before eglMakeCurrent, after which the two would match anyway.
    const bool switching = eglGetCurrentContext() != static_cast<EGLContext>(m_context);
    if (!eglMakeCurrent(static_cast<EGLDisplay>(m_display), EGL_NO_SURFACE, EGL_NO_SURFACE,
                        static_cast<EGLContext>(m_context)))
        return false;
    // Another framebuffer may have been bound in this context since, and drawing would land there.
    oes().bindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
    bindGlThread();
    // What the engine knew of the GL state was another context's.
    if (switching) CGlStateCache::current().invalidate();
    return true;
}

// EGL lets a context be current on one thread at a time, so this thread must let go before another
// can take it.
void HeadlessGlContext::releaseCurrent() {
    if (!m_display) return;
    eglMakeCurrent(static_cast<EGLDisplay>(m_display), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    unbindGlThread();
}

// Reads whatever framebuffer is current, so this context must be current with its own one bound.
// Rows come bottom first, four bytes a pixel: 480 by 320 gives 614400 bytes. A context that failed
// to build gives an empty vector.
std::vector<uint8_t> HeadlessGlContext::readPixels() const {
    std::vector<uint8_t> pixels;
    if (!m_ok) return pixels;
    pixels.resize(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4);
    glFinish();
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    // With an alignment of 8, a row 3 pixels wide would be padded from 12 bytes to 16 and overrun
    // the buffer. The old value is put back afterwards for other readers.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    return pixels;
}

// y counts from the bottom row, as GL does. On false, rgba is left untouched.
bool HeadlessGlContext::readPixel(int x, int y, uint8_t rgba[4]) const {
    if (!m_ok || x < 0 || y < 0 || x >= m_width || y >= m_height) return false;
    glFinish();
    uint8_t px[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    std::memcpy(rgba, px, 4);
    return true;
}

bool HeadlessGlContext::writePng(const std::string& path) const {
    if (!m_ok) return false;
    // Needs the context current, as readPixels() does; the bottom-up rows go on unflipped.
    return writeRgbaPng(path, m_width, m_height, readPixels());
}

bool HeadlessGlContext::writeRgbaPng(const std::string& path, int width, int height,
                                     const std::vector<uint8_t>& bottomUp) {
    // A larger buffer passes and its surplus is ignored; a short one is refused before libpng
    // could read past its end.
    if (width <= 0 || height <= 0 ||
        bottomUp.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // A negative row stride tells libpng the rows are stored bottom-up.
    const png_int_32 stride = -static_cast<png_int_32>(width) * 4;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only works out the size needed; the second call encodes into a
    // buffer of that size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, bottomUp.data(), stride, nullptr)) {
        png_image_free(&image);
        return false;
    }
    std::vector<uint8_t> encoded(size);
    const int done = png_image_write_to_memory(&image, encoded.data(), &size, 0, bottomUp.data(), stride, nullptr);
    png_image_free(&image);
    // The encoding is tested first, so a failed one never reaches the file. size now holds the
    // bytes actually written, which may be fewer than encoded has room for.
    return done != 0 && writeFileAtomic(path, encoded.data(), size);
}

} // namespace GEngine
