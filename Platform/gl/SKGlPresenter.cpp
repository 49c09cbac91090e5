#include "Platform/gl/SKGlPresenter.h"

#include <GLES/gl.h>

#include <cmath>

#include "FzCore/video/CGlStateCache.h"
#include "Platform/shellkit/SKCanvas.h"

namespace GEngine {

namespace {
int powerOfTwo(int n) {
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}
}  // namespace

SKGlPresenter::~SKGlPresenter() {
    if (m_texture) {
        GLuint name = m_texture;
        glDeleteTextures(1, &name);
        CGlStateCache::current().textureDeleted(name);
    }
}

void SKGlPresenter::present(int viewportWidth, int viewportHeight) { draw(viewportWidth, viewportHeight, nullptr); }

void SKGlPresenter::presentParts(int viewportWidth, int viewportHeight, const std::vector<SKRect>& parts) {
    draw(viewportWidth, viewportHeight, &parts);
}

void SKGlPresenter::draw(int viewportWidth, int viewportHeight, const std::vector<SKRect>* parts) {
    const int w = m_canvas.pixelWidth(), h = m_canvas.pixelHeight();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    m_lastRows = 0;
    if (!m_texture) {
        GLuint name = 0;
        glGenTextures(1, &name);
        m_texture = name;
        m_texWidth = powerOfTwo(w);
        m_texHeight = powerOfTwo(h);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_texWidth, m_texHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        m_canvas.markAllDirty();
    }
    glBindTexture(GL_TEXTURE_2D, m_texture);
    int first = 0, last = 0;
    if (m_canvas.takeDirtyRows(first, last)) {
        m_canvas.rgbaRows(first, last, m_rows);
        m_lastRows = last - first + 1;
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, w, m_lastRows, GL_RGBA, GL_UNSIGNED_BYTE, m_rows.data());
    }

    glViewport(0, 0, viewportWidth, viewportHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Top-left origin, one unit a canvas pixel.
    glOrthof(0, static_cast<GLfloat>(w), static_cast<GLfloat>(h), 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    const GLfloat u = static_cast<GLfloat>(w) / m_texWidth, v = static_cast<GLfloat>(h) / m_texHeight;
    const GLfloat fw = static_cast<GLfloat>(w), fh = static_cast<GLfloat>(h);
    const GLfloat vertices[] = {0, 0, fw, 0, 0, fh, fw, fh};
    const GLfloat coords[] = {0, 0, u, 0, 0, v, u, v};
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glTexCoordPointer(2, GL_FLOAT, 0, coords);
    if (!parts) {
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    } else {
        // Points to viewport pixels; the scissor counts rows from the bottom.
        const double sx = static_cast<double>(viewportWidth) / m_canvas.widthPoints();
        const double sy = static_cast<double>(viewportHeight) / m_canvas.heightPoints();
        glEnable(GL_SCISSOR_TEST);
        // A canvas with clear pixels lets the picture below show through them.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        for (const SKRect& r : *parts) {
            const int x0 = static_cast<int>(std::floor(r.x * sx)), x1 = static_cast<int>(std::ceil(r.maxX() * sx));
            const int y0 = static_cast<int>(std::floor(r.y * sy)), y1 = static_cast<int>(std::ceil(r.maxY() * sy));
            if (x1 <= x0 || y1 <= y0) continue;
            glScissor(x0, viewportHeight - y1, x1 - x0, y1 - y0);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
    }
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    CGlStateCache::current().invalidate();
}

} // namespace GEngine
