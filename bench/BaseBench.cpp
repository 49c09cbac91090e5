// Tree nodes and the engine's growable array: the work every frame does on them
// must stay constant-time where it can and must not touch the heap.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "FzCore/base/CNode.h"
#include "FzCore/base/CObject.h"
#include "FzCore/base/array.h"
#include "bench/support/AllocCounter.h"

using namespace GEngine;
using tillora::bench::AllocMeter;

namespace {

// A parent with n children.
struct Family {
    explicit Family(int n) {
        for (int i = 0; i < n; ++i) parent.Attach(new CNode());
    }
    CNode parent;
};

// Attaching a node as the last child and detaching it again, next to n siblings:
// both are a few pointer moves whatever n is, and allocate nothing.
void BM_NodeAttachDetach(benchmark::State& state) {
    Family f(static_cast<int>(state.range(0)));
    CNode child;
    AllocMeter meter;
    for (auto _ : state) {
        f.parent.Attach(&child);
        benchmark::DoNotOptimize(f.parent.FindLastChild());
        child.Detach();
    }
    meter.report(state);
}
BENCHMARK(BM_NodeAttachDetach)->Arg(1)->Arg(64)->Arg(4096);

// Moving a node to the front and back of a ring (AddToBegin / AddBehind the last).
void BM_NodeAddToBeginAddBehind(benchmark::State& state) {
    Family f(static_cast<int>(state.range(0)));
    CNode child;
    AllocMeter meter;
    for (auto _ : state) {
        child.AddToBegin(&f.parent);
        child.Detach();
        child.AddBehind(f.parent.FindLastChild());
        child.Detach();
    }
    meter.report(state);
}
BENCHMARK(BM_NodeAddToBeginAddBehind)->Arg(1)->Arg(4096);

// Finding the last child is one step through the ring.
void BM_NodeFindLastChild(benchmark::State& state) {
    Family f(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(f.parent.FindLastChild());
}
BENCHMARK(BM_NodeFindLastChild)->Arg(1)->Arg(4096);

// Walking every child first to last, as every loop over children does.
void BM_NodeIterateChildren(benchmark::State& state) {
    Family f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int n = 0;
        for (CNode* c = f.parent.FindFirstChild(); c; c = f.parent.FindNextChild(c)) ++n;
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NodeIterateChildren)->Arg(64)->Arg(4096);

class CountingObject : public CObject {
public:
    int getObjectType() override { return OBJECT_TYPE_VIEW; }
    void onDraw(float, void* data) override { ++*static_cast<int*>(data); }
};

// A drawn tree of 16 nodes of 16 children each (273 objects): one Draw walks it all.
void BM_ObjectDrawWalk(benchmark::State& state) {
    CountingObject root;
    for (int i = 0; i < 16; ++i) {
        auto* mid = new CountingObject();
        root.Attach(mid);
        for (int j = 0; j < 16; ++j) mid->Attach(new CountingObject());
    }
    AllocMeter meter;
    for (auto _ : state) {
        int drawn = 0;
        root.Draw(16.0f, &drawn);
        benchmark::DoNotOptimize(drawn);
    }
    meter.report(state);
    state.SetItemsProcessed(state.iterations() * 273);
}
BENCHMARK(BM_ObjectDrawWalk);

// ---- array ---------------------------------------------------------------------------

struct Entry {
    uint32_t key;
    void* node;
    bool operator<(const Entry& o) const { return key < o.key; }
};

std::vector<uint32_t> keys(size_t n) {
    std::vector<uint32_t> k(n);
    uint32_t x = 2463534242u;
    for (auto& v : k) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        v = x;
    }
    return k;
}

// Appending n elements to a new array: the growth rule decides how often it
// reallocates (allocs per iteration is the number of reallocations).
void BM_ArrayAppendFresh(benchmark::State& state) {
    const auto k = keys(static_cast<size_t>(state.range(0)));
    AllocMeter meter;
    for (auto _ : state) {
        array<Entry> a;
        for (uint32_t v : k) a.push_back({v, nullptr});
        benchmark::DoNotOptimize(a.pointer());
    }
    meter.report(state);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ArrayAppendFresh)->Arg(16)->Arg(1024)->Arg(16384);

// A list refilled every frame after set_used(0), as the scene's render lists are:
// once grown it keeps its storage and allocates nothing.
void BM_ArrayRefillKeepsStorage(benchmark::State& state) {
    const auto k = keys(static_cast<size_t>(state.range(0)));
    array<Entry> a;
    for (uint32_t v : k) a.push_back({v, nullptr});
    AllocMeter meter;
    for (auto _ : state) {
        a.set_used(0);
        for (uint32_t v : k) a.push_back({v, nullptr});
        benchmark::DoNotOptimize(a.pointer());
    }
    meter.report(state);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ArrayRefillKeepsStorage)->Arg(1024)->Arg(16384);

// Inserting at the front moves every element up: quadratic over a whole fill.
void BM_ArrayInsertFront(benchmark::State& state) {
    const auto k = keys(static_cast<size_t>(state.range(0)));
    array<Entry> a;
    a.reallocate(static_cast<uint32_t>(k.size()));
    for (auto _ : state) {
        a.set_used(0);
        for (uint32_t v : k) a.insert({v, nullptr}, 0);
        benchmark::DoNotOptimize(a.pointer());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ArrayInsertFront)->Arg(64)->Arg(1024);

// The heap sort over shuffled keys (the solid and transparent lists are sorted
// like this every frame); it sorts in place. Each iteration first writes the
// shuffled keys back (a small linear part of the time).
void BM_ArraySort(benchmark::State& state) {
    const auto k = keys(static_cast<size_t>(state.range(0)));
    array<Entry> a;
    for (uint32_t v : k) a.push_back({v, nullptr});
    AllocMeter meter;
    for (auto _ : state) {
        for (uint32_t i = 0; i < a.size(); ++i) a[i].key = k[i];
        a.set_sorted(false);
        a.sort();
        benchmark::DoNotOptimize(a.pointer());
    }
    meter.report(state);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ArraySort)->Arg(64)->Arg(1024)->Arg(16384);

// sort() on an array already marked sorted does nothing.
void BM_ArraySortAlreadySorted(benchmark::State& state) {
    const auto k = keys(4096);
    array<Entry> a;
    for (uint32_t v : k) a.push_back({v, nullptr});
    a.sort();
    for (auto _ : state) {
        a.sort();
        benchmark::DoNotOptimize(a.pointer());
    }
}
BENCHMARK(BM_ArraySortAlreadySorted);

} // namespace
