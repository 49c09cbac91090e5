#pragma once
// A hosted game whose frame is a plain green picture, then what the test draws
// over it (the shell's parts over the game).
#include <GLES/gl.h>

#include <functional>
#include <utility>

#include "Platform/gl/IHostedGame.h"

namespace tillora::test {

class GreenGame : public GEngine::IHostedGame {
public:
    explicit GreenGame(std::function<void()> over) : m_over(std::move(over)) {}
    int frame() override {
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        if (m_over) m_over();
        return 0;
    }
    void touchDown(int, int) override {}
    void touchMove(int, int) override {}
    void touchUp(int, int) override {}

private:
    std::function<void()> m_over;
};

} // namespace tillora::test
