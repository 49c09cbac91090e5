#pragma once
#include <GLES/gl.h>

namespace tillora::test {

// Draws a quad over the whole viewport with texture coordinates 0..1 (projection
// and model-view as they are; identity gives the whole frame).
inline void drawTexturedFullScreenQuad() {
    static const GLfloat positions[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    static const GLfloat texCoords[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, positions);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

} // namespace tillora::test
