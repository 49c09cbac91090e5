#pragma once
#include <vector>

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
    // Rows uploaded by the last present (0 when nothing had changed).
    int lastUploadRows() const { return m_lastRows; }
    unsigned int texture() const { return m_texture; }

private:
    SKCanvas& m_canvas;
    unsigned int m_texture = 0;
    int m_texWidth = 0, m_texHeight = 0;
    int m_lastRows = 0;
    std::vector<unsigned char> m_rows;
};

} // namespace GEngine
