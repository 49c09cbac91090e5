#pragma once
#include <vector>

#include "Platform/shellkit/SKGeometry.h"

namespace GEngine {

class SKCanvas;

// Shows the shell's canvas on the GL thread: the rows drawn since the last frame
// go up as one sub-image of a texture the canvas's size (rounded up to powers of
// two), then the texture covers the viewport. The engine's GL state cache is told
// to forget what it knew afterwards, as this draws behind its back.
class SKGlPresenter {
public:
    explicit SKGlPresenter(SKCanvas& canvas) : m_canvas(canvas) {}
    // On the GL thread, with the context current.
    ~SKGlPresenter();
    SKGlPresenter(const SKGlPresenter&) = delete;
    SKGlPresenter& operator=(const SKGlPresenter&) = delete;

    void present(int viewportWidth, int viewportHeight);
    // The same, drawn only inside these window rects (points) over what the
    // viewport shows already, blended by the canvas's alpha, each pixel once
    // where parts overlap: the shell's views over the game.
    void presentParts(int viewportWidth, int viewportHeight, const std::vector<SKRect>& parts);
    // Rows uploaded by the last present (0 when nothing had changed).
    int lastUploadRows() const { return m_lastRows; }
    unsigned int texture() const { return m_texture; }

private:
    // The rows drawn since the last upload go up; then the quad is drawn, cut
    // to the parts when there are any.
    void draw(int viewportWidth, int viewportHeight, const std::vector<SKRect>* parts);

    SKCanvas& m_canvas;
    unsigned int m_texture = 0;
    int m_texWidth = 0, m_texHeight = 0;
    int m_lastRows = 0;
    std::vector<unsigned char> m_rows;
};

} // namespace GEngine
