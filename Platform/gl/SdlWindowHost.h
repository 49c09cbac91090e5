#pragma once
#include <string>

#include "Platform/gl/GameHost.h"

namespace GEngine {

class CAppLifecycle;

// The frame loop in an SDL2 window with an OpenGL ES 1.1 context (EGL on X11).
// Mouse button 1 down, motion while it is held and up become touches with the
// window's top-left origin; the wheel, keys, typed text and the input method's
// preedit go to the game as they are; text input is on only while the game
// wants it, its window at the game's caret; closing the window ends the loop. Frames are paced
// by the loop's own timer, not by the display (swap interval 0).
class SdlWindowHost : public GameHost {
public:
    SdlWindowHost();
    ~SdlWindowHost() override;
    SdlWindowHost(const SdlWindowHost&) = delete;
    SdlWindowHost& operator=(const SdlWindowHost&) = delete;

    // Whether a window can be opened here (an X display or Wayland is named).
    static bool displayAvailable();

    // Opens the window and makes its context current on this thread (the GL
    // thread). False with the reason when any step fails.
    bool open(int width, int height, const std::string& title, std::string* error);
    void close();
    bool isOpen() const { return m_window != nullptr; }
    // The window's id for the window system (X11 window), 0 when unknown.
    unsigned long nativeWindowId() const;

    bool writePng(const std::string& path) override;
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    bool makeCurrent() override;
    // Minimised, restored and closed are also told to the application's life
    // (null: not told); closing still ends the loop.
    void setLifecycle(CAppLifecycle* lifecycle) { m_lifecycle = lifecycle; }

protected:
    bool pumpEvents(IHostedGame& game) override;
    void present() override;

private:
    // Starts or stops text input as the game wants it and moves the IME window.
    void followTextInput(IHostedGame& game);

    void* m_window = nullptr;   // SDL_Window
    void* m_context = nullptr;  // SDL_GLContext
    int m_width = 0;
    int m_height = 0;
    bool m_buttonDown = false;
    bool m_videoInit = false;
    bool m_textInput = false;
    int m_caret[4] = {-1, -1, -1, -1};
    CAppLifecycle* m_lifecycle = nullptr;
};

} // namespace GEngine
