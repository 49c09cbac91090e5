// The demo ranch as the run command plays it: the client on the headless
// 480x320 Mesa context, logged in against the devserver program with the demo
// ranch (thirty animals walking, the full main screen), from the build tree's
// demo bundle.
//
// Cases:
//   BM_RanchFrame                one frame (RenderScene and glFinish) per iteration:
//                                wall time per frame
//   BM_RanchFrames/N             N frames collected by callgrind in one iteration;
//                                bench/callgrind_demo_ranch.py takes the slope
//                                between two N for the instructions per frame
//   BM_HerdFrame/N               one frame per iteration with the own ranch holding N
//                                animals spread over the ranch by position (a
//                                generated herd: the demo ranch's thirty, then more of
//                                their kinds), each on a leg of its own
//   BM_HerdFrames/N/F            F frames of the herd of N animals collected by
//                                callgrind in one iteration; the script's --animals
//                                takes the slope between two F
//   BM_StartUpToFirstFrame       a new client to its first drawn frame: the
//                                constructor (fonts), initClient (configuration
//                                indexes, caches, camera, common views, base data,
//                                welcome screen and its request), SizeChange and the
//                                two frames of which the second draws; after one
//                                warm-up start so Mesa's compiled shaders are there
// Counters:
//   animals            animals walking in the scene
//   peak_rss_mb        peak resident memory of the process beyond what it held
//                      with the empty context alone, once it had drawn a triangle
//                      (VmHWM minus that VmRSS); llvmpipe's rasteriser threads
//                      add memory of their own (LP_NUM_THREADS=0 leaves them out)
//   lp_threads         LP_NUM_THREADS as the run had it (-1: Mesa's default)
//   cold_start_ms      the process's first start to its first drawn frame,
//                      Mesa's first shader compiles included
#include <benchmark/benchmark.h>

#include <GLES/gl.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "FzClient/AnimalHelper.h"
#include "FzClient/AnimalObj3D.h"
#include "FzClient/data/Animal.h"
#include "FzClient/CCamera.h"
#include "FzClient/FzClient.h"
#include "FzClient/data/AnimalData.h"
#include "FzClient/data/CDataPool.h"
#include "FzClient/mainFrame/CMainFrame.h"
#include "FzCore/base/AppPath.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/base/CSettings.h"
#include "FzCore/ui/CUIManager.h"
#include "Platform/gl/HeadlessGlContext.h"
#include "bench/support/BenchDir.h"
#include "bench/support/DemoSettings.h"
#include "startup/ClientGame.h"
#include "startup/DemoLogin.h"
#include "tests/support/ServerProcess.h"

using namespace GEngine;

namespace {

long rssKb(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    return 0;
}

// Everything the frames need, made once for the process (the context is never
// destroyed: Mesa keeps per-process state that outlives static destructors).
class DemoRanch {
public:
    static DemoRanch* get() {
        static DemoRanch* ranch = new DemoRanch();
        return ranch->m_error.empty() ? ranch : nullptr;
    }
    static std::string error() {
        get();
        return instanceError();
    }

    ClientGame& game() { return *m_game; }
    FzClient& client() { return *m_client; }
    long baselineKb() const { return m_baselineKb; }
    double coldStartMs() const { return m_coldStartMs; }
    int animals() {
        CAutoLock lock(&CDataPool::s_critSec);
        AnimalData& a = CDataPool::getInsance()->getAnimalData(WHOSE_OWN_RANCH);
        int placed = 0;
        for (int i = 0; i < a.getActiveAniamlSize(); ++i)
            if (AnimalObj3D::of(a.valueActiveAnimalByIndex(i))) ++placed;
        return placed;
    }
    // The own ranch with n animals spread over it by position, each walking a leg
    // of its own; the first thirty are the demo ranch's, the rest take their kinds.
    void herd(int n) {
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool* pool = CDataPool::getInsance();
        AnimalData& a = pool->getAnimalData(WHOSE_OWN_RANCH);
        const int own = std::min(a.getActiveAniamlSize(), 30);
        while (a.getActiveAniamlSize() > std::max(n, own))
            a.eraseActiveAnimalById(a.valueActiveAnimalByIndex(a.getActiveAniamlSize() - 1)->uID, true);
        for (int i = a.getActiveAniamlSize(); i < n && own > 0; ++i) {
            const Animal* like = a.valueActiveAnimalByIndex(i % own);
            auto extra = std::make_unique<Animal>(like->getSceneManager());
            extra->uID = 800000u + static_cast<uint32_t>(i);
            extra->uBaseID = like->uBaseID;
            extra->pKind = like->pKind;
            extra->uCurSeason = like->uCurSeason;
            extra->nSex = like->nSex;
            extra->setAnimalFlag();
            extra->bPlacePending = true;
            a.addActiveAnimal(std::move(extra));
        }
        AnimalObj3D::placeAnimals(a, CDataPool::getSceneMgr());
        const int total = a.getActiveAniamlSize();
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(total)))) + 1;
        const float step = 1000.0f / static_cast<float>(side);
        int k = 0;
        for (int row = 0; row < side && k < total; ++row)
            for (int col = 0; col < side && k < total; ++col) {
                const Vector3df at(-500.0f + step * (static_cast<float>(col) + 0.5f), 0,
                                   -500.0f + step * (static_cast<float>(row) + 0.5f));
                // The totem's square stays clear.
                if (std::fabs(at.x) < 90.0f && std::fabs(at.z) < 90.0f) continue;
                if (AnimalObj3D* actor = AnimalObj3D::of(a.valueActiveAnimalByIndex(k++))) {
                    Vector3df p = actor->getPosition();
                    p.x = at.x;
                    p.z = at.z;
                    actor->setPosition(p);
                    actor->rotateAngle((k * 7) % AnimalHelper::kDirections - actor->getDirectionIndex(), false);
                    actor->startLeg();
                }
            }
    }
    // A login as the login screen leaves it, for a new client.
    void restoreLogin() {
        CAutoLock lock(&CDataPool::s_critSec);
        CDataPool::getInsance()->setLoginSession(m_uid, m_session, m_key);
    }
    // Replaces the client by a new one, started up to its first drawn frame.
    void restart() {
        m_game.reset();
        m_client.reset();
        restoreLogin();
        m_client = std::make_unique<FzClient>();
        m_client->initClient();
        m_client->SizeChange(480, 320);
        m_game = std::make_unique<ClientGame>(*m_client, false);
        m_game->frame();
        m_game->frame();
        glFinish();
    }

private:
    static std::string& instanceError() {
        static std::string e;
        return e;
    }

    DemoRanch() { m_error = instanceError() = setUp(); }

    // Empty when everything is ready, else what went wrong.
    std::string setUp() {
        auto fail = [](const std::string& why) { return why; };
        m_context = new HeadlessGlContext();
        if (!m_context->ok() || !m_context->makeCurrent()) return fail("no headless GL context");
        // Mesa's empty context, with what its rasteriser takes once it has drawn
        // anything: one textured triangle over the screen.
        {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            GLuint tex = 0;
            const uint8_t texel[4] = {255, 255, 255, 255};
            glGenTextures(1, &tex);
            glBindTexture(GL_TEXTURE_2D, tex);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
            glEnable(GL_TEXTURE_2D);
            const float corners[] = {-1, -1, 3, -1, -1, 3};
            glEnableClientState(GL_VERTEX_ARRAY);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glVertexPointer(2, GL_FLOAT, 0, corners);
            glTexCoordPointer(2, GL_FLOAT, 0, corners);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glFinish();
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            glDisableClientState(GL_VERTEX_ARRAY);
            glDisable(GL_TEXTURE_2D);
            glDeleteTextures(1, &tex);
        }
        m_baselineKb = rssKb("VmRSS:");

        // The save folder: the build tree's bundle, as the run command copies it.
        std::error_code ec;
        std::filesystem::copy(TILLORA_DEMO_BUNDLE_DIR, m_dir.path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) return fail("cannot copy the demo bundle: " + ec.message());
        setenv("TILLORA_BUNDLE", m_dir.path().c_str(), 1);
        setenv("TILLORA_SAVE", m_dir.path().c_str(), 1);
        resetAppPathsForTest();
        const std::string settingsPath = m_dir.write("settings.ini", "signature_salt_prefix = bench-\n"
                                                                      "signature_salt_suffix = -salt\n");
        const std::string portFile = m_dir.file("port");
        if (!m_server.start({TILLORA_DEVSERVER_PROGRAM, "--scenario", TILLORA_RANCH_SCENARIO, "--settings",
                             settingsPath, "--port-file", portFile},
                            m_dir.file("devserver.log")))
            return fail("the devserver did not start");
        std::string port;
        for (int i = 0; i < 1000 && port.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::ifstream in(portFile);
            std::getline(in, port);
        }
        if (port.empty()) return fail("the devserver gave no port");
        std::string url = "http://127.0.0.1:" + port + "/index.php";
        tillora::bench::setDemoLoginSettings(m_settings, url);

        std::string why;
        if (!DemoLogin::login(m_settings, &why)) return fail("login: " + why);
        {
            CAutoLock lock(&CDataPool::s_critSec);
            const tag_login_info& login = CDataPool::getInsance()->m_loginInfo;
            m_uid = login.uUserID;
            m_session = login.strSession;
            m_key = login.strSessionKey;
        }
        // The first start of the process, to its first drawn frame (Mesa compiles
        // what that frame needs on the way).
        const auto coldStart = std::chrono::steady_clock::now();
        m_client = std::make_unique<FzClient>();
        if (!m_client->initClient()) return fail("initClient: " + m_client->lastError());
        m_client->SizeChange(480, 320);
        m_game = std::make_unique<ClientGame>(*m_client);
        m_game->frame();
        m_game->frame();
        glFinish();
        m_coldStartMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - coldStart).count();
        // Into the ranch: frames until every animal walks on the main screen.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until && animals() < 30) {
            m_game->frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (animals() < 30) return fail("the ranch did not load (" + std::to_string(animals()) + " animals placed)");
        // The camera flies in; once it is down the whole ranch is in view. The
        // frames on the way upload its textures and compile Mesa's shaders.
        for (int i = 0; i < 5000 && CCamera::getInstance(nullptr)->getPosition().y > 451.0f; ++i) m_game->frame();
        for (int i = 0; i < 60; ++i) m_game->frame();
        glFinish();
        return std::string();
    }

    HeadlessGlContext* m_context = nullptr;
    tillora::bench::BenchDir m_dir;
    tillora::test::ServerProcess m_server;
    CSettings m_settings;
    std::unique_ptr<FzClient> m_client;
    std::unique_ptr<ClientGame> m_game;
    unsigned m_uid = 0;
    std::string m_session, m_key;
    long m_baselineKb = 0;
    double m_coldStartMs = 0;
    std::string m_error;
};

void report(benchmark::State& state, DemoRanch& ranch) {
    state.counters["animals"] = ranch.animals();
    const char* lp = std::getenv("LP_NUM_THREADS");
    state.counters["lp_threads"] = lp ? std::atoi(lp) : -1;
    state.counters["peak_rss_mb"] = static_cast<double>(rssKb("VmHWM:") - ranch.baselineKb()) / 1024.0;
    state.counters["cold_start_ms"] = ranch.coldStartMs();
}

void BM_RanchFrame(benchmark::State& state) {
    DemoRanch* ranch = DemoRanch::get();
    if (!ranch) {
        state.SkipWithError(DemoRanch::error().c_str());
        return;
    }
    for (auto _ : state) {
        ranch->game().frame();
        glFinish();
    }
    report(state, *ranch);
}
BENCHMARK(BM_RanchFrame)->Unit(benchmark::kMillisecond);

// Frames collected by callgrind in this process, over every run of every case.
uint64_t g_collectedFrames = 0;

// frames frames an iteration, callgrind collecting only them.
void collectFrames(benchmark::State& state, DemoRanch& ranch, int frames) {
    for (auto _ : state) {
        CALLGRIND_TOGGLE_COLLECT;
        for (int i = 0; i < frames; ++i) {
            ranch.game().frame();
            glFinish();
        }
        CALLGRIND_TOGGLE_COLLECT;
        g_collectedFrames += static_cast<uint64_t>(frames);
    }
    report(state, ranch);
    state.counters["callgrind_frames"] = static_cast<double>(g_collectedFrames);
}

void BM_RanchFrames(benchmark::State& state) {
    DemoRanch* ranch = DemoRanch::get();
    if (!ranch) {
        state.SkipWithError(DemoRanch::error().c_str());
        return;
    }
    collectFrames(state, *ranch, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_RanchFrames)->Arg(30)->Arg(120)->Iterations(1)->Unit(benchmark::kMillisecond);

// The demo ranch with a herd of state.range(0) animals, ten frames drawn; null
// (the benchmark skipped) when the ranch does not load.
DemoRanch* warmHerd(benchmark::State& state) {
    DemoRanch* ranch = DemoRanch::get();
    if (!ranch) {
        state.SkipWithError(DemoRanch::error().c_str());
        return nullptr;
    }
    ranch->herd(static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i) ranch->game().frame();
    glFinish();
    return ranch;
}

void BM_HerdFrame(benchmark::State& state) {
    DemoRanch* ranch = warmHerd(state);
    if (!ranch) return;
    const long before = rssKb("VmRSS:");
    for (auto _ : state) {
        ranch->game().frame();
        glFinish();
    }
    report(state, *ranch);
    state.counters["rss_mb"] = static_cast<double>(before - ranch->baselineKb()) / 1024.0;
    ranch->herd(30);
}
BENCHMARK(BM_HerdFrame)->Arg(30)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_HerdFrames(benchmark::State& state) {
    DemoRanch* ranch = warmHerd(state);
    if (!ranch) return;
    collectFrames(state, *ranch, static_cast<int>(state.range(1)));
    ranch->herd(30);
}
BENCHMARK(BM_HerdFrames)
    ->ArgsProduct({{30, 300, 1000}, {4, 12}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_StartUpToFirstFrame(benchmark::State& state) {
    DemoRanch* ranch = DemoRanch::get();
    if (!ranch) {
        state.SkipWithError(DemoRanch::error().c_str());
        return;
    }
    ranch->restart();  // warm-up: Mesa compiles what the first frame needs
    for (auto _ : state) ranch->restart();
    report(state, *ranch);
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
