/*
 * Keeps one texture as a copy of the canvas and draws it as a single quad. Every present goes
 * through draw(), which makes the texture on first use, uploads the dirty rows, sets up the
 * fixed-function state and draws once for the whole viewport or once per scissor rectangle. The
 * rectangles come from disjointPixels, which turns parts in points into pixels that do not
 * overlap. All of it needs the GL context current, as does the destructor.
 */
#include "Platform/gl/SKGlPresenter.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cmath>

#include "FzCore/video/CGlStateCache.h"
#include "Platform/shellkit/SKCanvas.h"

namespace GEngine {

namespace {
// Gives the smallest power of two not below n: 480 becomes 512, 512 stays 512, and zero or less
// gives 1.
int powerOfTwo(int n) {
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}

// Viewport pixels, rows from the top, ends excluded.
struct PixelRect {
    int x0, y0, x1, y1;
};

// What of r lies outside cut: up to four pieces (above, below, left, right).
void subtract(const PixelRect& r, const PixelRect& cut, std::vector<PixelRect>& out) {
    // The ends are excluded, so rectangles that merely touch do not overlap and r is kept whole.
    if (cut.x1 <= r.x0 || cut.x0 >= r.x1 || cut.y1 <= r.y0 || cut.y0 >= r.y1) {
        out.push_back(r);
        return;
    }
    // The pieces above and below take the full width of r, those at the sides only the rows shared
    // with cut, so no two pieces overlap. Cutting (4,4)-(6,6) out of (0,0)-(10,10) leaves rows 0-4
    // and 6-10 at full width, then columns 0-4 and 6-10 of rows 4-6.
    if (cut.y0 > r.y0) out.push_back({r.x0, r.y0, r.x1, cut.y0});
    if (cut.y1 < r.y1) out.push_back({r.x0, cut.y1, r.x1, r.y1});
    const int y0 = std::max(r.y0, cut.y0), y1 = std::min(r.y1, cut.y1);
    if (cut.x0 > r.x0) out.push_back({r.x0, y0, cut.x0, y1});
    if (cut.x1 < r.x1) out.push_back({cut.x1, y0, r.x1, y1});
}

// The parts in viewport pixels, cut so that none overlaps another: the canvas
// is blended over the picture, and a pixel drawn twice would show its
// translucent pixels twice as strong.
std::vector<PixelRect> disjointPixels(const std::vector<SKRect>& parts, double sx, double sy) {
    std::vector<PixelRect> out, pieces, next;
    for (const SKRect& r : parts) {
        // Rounding outward keeps pixels that are only partly covered: at a scale of 1.5, a part
        // from x 1 to 3 spans 1.5 to 4.5 and takes pixels 1 up to 5.
        const PixelRect p{static_cast<int>(std::floor(r.x * sx)), static_cast<int>(std::floor(r.y * sy)),
                          static_cast<int>(std::ceil(r.maxX() * sx)), static_cast<int>(std::ceil(r.maxY() * sy))};
        if (p.x1 <= p.x0 || p.y1 <= p.y0) continue;
        pieces.assign(1, p);
        // Each rectangle already accepted is cut out of what is left of this part. The remainder
        // joins out only after the loop, as growing the vector inside it would invalidate the
        // iteration.
        for (const PixelRect& taken : out) {
            next.clear();
            for (const PixelRect& piece : pieces) subtract(piece, taken, next);
            pieces.swap(next);
        }
        out.insert(out.end(), pieces.begin(), pieces.end());
    }
    return out;
}
}  // namespace

SKGlPresenter::~SKGlPresenter() {
    if (m_texture) {
        GLuint name = m_texture;
        glDeleteTextures(1, &name);
        // GL may hand the same name out again, so the cache has to hear that this one is gone.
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
        // The texture's size is settled here once; later uploads rely on the canvas still fitting
        // in it.
        m_texWidth = powerOfTwo(w);
        m_texHeight = powerOfTwo(h);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_texWidth, m_texHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Storage made from a null pointer has undefined contents, so the first upload must cover
        // every row.
        m_canvas.markAllDirty();
    }
    glBindTexture(GL_TEXTURE_2D, m_texture);
    int first = 0, last = 0;
    if (m_canvas.takeDirtyRows(first, last)) {
        m_canvas.rgbaRows(first, last, m_rows);
        // Both row numbers are inclusive: rows 10 to 19 make 10 rows.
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
    // The quad samples only the corner of the texture that the canvas fills: 480 pixels in a 512
    // texture end at u = 0.9375.
    const GLfloat u = static_cast<GLfloat>(w) / m_texWidth, v = static_cast<GLfloat>(h) / m_texHeight;
    const GLfloat fw = static_cast<GLfloat>(w), fh = static_cast<GLfloat>(h);
    const GLfloat vertices[] = {0, 0, fw, 0, 0, fh, fw, fh};
    const GLfloat coords[] = {0, 0, u, 0, 0, v, u, v};
    // GL reads these local arrays at draw time, so the draws must happen before this function
    // returns.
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
        for (const PixelRect& r : disjointPixels(*parts, sx, sy)) {
            // The bottom edge becomes the scissor's origin: in a viewport 320 high, rows 10 to 30
            // from the top start at 290 and are 20 high.
            glScissor(r.x0, viewportHeight - r.y1, r.x1 - r.x0, r.y1 - r.y0);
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
