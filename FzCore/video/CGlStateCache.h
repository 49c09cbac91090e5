#pragma once
#include <GLES/gl.h>

#include <cstdint>

namespace GEngine {

// What the engine last set of the GL state it changes while drawing, so that a call
// asking for what is already set is not made. There is one per process, for the
// context of the GL thread: the driver, the textures, the scene manager, the nodes
// and the UI's drawing all set that state through it, so it never goes stale behind
// their backs. Code that changes this state with plain GL calls (a new context,
// tests that reset GL) calls invalidate() afterwards.
//
// Covered: the caps GL_TEXTURE_2D, GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE,
// GL_LIGHTING and GL_NORMALIZE; the vertex, texture-coordinate, normal and colour
// client arrays and their pointers; the texture bound to GL_TEXTURE_2D; blend
// function, cull face, depth function, matrix mode and current colour. Everything
// starts unknown, so the first request of each always reaches GL.
class CGlStateCache {
public:
    // The cache of the GL thread's context.
    static CGlStateCache& current();

    CGlStateCache() { invalidate(); }

    // Forgets everything: the next request of each state reaches GL.
    void invalidate();

    // Caps not covered are passed to GL every time.
    void enable(GLenum cap, bool on);
    void clientState(GLenum array, bool on);
    void bindTexture(GLuint name);
    // GL binds texture 0 when the bound texture is deleted: tell the cache so it
    // does not think the old name is still bound (a new texture may get it).
    void textureDeleted(GLuint name);
    void blendFunc(GLenum source, GLenum destination);
    void cullFace(GLenum mode);
    void depthFunc(GLenum func);
    void matrixMode(GLenum mode);
    void color(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
    // As GL converts them: each channel / 255.
    void color(GLubyte r, GLubyte g, GLubyte b, GLubyte a);
    void vertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
    void texCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
    void normalPointer(GLenum type, GLsizei stride, const void* pointer);

    // The texture the cache knows to be bound; 0 also while it does not know.
    GLuint boundTexture() const { return m_textureKnown ? m_texture : 0; }

private:
    enum Cap { CAP_TEXTURE_2D, CAP_BLEND, CAP_DEPTH_TEST, CAP_CULL_FACE, CAP_LIGHTING, CAP_NORMALIZE, CAP_COUNT };
    enum Array { ARRAY_VERTEX, ARRAY_TEXCOORD, ARRAY_NORMAL, ARRAY_COLOR, ARRAY_COUNT };
    struct Pointer {
        bool known = false;
        GLint size = 0;
        GLenum type = 0;
        GLsizei stride = 0;
        const void* pointer = nullptr;
        // True (and remembers it) when the pointer differs from the one set.
        bool change(GLint s, GLenum t, GLsizei st, const void* p);
    };
    // -1 unknown, 0 off, 1 on.
    static bool change(int8_t& state, bool on);
    static int capSlot(GLenum cap);
    static int arraySlot(GLenum array);

    int8_t m_caps[CAP_COUNT];
    int8_t m_arrays[ARRAY_COUNT];
    bool m_textureKnown = false;
    GLuint m_texture = 0;
    bool m_blendKnown = false;
    GLenum m_blendSource = 0, m_blendDestination = 0;
    bool m_cullKnown = false;
    GLenum m_cull = 0;
    bool m_depthKnown = false;
    GLenum m_depth = 0;
    bool m_matrixKnown = false;
    GLenum m_matrixMode = 0;
    bool m_colorKnown = false;
    GLfloat m_color[4] = {0, 0, 0, 0};
    Pointer m_vertexPointer, m_texCoordPointer, m_normalPointer;
};

} // namespace GEngine
