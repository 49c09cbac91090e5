#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "Platform/shellkit/SKGeometry.h"

#include "Platform/gl/IHostedGame.h"

namespace GEngine {

class SKApplication;
class SKCanvas;
class SKFakeClock;
class SKGlPresenter;

// The shell toolkit as a hosted game: each frame runs the application's step and
// shows its canvas; the host's pixels become the window's points. With a fake
// clock it moves 1/60 s a frame (headless runs that must repeat exactly).
class SKHostedShell : public IHostedGame {
public:
    SKHostedShell(SKApplication& app, int hostWidth, int hostHeight, SKFakeClock* frameClock = nullptr);
    ~SKHostedShell() override;

    int frame() override;
    // The frame without showing the canvas (another picture is shown instead);
    // true when the canvas changed.
    bool step();
    // The canvas shown only inside these window rects (points), over that picture.
    void presentOver(const std::vector<SKRect>& parts);
    // Only what draw paints on a clear layer the canvas's size shows over that
    // picture, inside the parts: what the shell draws there, not its background.
    // The layer is painted again when the canvas or the parts changed.
    void presentDrawnOver(const std::vector<SKRect>& parts, const std::function<void(SKCanvas&)>& draw);
    void touchDown(int x, int y) override;
    void touchMove(int x, int y) override;
    void touchUp(int x, int y) override;
    void keyDown(e_SKKey key, int modifiers) override;
    void textInput(const std::string& utf8) override;
    void textEditing(const std::string& preedit, int cursor) override;
    void wheel(int x, int y, double dx, double dy) override;
    bool textInputRect(int& x, int& y, int& w, int& h) override;

    const SKGlPresenter& presenter() const { return *m_presenter; }

private:
    double toPointsX(int x) const;
    double toPointsY(int y) const;

    SKApplication& m_app;
    int m_width, m_height;
    SKFakeClock* m_clock;
    std::unique_ptr<SKGlPresenter> m_presenter;
    // The layer of presentDrawnOver, made on first use.
    std::unique_ptr<SKCanvas> m_layer;
    std::unique_ptr<SKGlPresenter> m_layerPresenter;
    std::vector<SKRect> m_layerParts;
    bool m_changedSinceLayer = true;
};

} // namespace GEngine
