// tillora: the app shell in an SDL2 window when a display is available, else on
// a headless GL context: the login screen, then the game. With --skip-login it
// logs in with the account the settings file names and enters the ranch by
// itself, without the shell.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FzClient/FzClient.h"
#include "FzCore/base/AppPath.h"
#include "FzCore/base/CSettings.h"
#include "AccessPlat/PlatCenter.h"
#include "Platform/gl/GameHost.h"
#include "Platform/services/CCredentialStoreChoice.h"
#include "startup/ClientGame.h"
#include "startup/DemoLogin.h"
#include "startup/HostChoice.h"
#include "startup/ShellApp.h"
#include "startup/ShellGallery.h"

namespace {

// The values that hold when an option is not given. A frames of 0 stands for no count, which lets
// the gallery choose its own, and an empty script means that none is played.
struct Args {
    bool headless = false;
    long frames = 0;
    std::string shotDir;
    long shotEvery = 120;
    bool shellGallery = false;
    std::string script;
    std::string shellScript;
    bool skipLogin = false;
};

// Status 2 sets a wrong command line apart from a run that failed, which gives 1.
int usage() {
    std::fprintf(stderr,
                 "usage: tillora [--headless] [--frames N] [--shot DIR] [--shot-every N] [--skip-login] [--shell-gallery]\n"
                 "               [--script FILE] [--shell-script FILE]\n"
                 "  --headless     no window, even when a display is available\n"
                 "  --frames N     stop after N frames (60 a second)\n"
                 "  --shot DIR     write the frame as PNG every --shot-every frames (120) and the last one\n"
                 "  --shell-gallery  show every control of the shell toolkit instead of the game\n"
                 "  --script FILE  play the shell's commands from FILE headless (files it writes go to --shot DIR)\n"
                 "  --skip-login   no shell: log in with the settings' account and enter the ranch\n"
                 "  --shell-script FILE  play FILE's commands against the shell and the game headless\n");
    return 2;
}

// Takes a whole decimal number from 0 up: "12" gives 12, while "", "12x" and "-1" are refused and
// leave out as it was. strtol cuts a number too large for long down to the largest one.
bool number(const char* text, long& out) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end == text || *end || n < 0) return false;
    out = n;
    return true;
}

bool parse(int argc, char** argv, Args& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that wants a value matches only when another argument follows, so a trailing
        // "--frames" ends in the last branch and is refused. The value is taken whatever it looks
        // like: "--shot --headless" names a directory "--headless".
        const bool hasValue = i + 1 < argc;
        if (a == "--headless") {
            args.headless = true;
        } else if (a == "--frames" && hasValue) {
            if (!number(argv[++i], args.frames)) return false;
        } else if (a == "--shot" && hasValue) {
            args.shotDir = argv[++i];
        } else if (a == "--shot-every" && hasValue) {
            if (!number(argv[++i], args.shotEvery)) return false;
        } else if (a == "--shell-gallery") {
            args.shellGallery = true;
        } else if (a == "--script" && hasValue) {
            args.script = argv[++i];
        } else if (a == "--shell-script" && hasValue) {
            args.shellScript = argv[++i];
        } else if (a == "--skip-login") {
            args.skipLogin = true;
        } else {
            return false;
        }
    }
    return true;
}

// Little is allowed inside a signal handler, so this one passes the request on and leaves the
// ending to the host's loop.
void onStopSignal(int) { GEngine::GameHost::requestStopAll(); }

// Plays the game without the shell on a host already chosen. The client has to start before it is
// told the size or wrapped in a ClientGame. It is declared first, so it is destroyed after the
// game that refers to it.
int play(GEngine::GameHost& host, const Args& args) {
    GEngine::FzClient client;
    if (!client.initClient()) {
        std::fprintf(stderr, "tillora: the game could not start: %s\n", client.lastError().c_str());
        return 1;
    }
    client.SizeChange(host.width(), host.height());
    GEngine::ClientGame game(client);

    GEngine::GameHost::Options options = GEngine::runOptions(host, args.frames, args.shotDir, args.shotEvery);
    // The callback holds game by reference, which works because game lives until after run has
    // returned. The code is cleared once it has been reported.
    options.onOtherCode = [&game](int code) {
        std::fprintf(stderr, "tillora: the screen for code %d is not part of this build\n", code);
        game.resetCode();
    };
    const GEngine::GameHost::Result result = host.run(game, options);
    // The reasons are tried in order, so a closed window is named even if a stop was asked for
    // too. Each of these endings gives status 0.
    std::fprintf(stderr, "tillora: %ld frames%s\n", result.frames,
                 result.closed ? ", window closed" : result.stopped ? ", stopped" : result.code ? ", left the game" : "");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Args args;
    if (!parse(argc, argv, args)) return usage();
    // This branch comes before the settings are loaded because the gallery can do without them,
    // while a missing file ends the other runs below. A --script leads here even without
    // --shell-gallery.
    if (args.shellGallery || !args.script.empty())
        return GEngine::ShellGallery::run({args.headless, args.frames, args.shotDir, args.shotEvery, args.script});

    GEngine::CSettings settings;
    const std::string settingsPath = GEngine::CSettings::settingsPath(GEngine::getSavePath());
    if (!settings.load(settingsPath)) {
        std::fprintf(stderr, "tillora: settings %s: %s\n", settingsPath.c_str(), settings.error().c_str());
        return 1;
    }
    // The instance is a pointer to this local object, so settings has to stay in place while the
    // shell or the game runs.
    GEngine::CSettings::setInstance(&settings);

    // Chosen before anything can remember a password, and kept to the end of the
    // process as the host is (workers may still be finishing with it).
    static GEngine::CCredentialStoreChoice* credentials = new GEngine::CCredentialStoreChoice(GEngine::getSavePath());
    GEngine::setCredentialStore(&credentials->store());

    // The braces zero the structure. SA_RESTART is therefore off, and a blocking system call cut
    // short by the signal returns with EINTR.
    struct sigaction stop {};
    stop.sa_handler = onStopSignal;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGINT, &stop, nullptr);
    if (!args.skipLogin) {
        // SIGTERM is the application's end, which the shell handles itself.
        const int status = GEngine::ShellApp::run({args.headless, args.frames, args.shotDir, args.shotEvery, args.shellScript});
        // settings ends with main, so the shared pointer to it is dropped first.
        GEngine::CSettings::setInstance(nullptr);
        return status;
    }
    // Without the shell nothing else handles SIGTERM, so it gets the same handler as SIGINT.
    sigaction(SIGTERM, &stop, nullptr);

    // The host is chosen before the copy and the login, so a run that cannot draw stops before
    // doing either.
    GEngine::GameHost* host = GEngine::chooseHost(args.headless, "Tillora");
    if (!host) return 1;

    // The first-run copy of the resources, as a login attempt makes it.
    const GEngine::CResourceMove::Result copy = GEngine::PlatCenter::shareCenter().moveFarmResourceFile();
    if (!copy.ok) {
        std::fprintf(stderr, "tillora: the resources could not be copied: %s\n", copy.error.c_str());
        return 1;
    }
    std::string error;
    // The login needs the settings loaded above, and play is reached only once it has succeeded,
    // so the client starts with an account logged in.
    if (!GEngine::DemoLogin::login(settings, &error)) {
        std::fprintf(stderr, "tillora: login failed: %s\n", error.c_str());
        return 1;
    }
    const int code = play(*host, args);
    GEngine::CSettings::setInstance(nullptr);
    return code;
}
