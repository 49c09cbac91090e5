// The local game server for the run command: plays a scenario file on a loopback
// port until SIGINT or SIGTERM.
#include "FzCore/base/CSettings.h"
#include "tools/devserver/lib/ActHandlers.h"
#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/Scenario.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <pthread.h>
#include <sys/prctl.h>
#include <string>

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: devserver --scenario FILE [--save FILE] [--settings FILE] [--host ADDR] [--port N]\n"
                 "                 [--port-file FILE]\n"
                 "  --save       where the ranches go after every change; played instead of the scenario\n"
                 "               when it exists\n"
                 "  --settings   the settings file with the signature salt parts (default $TILLORA_SETTINGS)\n"
                 "  --host       a loopback address (default 127.0.0.1)\n"
                 "  --port       0 or absent: a free port\n"
                 "  --port-file  written with the port once the server listens\n");
    return 2;
}

bool writePortFile(const std::string& path, int port) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << port << "\n";
        if (!out) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string scenarioPath, savePath, settingsPath, portFile, host = "127.0.0.1";
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage();
        const char* value = argv[++i];
        if (arg == "--scenario")
            scenarioPath = value;
        else if (arg == "--save")
            savePath = value;
        else if (arg == "--settings")
            settingsPath = value;
        else if (arg == "--host")
            host = value;
        else if (arg == "--port")
            port = std::atoi(value);
        else if (arg == "--port-file")
            portFile = value;
        else
            return usage();
    }
    if (scenarioPath.empty()) return usage();
    if (settingsPath.empty()) {
        const char* env = std::getenv(GEngine::CSettings::kPathVariable);
        if (env && *env) settingsPath = env;
    }

    devserver::Scenario scenario;
    // A saved ranch goes on where it stopped; a damaged save is left alone and
    // the scenario played instead.
    std::error_code ec;
    bool loaded = false;
    if (!savePath.empty() && std::filesystem::exists(savePath, ec)) {
        loaded = scenario.load(savePath);
        if (loaded) {
            std::fprintf(stderr, "devserver: playing the saved ranch %s\n", savePath.c_str());
        } else {
            // Kept aside, not overwritten by the next change.
            const std::string aside = savePath + ".damaged";
            std::filesystem::rename(savePath, aside, ec);
            std::fprintf(stderr, "devserver: the saved ranch is damaged (%s), kept as %s; playing %s\n",
                         scenario.error().c_str(), aside.c_str(), scenarioPath.c_str());
        }
    }
    if (!loaded && !scenario.load(scenarioPath)) {
        std::fprintf(stderr, "devserver: %s\n", scenario.error().c_str());
        return 1;
    }
    devserver::SignatureRule rule;
    GEngine::CSettings settings;  // kept: the store's keys are read from it as well
    if (!settingsPath.empty()) {
        if (!settings.load(settingsPath)) {
            std::fprintf(stderr, "devserver: %s\n", settings.error().c_str());
            return 1;
        }
        rule.prefix = settings.get(GEngine::CSettings::kSaltPrefix);
        rule.suffix = settings.get(GEngine::CSettings::kSaltSuffix);
        GEngine::CSettings::setInstance(&settings);
        for (const char* name : {"nd_app_id", "nd_app_key"}) scenario.setSetting(name, settings.get(name));
    } else {
        std::fprintf(stderr, "devserver: no settings file, the signature salt parts are empty\n");
    }

    // A server started for a client goes when whoever started it goes, even when
    // that one could not stop it (killed, crashed).
    prctl(PR_SET_PDEATHSIG, SIGTERM);

    // The signals are taken by sigwait below, not by the server's threads.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    devserver::DevServer server;
    server.setSignatureRule(scenario.signatureRule(rule));
    server.setLogger([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    devserver::installActHandlers(server, scenario, savePath);
    if (!server.start(port, host)) {
        std::fprintf(stderr, "devserver: cannot listen on %s:%d (a loopback address is required)\n", host.c_str(), port);
        return 1;
    }
    if (!portFile.empty() && !writePortFile(portFile, server.port())) {
        std::fprintf(stderr, "devserver: cannot write %s\n", portFile.c_str());
        server.stop();
        return 1;
    }
    // Into the log, where it marks the start of this run.
    std::fprintf(stderr, "devserver: listening on %s\n", server.url("").c_str());

    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
    std::fprintf(stderr, "devserver: stopped\n");
    return 0;
}
