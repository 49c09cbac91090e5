// Touch events: every raw touch and every derived event is a pooled mouse event,
// so touch handling should not reach the general heap once the pool has grown.
#include <benchmark/benchmark.h>

#include <vector>

#include "FzCore/ui/CUIEventManager.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CUIMouseEvent.h"
#include "FzCore/ui/CUIRelativeLayoutParams.h"
#include "FzCore/ui/CView.h"
#include "bench/support/AllocCounter.h"

using namespace GEngine;
using tillora::bench::AllocMeter;

namespace {

// Making and deleting mouse events in the steady state of the pool.
void BM_MouseEventPool(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<CUIMouseEvent*> live(static_cast<size_t>(n));
    // Grow the pool to n events first.
    for (auto& e : live) e = new CUIMouseEvent(0, nullptr, 1, 2);
    for (auto* e : live) delete e;
    AllocMeter meter;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) live[static_cast<size_t>(i)] = new CUIMouseEvent(i & 3, nullptr, i, i);
        for (auto* e : live) delete e;
    }
    meter.report(state);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["pool_slots"] = static_cast<double>(CUIMouseEvent::mp.getCapacity());
}
BENCHMARK(BM_MouseEventPool)->Arg(1)->Arg(16);

// The UI singletons with a screen of 4 x 5 touchable views of 80 x 40 on the
// content layer, laid out at 480 x 320 without GL.
struct Screen {
    Screen() {
        ui = CUIManager::getInstance();
        events = CUIEventManager::getInstance();
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 5; ++col) {
                CView* v = new CView();
                v->setLayoutParams(new CUIRelativeLayoutParams(80, 40, 10 + col * 90, 10 + row * 60));
                v->setId(100 + row * 5 + col);
                ui->getContentView()->addChild(v, 0, 0, true);
                views.push_back(v);
            }
        ui->requestLayout(480, 320);
        ui->updateUI(16.0f);
    }
    ~Screen() {
        CUIEventManager::destroyInstance();
        CUIManager::destroyInstance();
    }
    // A point inside view i (bottom-left origin, as the dispatcher sees it).
    void centre(int i, int& x, int& y) const {
        const Rect& r = views[static_cast<size_t>(i)]->getTouchRect();
        x = (r.x1 + r.x2) / 2;
        y = (r.y1 + r.y2) / 2;
    }
    CUIManager* ui = nullptr;
    CUIEventManager* events = nullptr;
    std::vector<CView*> views;
};

// One tap or swipe on a view as the client's frames deliver it: down, eight
// moves and up, one phase per frame drained by processEvent. Counts are per
// gesture (a down, eight moves, an up and what dispatch makes of them).
void BM_TouchGesture(benchmark::State& state) {
    const bool swipe = state.range(0) != 0;
    Screen screen;
    int x = 0, y = 0;
    screen.centre(7, x, y);
    auto gesture = [&] {
        screen.events->importMouseDown(x, y);
        screen.events->processEvent();
        for (int i = 1; i <= 8; ++i) {
            screen.events->importMouseMove(x + (swipe ? i * 16 : i % 2), y);
            screen.events->processEvent();
        }
        screen.events->importMouseUp(x + (swipe ? 128 : 1), y);
        screen.events->processEvent();
    };
    // Let the pool and the queue grow once.
    for (int i = 0; i < 4; ++i) gesture();
    AllocMeter meter;
    for (auto _ : state) gesture();
    meter.report(state);
    state.counters["pool_slots"] = static_cast<double>(CUIMouseEvent::mp.getCapacity());
    state.SetLabel(swipe ? "swipe" : "tap");
}
BENCHMARK(BM_TouchGesture)->Arg(0)->Arg(1);

// Many touches imported within one frame and drained together.
void BM_TouchBurst(benchmark::State& state) {
    Screen screen;
    int x = 0, y = 0;
    screen.centre(3, x, y);
    const int moves = static_cast<int>(state.range(0));
    auto burst = [&] {
        screen.events->importMouseDown(x, y);
        for (int i = 0; i < moves; ++i) screen.events->importMouseMove(x + i % 3, y);
        screen.events->importMouseUp(x, y);
        screen.events->processEvent();
    };
    for (int i = 0; i < 4; ++i) burst();
    AllocMeter meter;
    for (auto _ : state) burst();
    meter.report(state);
    state.SetItemsProcessed(state.iterations() * (moves + 2));
    state.counters["pool_slots"] = static_cast<double>(CUIMouseEvent::mp.getCapacity());
}
BENCHMARK(BM_TouchBurst)->Arg(8)->Arg(200);

} // namespace
