/*
 * Runs the shell toolkit's gallery in one of two ways: a given script is played to its end on a
 * fake clock without any host, otherwise a host is chosen and draws the shell frame by frame. Both
 * ways read the settings first, hand the scale to the application's constructor, apply the rest,
 * and then install the gallery. A failed script or the lack of a host gives status 1.
 */
#include "startup/ShellGallery.h"

#include <cstdio>
#include <memory>

#include "Platform/gl/SKHostedShell.h"
#include "Platform/gl/SdlClipboard.h"
#include "Platform/shellkit/SKApplication.h"
#include "Platform/shellkit/SKDriver.h"
#include "Platform/shellkit/SKFakeClock.h"
#include "Platform/shellkit/SKGallery.h"
#include "Platform/shellkit/SKScript.h"
#include "Platform/shellkit/SKSteadyClock.h"
#include "startup/HostChoice.h"
#include "startup/ShellSettings.h"

namespace GEngine {

namespace {

int runScript(const ShellGallery::Options& options, const ShellSettings& settings) {
    SKFakeClock clock;
    SKApplication app(clock, settings.scale);
    settings.applyTo(app);
    SKGallery::install(app);
    SKDriver driver(app, clock);
    SKScript script(driver, options.shotDir);
    const SKScript::Result result = script.runFile(options.script);
    if (!result.ok) {
        std::fprintf(stderr, "tillora: %s:%d: %s\n", options.script.c_str(), result.line, result.error.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int ShellGallery::run(const Options& options) {
    const ShellSettings settings = ShellSettings::fromSaveFolder();
    if (!options.script.empty()) return runScript(options, settings);

    bool windowed = false;
    GameHost* host = chooseHost(options.headless, "Tillora shell gallery", &windowed);
    if (!host) return 1;
    SKSteadyClock steady;
    SKFakeClock fake;
    // The two clocks have different types, so the cast gives the conditional a common one. Both
    // stand before app and so outlive it.
    SKApplication app(windowed ? static_cast<const ISKClock&>(steady) : fake, settings.scale);
    settings.applyTo(app);
    if (windowed) app.setClipboard(std::make_unique<SdlClipboard>());
    SKGallery::install(app);
    SKHostedShell shell(app, host->width(), host->height(), windowed ? nullptr : &fake);

    // A positive count from the caller wins. Otherwise a window gets 0, and a headless run 60
    // frames, one second on its clock.
    const long frames = options.frames > 0 ? options.frames : (windowed ? 0 : 60);
    const GameHost::Result result = host->run(shell, runOptions(*host, frames, options.shotDir, options.shotEvery));
    std::fprintf(stderr, "tillora: shell gallery, %ld frames%s\n", result.frames,
                 result.closed ? ", window closed" : result.stopped ? ", stopped" : "");
    return 0;
}

} // namespace GEngine
