/*
 * Starts the program around one host and runs it in one of three ways: from a script, in a window,
 * or without a window, pressing the login itself. ShellApp::run builds the clocks, the application
 * and the delegate, then launches the delegate. A scripted run steps frames through SKDriver, with
 * game commands that press controls and wait for states. The other two give a ShellHostedApp to
 * the host's loop, which sends frames and touches to the game or the shell. Lookups through
 * GameControl are made under CDataPool::s_critSec.
 */
#include "startup/ShellApp.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "AccessPlat/PlatCenter.h"
#include "Classes/TilloraAppDelegate.h"
#include "FzClient/ExitCode.h"
#include "FzClient/data/CDataPool.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CSettings.h"
#include "IPhoneView/EAGLViewController.h"
#include "IPhoneView/ES1Renderer.h"
#include "IPhoneView/LeaveScreens.h"
#include "IPhoneView/PayScreens.h"
#include "IPhoneView/PlatformKitScript.h"
#include "IPhoneView/SettingsScreens.h"
#include "Platform/gl/GameHost.h"
#include "Platform/gl/IHostedGame.h"
#include "Platform/gl/SKHostedShell.h"
#include "Platform/gl/SdlClipboard.h"
#include "Platform/gl/SdlWindowHost.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKScript.h"
#include "Platform/shellkit/SKSteadyClock.h"
#include "Platform/shellkit/SKView.h"
#include "Platform/shellkit/SKWindow.h"
#include "startup/DemoLogin.h"
#include "startup/EnteringGameClient.h"
#include "startup/GameControl.h"
#include "startup/GameText.h"
#include "startup/HostChoice.h"
#include "startup/ShellLogin.h"
#include "startup/ShellOverGame.h"
#include "startup/ShellRegister.h"
#include "startup/ShellSettings.h"
#include "startup/WebPageEngine.h"

namespace GEngine {

namespace {

// The shell's canvas, or the game when its view is on top with what of the
// shell stands in front of it drawn over it: the frame, the touches (in the
// game's logical points, unless the shell takes them) and the rest of the input
// to the shell.
class ShellHostedApp : public IHostedGame {
public:
    // Sizes below 1 become 1, since the touch conversions divide by them.
    ShellHostedApp(SKApplication& app, SKHostedShell& shell, TilloraAppDelegate& delegate, int width, int height)
        : m_app(app), m_shell(shell), m_delegate(delegate), m_width(width > 0 ? width : 1),
          m_height(height > 0 ? height : 1) {}

    int frame() override {
        if (!m_delegate.gameShown()) return m_shell.frame();
        // The shell steps even while the game covers it, so its own work goes on. That step can
        // take the game off the screen, hence the second gameShown test before the controller is
        // used.
        m_shell.step();
        if (!m_delegate.gameShown()) return 0;
        m_delegate.gameController()->glView().displayFrame();
        // The frame may have left the game (its exit confirmed).
        EAGLViewController* game = m_delegate.gameController();
        if (!game) return 0;
        // Asked after the game's frame, so the list matches what the shell has in front now. When
        // it is empty the second drawing pass is skipped.
        const std::vector<SKRect> over = ShellOverGame::inFront(m_app.window(), *game->view());
        if (!over.empty())
            m_shell.presentDrawnOver(over, [this, game](SKCanvas& layer) {
                ShellOverGame::drawInFront(m_app.window(), *game->view(), layer);
            });
        return 0;
    }
    // A touch goes on where it began.
    void touchDown(int x, int y) override {
        EAGLView* game = shownGame();
        // The choice is made once, at the press, and kept for the moves and the release. A drag
        // that starts on the game therefore stays with it even when it passes under a shell view.
        m_gameTouch = game && !ShellOverGame::takesTouch(m_app.window(), m_app.interaction(),
                                                         *m_delegate.gameController()->view(), points(x, y));
        if (m_gameTouch) return game->touchesBegan(gameX(x), gameY(y));
        m_shell.touchDown(x, y);
    }
    void touchMove(int x, int y) override {
        EAGLView* game = shownGame();
        if (game && m_gameTouch) return game->touchesMoved(gameX(x), gameY(y));
        m_shell.touchMove(x, y);
    }
    void touchUp(int x, int y) override {
        EAGLView* game = shownGame();
        // The flag is copied and cleared before the game is tested, so a release that comes after
        // the game has gone does not leave it set.
        const bool toGame = m_gameTouch;
        m_gameTouch = false;
        if (game && toGame) return game->touchesEnded(gameX(x), gameY(y));
        m_shell.touchUp(x, y);
    }
    void keyDown(e_SKKey key, int modifiers) override { m_shell.keyDown(key, modifiers); }
    void textInput(const std::string& utf8) override { m_shell.textInput(utf8); }
    void textEditing(const std::string& preedit, int cursor) override { m_shell.textEditing(preedit, cursor); }
    void wheel(int x, int y, double dx, double dy) override { m_shell.wheel(x, y, dx, dy); }
    bool textInputRect(int& x, int& y, int& w, int& h) override { return m_shell.textInputRect(x, y, w, h); }

private:
    EAGLView* shownGame() const {
        // gameShown is tested first because there may be no controller to follow without a game.
        return m_delegate.gameShown() ? &m_delegate.gameController()->glView() : nullptr;
    }
    // Multiplies before dividing, as these are whole numbers: in a host 960 wide, x = 480 gives
    // half of kLogicalWidth, while 480 / 960 alone would give 0.
    int gameX(int x) const { return x * ES1Renderer::kLogicalWidth / m_width; }
    int gameY(int y) const { return y * ES1Renderer::kLogicalHeight / m_height; }
    SKPoint points(int x, int y) {
        const SKRect b = m_app.window().bounds();
        return {x * b.width / m_width, y * b.height / m_height};
    }

    SKApplication& m_app;
    SKHostedShell& m_shell;
    TilloraAppDelegate& m_delegate;
    int m_width, m_height;
    bool m_gameTouch = false;
};

// These names are what the expect-game command compares with, so a changed name breaks scripts
// that use it.
const char* stateName(const TilloraAppDelegate& delegate) {
    EAGLViewController* game = delegate.gameController();
    if (!game) return "none";
    switch (game->glView().state()) {
    case EAGLView::STATE_RUNNING: return "running";
    case EAGLView::STATE_PAUSED: return "paused";
    case EAGLView::STATE_NATIVE: return "native";
    case EAGLView::STATE_LEAVING: return "leaving";
    }
    return "none";
}

// Frames until done holds or the real time is up, sleeping a little each frame
// so the workers' replies can arrive.
bool framesUntil(SKDriver& driver, const std::function<bool()>& done, std::chrono::seconds limit) {
    // The limit is real time and not the application's clock, because replies from the workers
    // take real time however fast the frames run.
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so one that already holds costs no frame, and
    // one that comes true in the last frame still counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        driver.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Why the game's control at the path cannot take a press now (empty when it
// can), and its centre in the game's points.
std::string whyNotReady(SKDriver& driver, TilloraAppDelegate& delegate, const std::string& path, int& x, int& y) {
    if (!delegate.gameShown()) return "the game does not show";
    {
        // One lock spans all the game checks, so the second find sees the same views as centre did
        // and cannot come back null. It is released before the shell's views are asked.
        CAutoLock lock(&CDataPool::s_critSec);
        std::string error;
        if (!GameControl::centre(path, ES1Renderer::kLogicalHeight, x, y, &error)) return error;
        if (!GameControl::idle()) return "the game waits for a reply";
        const std::string cover = GameControl::coveredBy(GameControl::find(path));
        if (!cover.empty()) return path + " is covered by " + cover;
    }
    // The shell's own alert or wait view over the game view.
    const SKView& view = *delegate.gameController()->view();
    const SKRect r = view.windowRect();
    // Scales the point from the game's logical size to the view's place in the window: half of
    // kLogicalWidth in a view at x = 10 and 480 wide becomes 10 + 240 = 250.
    const std::string cover = driver.coverAt(view, {r.x + x * r.width / ES1Renderer::kLogicalWidth,
                                                    r.y + y * r.height / ES1Renderer::kLogicalHeight});
    return cover.empty() ? cover : "the game view is covered by " + cover;
}

// Frames a control must stand in one place before a script presses it.
constexpr int kStillFrames = 10;

void addGameCommands(SKScript& script, SKDriver& driver, TilloraAppDelegate& delegate, GameHost& host) {
    script.addCommand("game-code", [](const std::string& rest, std::string& error) {
        char* end = nullptr;
        const long code = std::strtol(rest.c_str(), &end, 10);
        // strtol stops at the first character it cannot use, so "12x" leaves *end set and is
        // refused; empty text would pass as 0 and needs its own test. The comma stores the error
        // and then returns false, as in the commands below.
        if (rest.empty() || *end || code < 0 || code > 1000) return error = "game-code wants a code from 0 to 1000", false;
        CAutoLock lock(&CDataPool::s_critSec);
        ExitCode::s_RetCode = static_cast<int>(code);
        return true;
    });
    script.addCommand("await", [&driver](const std::string& rest, std::string& error) {
        // Looks for the text anywhere in the dump, so part of a caption is enough. await-game-text
        // needs the whole caption instead.
        if (framesUntil(driver, [&] { return driver.dump().find(rest) != std::string::npos; }, std::chrono::seconds(30)))
            return true;
        return error = "the views did not show \"" + rest + "\" in time", false;
    });
    script.addCommand("await-game-text", [&driver](const std::string& rest, std::string& error) {
        if (framesUntil(driver, [&] { return GameText::shows(rest); }, std::chrono::seconds(30))) return true;
        return error = "the game did not show \"" + rest + "\" in time", false;
    });
    script.addCommand("await-ranch", [&driver, &delegate](const std::string&, std::string& error) {
        const auto entered = [&] {
            // The live client is asked for on every test, since it is null until the renderer has
            // made one.
            const EnteringGameClient* client = EnteringGameClient::live();
            return delegate.gameShown() && client && client->game().enteredAt() >= 0;
        };
        if (framesUntil(driver, entered, std::chrono::seconds(60))) return true;
        return error = "the client did not enter the ranch in time", false;
    });
    // A game control pressed as a finger presses it, through the game view.
    script.addCommand("game-tap", [&driver, &delegate](const std::string& rest, std::string& error) {
        // Does not check for covers or a pending reply; a script that needs this runs await-game
        // on the same path first.
        if (!delegate.gameShown()) return error = "the game does not show", false;
        int x = 0, y = 0;
        bool found = false;
        {
            CAutoLock lock(&CDataPool::s_critSec);
            found = GameControl::centre(rest, ES1Renderer::kLogicalHeight, x, y, &error);
        }
        if (!found) return false;
        EAGLView& view = delegate.gameController()->glView();
        view.touchesBegan(x, y);
        // A frame runs between press and release so that the game can act on the press by itself.
        // That frame may also leave the game, and then the release is dropped.
        driver.frames(1);
        if (delegate.gameShown()) view.touchesEnded(x, y);
        driver.frames(1);
        return true;
    });
    // Until the control shows, can take a touch (nothing of the game or the
    // shell in front of it), stands still (no screen slides) and the game waits
    // for no reply.
    script.addCommand("await-game", [&driver, &delegate](const std::string& rest, std::string& error) {
        int lastX = -1, lastY = -1, still = 0;
        std::string why;
        const auto ready = [&] {
            int x = 0, y = 0;
            why = whyNotReady(driver, delegate, rest, x, y);
            const bool shown = why.empty();
            // The first ready test sets the count to 0 and each later one at the same place adds
            // 1, so ten unchanged frames must follow it. A move from x = 100 to 104, or one test
            // that fails, starts the count again.
            still = shown && x == lastX && y == lastY ? still + 1 : 0;
            lastX = shown ? x : -1;
            lastY = shown ? y : -1;
            return still >= kStillFrames;
        };
        if (framesUntil(driver, ready, std::chrono::seconds(30))) return true;
        // An empty reason means the last test found the control ready but not yet still for long
        // enough.
        return error = "the game did not show " + rest + " in time (" + (why.empty() ? "moving" : why) + ")", false;
    });
    script.addCommand("expect-game", [&delegate](const std::string& rest, std::string& error) {
        // Checked at once, without running a frame; a state that takes time to come needs a
        // waiting command before it.
        const std::string state = stateName(delegate);
        if (state == rest) return true;
        return error = "the game view is " + state + ", not " + rest, false;
    });
    script.addCommand("game-shot", [&script, &host](const std::string& rest, std::string& error) {
        return host.writePng(script.output(rest)) || (error = "cannot write " + rest, false);
    });
    WebPageEngine::addScriptCommands(script, driver);
}

} // namespace

// Gives the process's exit code: 1 when no host can be made or a script fails, otherwise 0, even
// when the game did not start.
int ShellApp::run(const Options& options) {
    const bool scripted = !options.script.empty();
    bool windowed = false;
    // A script forces the headless host, so it runs on the fake clock that its driver is given
    // below.
    GameHost* host = chooseHost(options.headless || scripted, "Tillora", &windowed);
    if (!host) return 1;

    SKSteadyClock steady;
    SKFakeClock fake;
    const ShellSettings shellSettings = ShellSettings::from(CSettings::instance());
    // The cast gives both choices one type, the clock interface. The application reads the real
    // clock with a window and the fake one without, so the same fake must go to the driver or the
    // hosted shell below.
    SKApplication app(windowed ? static_cast<const ISKClock&>(steady) : fake, shellSettings.scale);
    shellSettings.applyTo(app);
    if (windowed) app.setClipboard(std::make_unique<SdlClipboard>());

    TilloraAppDelegate::Services services;
    services.app = &app;
    services.platCenter = &PlatCenter::shareCenter();
    // The login screen probes the game server through the delegate's stand-ins
    // (proxy and URL loader), which exist once it has launched.
    TilloraAppDelegate* launched = nullptr;
    // launched is captured by reference: it is still null here, and a copy would stay null after
    // the delegate is made.
    services.makeLoginView = [&app, &launched] {
        return ShellLogin::makeLoginView(app, nullptr, ShellRegister::probe(launched));
    };
    services.makeRenderer = [host]() -> std::unique_ptr<ESRenderer> {
        // The renderer is given an EnteringGameClient, which registers itself as the live one;
        // await-ranch finds it that way.
        return ES1Renderer::create([host] { return host->makeCurrent(); },
                                   [] { return std::make_unique<EnteringGameClient>(); });
    };
    services.makeNativeScreen = [&app, &launched](const tag_exit_choice& choice) {
        return ShellRegister::makeScreen(app, choice, launched);
    };
    bool quit = false;
    // A script ends as it began, everything freed; a run ends at once.
    if (scripted) services.quit = [&quit] { quit = true; };
    // The save path is passed as a function, so it is read when a screen asks for it and not at
    // start.
    installLeaveScreens([] { return PlatCenter::shareCenter().savePath(); });
    SettingsScreens::install();
    WebPageEngine::installScreens();
    TilloraAppDelegate delegate(services);
    // Must come before didFinishLaunching, so that a login view or native screen made from then on
    // gets the delegate and not null.
    launched = &delegate;
    // The pay page on the web engine; PayWebview sizes it to its frame.
    PayScreens payScreens(app, {[&delegate] { return delegate.gameController() != nullptr; },
                                [] { return WebPageEngine::makeWebView(480, 276); }, {}});
    delegate.didFinishLaunching();

    if (scripted) {
        SKDriver driver(app, fake);
        // The driver steps only the shell, so the game's frame is drawn from this hook. Without it
        // the game would stand still during a script.
        driver.setAfterFrame([&delegate] {
            if (delegate.gameShown()) delegate.gameController()->glView().displayFrame();
        });
        SKScript script(driver, options.shotDir);
        addGameCommands(script, driver, delegate, *host);
        PlatformKitScript::addCommands(script, driver, [] () -> NDDataCenter& { return PlatCenter::shareCenter().getNDDataCenter(); });
        const SKScript::Result result = script.runFile(options.script);
        // The first failing command ends the run, reported as file, line and reason.
        if (!result.ok) {
            std::fprintf(stderr, "tillora: %s:%d: %s\n", options.script.c_str(), result.line, result.error.c_str());
            return 1;
        }
        return 0;
    }

    // The cast holds because chooseHost sets windowed only when it returns the SDL window.
    if (windowed) static_cast<SdlWindowHost*>(host)->setLifecycle(delegate.ownLifecycle());
    // Without a window the shell gets the fake clock that the application reads; with one it gets
    // null, as the steady clock runs by itself.
    SKHostedShell shell(app, host->width(), host->height(), windowed ? nullptr : &fake);
    ShellHostedApp hosted(app, shell, delegate, host->width(), host->height());
    // Nobody can press the login button of a run without a window: it is pressed
    // here, and the run's frames count from the game's start, as they did when
    // the login came before the loop.
    if (!windowed) {
        ShellLogin::pressLogin(delegate.loginView());
        // Allows the login's own timeout and ten seconds more for the game to start: 20 + 10 = 30
        // seconds.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(DemoLogin::kTimeoutSeconds + 10);
        while (!delegate.gameShown() && std::chrono::steady_clock::now() < end) {
            // Repeated before every frame, because the verdict arrives at some later frame, after
            // the press.
            ShellLogin::answerVerdict(delegate.loginView());
            hosted.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Only reported: the loop below still runs, with the shell on screen, and can take its
        // screenshots.
        if (!delegate.gameShown()) std::fprintf(stderr, "tillora: the game did not start\n");
    }
    // A positive count from the options wins. Otherwise a window gets 0, which means until it
    // closes, and a run without one gets 600 frames so that it ends.
    const long frames = options.frames > 0 ? options.frames : (windowed ? 0 : 600);
    const GameHost::Result result = host->run(hosted, runOptions(*host, frames, options.shotDir, options.shotEvery));
    std::fprintf(stderr, "tillora: %ld frames%s\n", result.frames,
                 result.closed ? ", window closed" : result.stopped ? ", stopped" : "");
    // Comes after the loop has returned, so no frame runs once the delegate has been told to end.
    delegate.applicationWillTerminate();
    return 0;
}

} // namespace GEngine
