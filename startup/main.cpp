// tillora: the game client in an SDL2 window when a display is available, else
// on a headless GL context. Until the login screens exist it logs in with the
// account the settings file names and enters the ranch by itself.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FzClient/FzClient.h"
#include "FzCore/base/AppPath.h"
#include "FzCore/base/CSettings.h"
#include "Platform/gl/HeadlessHost.h"
#include "Platform/gl/SdlWindowHost.h"
#include "Platform/services/CCredentialStoreChoice.h"
#include "startup/ClientGame.h"
#include "startup/DemoLogin.h"
#include "startup/ShellGallery.h"

namespace {

struct Args {
    bool headless = false;
    long frames = 0;
    std::string shotDir;
    long shotEvery = 120;
    bool shellGallery = false;
    std::string script;
};

int usage() {
    std::fprintf(stderr,
                 "usage: tillora [--headless] [--frames N] [--shot DIR] [--shot-every N] [--shell-gallery] [--script FILE]\n"
                 "  --headless     no window, even when a display is available\n"
                 "  --frames N     stop after N frames (60 a second)\n"
                 "  --shot DIR     write the frame as PNG every --shot-every frames (120) and the last one\n"
                 "  --shell-gallery  show every control of the shell toolkit instead of the game\n"
                 "  --script FILE  play the shell's commands from FILE headless (files it writes go to --shot DIR)\n");
    return 2;
}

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
        } else {
            return false;
        }
    }
    return true;
}

void onStopSignal(int) { GEngine::GameHost::requestStopAll(); }

int play(GEngine::GameHost& host, const Args& args) {
    GEngine::FzClient client;
    if (!client.initClient()) {
        std::fprintf(stderr, "tillora: the game could not start: %s\n", client.lastError().c_str());
        return 1;
    }
    client.SizeChange(host.width(), host.height());
    GEngine::ClientGame game(client);

    GEngine::GameHost::Options options;
    options.maxFrames = args.frames;
    if (!args.shotDir.empty()) {
        options.shotEvery = args.shotEvery;
        options.onShot = GEngine::GameHost::pngWriter(host, args.shotDir);
    }
    options.onOtherCode = [&game](int code) {
        std::fprintf(stderr, "tillora: the screen for code %d is not part of this build\n", code);
        game.resetCode();
    };
    const GEngine::GameHost::Result result = host.run(game, options);
    std::fprintf(stderr, "tillora: %ld frames%s\n", result.frames,
                 result.closed ? ", window closed" : result.stopped ? ", stopped" : result.code ? ", left the game" : "");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Args args;
    if (!parse(argc, argv, args)) return usage();
    if (args.shellGallery || !args.script.empty())
        return GEngine::ShellGallery::run({args.headless, args.frames, args.shotDir, args.shotEvery, args.script});

    GEngine::CSettings settings;
    const std::string settingsPath = GEngine::CSettings::settingsPath(GEngine::getSavePath());
    if (!settings.load(settingsPath)) {
        std::fprintf(stderr, "tillora: settings %s: %s\n", settingsPath.c_str(), settings.error().c_str());
        return 1;
    }
    GEngine::CSettings::setInstance(&settings);

    // Chosen before anything can remember a password, and kept to the end of the
    // process as the host is (workers may still be finishing with it).
    static GEngine::CCredentialStoreChoice* credentials = new GEngine::CCredentialStoreChoice(GEngine::getSavePath());
    GEngine::setCredentialStore(&credentials->store());

    struct sigaction stop {};
    stop.sa_handler = onStopSignal;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGINT, &stop, nullptr);
    sigaction(SIGTERM, &stop, nullptr);

    // The window or the headless context stays to the end of the process, which
    // follows the game at once: Mesa and SDL keep per-process state that outlives
    // static destructors (as the tests' context does).
    GEngine::GameHost* host = nullptr;
    if (!args.headless && GEngine::SdlWindowHost::displayAvailable()) {
        static GEngine::SdlWindowHost* window = new GEngine::SdlWindowHost();
        std::string error;
        if (window->open(480, 320, "Tillora", &error))
            host = window;
        else
            std::fprintf(stderr, "tillora: no window (%s); running headless\n", error.c_str());
    }
    if (!host) {
        static GEngine::HeadlessHost* headless = new GEngine::HeadlessHost();
        if (!headless->ok()) {
            std::fprintf(stderr, "tillora: no GL context: %s\n", headless->error().c_str());
            return 1;
        }
        host = headless;
    }

    std::string error;
    if (!GEngine::DemoLogin::login(settings, &error)) {
        std::fprintf(stderr, "tillora: login failed: %s\n", error.c_str());
        return 1;
    }
    const int code = play(*host, args);
    GEngine::CSettings::setInstance(nullptr);
    return code;
}
