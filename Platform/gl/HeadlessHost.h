#pragma once
#include <string>

#include "Platform/gl/GameHost.h"
#include "Platform/gl/HeadlessGlContext.h"

namespace GEngine {

// The frame loop without a window, on the headless EGL context: only the queued
// events, each frame finished before the next. For runs without a display and screenshots.
class HeadlessHost : public GameHost {
public:
    explicit HeadlessHost(int width = HeadlessGlContext::kDefaultWidth,
                          int height = HeadlessGlContext::kDefaultHeight);
    // False with the reason when the context could not be made.
    bool ok() const { return m_context.ok(); }
    const std::string& error() const { return m_context.error(); }

    bool writePng(const std::string& path) override { return m_context.writePng(path); }
    int width() const override { return m_context.width(); }
    int height() const override { return m_context.height(); }
    bool makeCurrent() override { return m_context.makeCurrent(); }
    HeadlessGlContext& context() { return m_context; }

protected:
    bool pumpEvents(IHostedGame& game) override {
        deliverQueued(game);
        return true;
    }
    void present() override;

private:
    HeadlessGlContext m_context;
};

} // namespace GEngine
