/*
 * Opens an SDL window with an ES 1.1 context and turns SDL's events into calls on the hosted game.
 * open() acquires video, window and context in that order and close() gives them back in reverse,
 * also after a failure halfway. Each pumpEvents call delivers the queued events, brings text input
 * in line with the game's wishes and then drains SDL's queue; a false result ends the loop. The
 * context belongs to the thread that called open() until makeCurrent() is called on another.
 */
#include "Platform/gl/SdlWindowHost.h"

#include <GLES/gl.h>
#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <vector>

#include "FzCore/video/GlThread.h"
#include "Platform/gl/HeadlessGlContext.h"
#include "Platform/gl/IHostedGame.h"
#include "Platform/services/SdlLifecycleEvents.h"

namespace GEngine {

namespace {

// The keys the shell's controls act on; others are the game's business only.
e_SKKey mapKey(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return SK_KEY_RETURN;
    case SDLK_BACKSPACE: return SK_KEY_BACKSPACE;
    case SDLK_DELETE: return SK_KEY_DELETE;
    case SDLK_TAB: return SK_KEY_TAB;
    case SDLK_ESCAPE: return SK_KEY_ESCAPE;
    case SDLK_LEFT: return SK_KEY_LEFT;
    case SDLK_RIGHT: return SK_KEY_RIGHT;
    case SDLK_UP: return SK_KEY_UP;
    case SDLK_DOWN: return SK_KEY_DOWN;
    case SDLK_HOME: return SK_KEY_HOME;
    case SDLK_END: return SK_KEY_END;
    case SDLK_a: return SK_KEY_A;
    case SDLK_c: return SK_KEY_C;
    case SDLK_v: return SK_KEY_V;
    case SDLK_x: return SK_KEY_X;
    // pumpEvents drops keys that map to SK_KEY_NONE.
    default: return SK_KEY_NONE;
    }
}

// SDL's shift and control masks cover the left and the right key alike; other modifiers, such as
// Alt or Caps Lock, are left out.
int mapModifiers(Uint16 mod) {
    int m = SK_MOD_NONE;
    if (mod & KMOD_SHIFT) m |= SK_MOD_SHIFT;
    if (mod & KMOD_CTRL) m |= SK_MOD_CTRL;
    return m;
}

} // namespace

SdlWindowHost::SdlWindowHost() = default;

SdlWindowHost::~SdlWindowHost() { close(); }

bool SdlWindowHost::displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wayland && *wayland);
}

bool SdlWindowHost::open(int width, int height, const std::string& title, std::string* error) {
    // SDL's message is copied before close(), whose own SDL calls could replace it. close() then
    // undoes whatever steps had succeeded.
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        close();
        return false;
    };
    // ES 1.1 comes through EGL, on X11 as on Wayland; Mesa's GLX has no ES 1.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // These hints steer how SDL loads its GL driver, so they are set before video starts.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    // Touches are the game's; the mouse must not be turned into extra touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Fingers reach the game as mouse events, which is why pumpEvents has no finger cases.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video");
    // Noted at once, so that close() shuts the video subsystem down exactly when this object
    // started it.
    m_videoInit = true;
    // The attributes shape the window's pixel format as well as the context, so they must be set
    // before the window is created.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window) return fail("SDL window");
    // Stored before the context is attempted: if that fails, close() finds the window and destroys
    // it.
    m_window = window;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return fail("OpenGL ES 1.1 context");
    m_context = context;
    if (SDL_GL_MakeCurrent(window, context) != 0) return fail("making the context current");
    SDL_GL_SetSwapInterval(0);
    // The size is read back, since the window system may not grant the one asked for.
    SDL_GetWindowSize(window, &m_width, &m_height);
    // Text input runs only while the game asks for it (a focused text field).
    SDL_StopTextInput();
    m_textInput = false;
    bindGlThread();
    glViewport(0, 0, m_width, m_height);
    return true;
}

void SdlWindowHost::close() {
    if (m_context) {
        // The context goes before its window, and the window before the video subsystem. Each
        // handle is reset on the way, so a second call, such as the destructor's after an explicit
        // close(), does nothing.
        unbindGlThread();
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_window), nullptr);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
        m_context = nullptr;
    }
    if (m_window) SDL_DestroyWindow(static_cast<SDL_Window*>(m_window));
    m_window = nullptr;
    if (m_videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    m_videoInit = false;
}

unsigned long SdlWindowHost::nativeWindowId() const {
    if (!m_window) return 0;
    SDL_SysWMinfo info;
    // SDL requires the caller's version in the struct before it will fill in the rest.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(static_cast<SDL_Window*>(m_window), &info)) return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) return static_cast<unsigned long>(info.info.x11.window);
#endif
    // Other window systems, Wayland among them, end here with no id.
    return 0;
}

void SdlWindowHost::followTextInput(IHostedGame& game) {
    int x = 0, y = 0, w = 0, h = 0;
    const bool wanted = game.textInputRect(x, y, w, h);
    // SDL is told only when the wish changes, not on every frame.
    if (wanted != m_textInput) {
        if (wanted)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
        m_textInput = wanted;
    }
    // The input method's window goes under the caret.
    if (wanted && (x != m_caret[0] || y != m_caret[1] || w != m_caret[2] || h != m_caret[3])) {
        // m_caret holds the last rectangle sent. It starts at -1 throughout, so the first one with
        // a real size differs and is sent.
        SDL_Rect rect{x, y, w, h};
        SDL_SetTextInputRect(&rect);
        m_caret[0] = x;
        m_caret[1] = y;
        m_caret[2] = w;
        m_caret[3] = h;
    }
}

bool SdlWindowHost::makeCurrent() {
    return m_window && m_context &&
           SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_window), static_cast<SDL_GLContext>(m_context)) == 0;
}

bool SdlWindowHost::pumpEvents(IHostedGame& game) {
    // Queued events come first, so a focus change they cause is seen by followTextInput in the
    // same frame.
    deliverQueued(game);
    followTextInput(game);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The lifecycle gets the event before the switch, as the closing cases return at once.
        if (m_lifecycle) feedSdlLifecycleEvent(e, *m_lifecycle);
        switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                m_buttonDown = true;
                game.touchDown(e.button.x, e.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion without the left button held is no touch and is dropped.
            if (m_buttonDown) game.touchMove(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            // An up is passed on only after a down seen here, so the game never gets a release
            // without its press.
            if (e.button.button == SDL_BUTTON_LEFT && m_buttonDown) {
                m_buttonDown = false;
                game.touchUp(e.button.x, e.button.y);
            }
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            // The wheel event's x and y are steps, not a place, so the position is asked for
            // separately.
            SDL_GetMouseState(&x, &y);
            // With a flipped direction SDL reports the opposite sign: a y of -1 then reaches the
            // game as +1.
            const double flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
            game.wheel(x, y, e.wheel.x * flip, e.wheel.y * flip);
            break;
        }
        case SDL_KEYDOWN: {
            const e_SKKey key = mapKey(e.key.keysym.sym);
            if (key != SK_KEY_NONE) game.keyDown(key, mapModifiers(e.key.keysym.mod));
            break;
        }
        case SDL_TEXTINPUT:
            game.textInput(e.text.text);
            break;
        case SDL_TEXTEDITING:
            // The start of the edit serves as the cursor within the preedit.
            game.textEditing(e.edit.text, e.edit.start);
            break;
        default:
            break;
        }
    }
    return true;
}

void SdlWindowHost::present() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(m_window)); }

bool SdlWindowHost::writePng(const std::string& path) {
    if (!m_window || m_width <= 0 || m_height <= 0) return false;
    // Four bytes a pixel, so 480 by 320 takes 614400 bytes. The cast comes first to have the
    // product worked out in size_t rather than int.
    std::vector<uint8_t> rows(static_cast<size_t>(m_width) * m_height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL returns the lowest row first, the order writeRgbaPng takes and flips.
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    return HeadlessGlContext::writeRgbaPng(path, m_width, m_height, rows);
}

} // namespace GEngine
