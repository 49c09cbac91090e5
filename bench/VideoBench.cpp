// The texture cache over picture packages: reading the package index at start-up,
// a lookup and decode of one picture (one read at the entry's offset and one PNG
// decode from the open file), and a lookup that the cache answers from memory.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "FzCore/video/CImageLoaderPNG.h"
#include "FzCore/video/COpenglDriver.h"
#include "FzCore/video/CTextureCache.h"
#include "FzCore/video/IImage.h"
#include "FzCore/video/ITexture.h"
#include "bench/support/AllocCounter.h"
#include "bench/support/BenchDir.h"
#include "tools/respack/lib/PackageWriter.h"
#include "tools/respack/lib/PngWriter.h"

using namespace GEngine;
using tillora::bench::AllocMeter;
using tillora::bench::BenchDir;

namespace {

// A picture of UI art: soft gradients with a hard-edged shape, RGBA or RGB.
std::string picture(int side, bool alpha, int seed) {
    auto spec = respack::makePngSpec(side, side, alpha ? 6 : 2, 8, [&](int x, int y) {
        const bool inside = (x - side / 2) * (x - side / 2) + (y - side / 2) * (y - side / 2) < side * side / 5;
        const uint32_t r = static_cast<uint32_t>((x * 255 / side + seed * 37) & 0xFF);
        const uint32_t g = static_cast<uint32_t>((y * 255 / side) & 0xFF);
        const uint32_t b = inside ? 0xC0u : 0x20u;
        const uint32_t a = inside ? 0xFFu : (alpha ? 0x00u : 0xFFu);
        return r << 24 | g << 16 | b << 8 | a;
    });
    std::string error;
    std::string png = respack::encodePng(spec, &error);
    if (png.empty()) throw std::runtime_error(error);
    return png;
}

// Ids 1000.. in "ui" (64 RGBA pictures of 64x64), 2000.. in "skin" (8 RGB
// pictures of 256x256), listed in "texture.xml" of the resource folder.
struct Packages {
    static constexpr int kUiCount = 64;
    static constexpr int kSkinCount = 8;

    Packages() {
        std::vector<respack::PackageItem> ui, skin;
        respack::PackageListing uiList{"ui", "/res/", {}}, skinList{"skin", "/res/", {}};
        for (int i = 0; i < kUiCount; ++i) {
            ui.push_back({1000 + i, picture(64, true, i), 0, 0});
            uiList.files.push_back({"ui_" + std::to_string(i) + ".png", 1000 + i});
        }
        for (int i = 0; i < kSkinCount; ++i) {
            skin.push_back({2000 + i, picture(256, false, i), 0, 0});
            skinList.files.push_back({"skin_" + std::to_string(i) + ".png", 2000 + i});
        }
        uiPng = ui[kUiCount / 2].data;
        skinPng = skin[kSkinCount / 2].data;
        dir.write("res/ui.pkg", respack::buildPackage(respack::kPicturePackage, ui));
        dir.write("res/skin.pkg", respack::buildPackage(respack::kPicturePackage, skin));
        xml = dir.write("texture.xml", respack::buildPackageListXml(".pkg", {uiList, skinList}));
    }

    // A cache with both packages read.
    void load(CTextureCache& cache) const {
        cache.setResourceFolder(dir.path());
        if (!cache.LoadConfigFile(xml)) throw std::runtime_error("texture.xml not read: " + cache.getLastError());
    }

    BenchDir dir;
    std::string xml;
    std::string uiPng, skinPng;
};

const Packages& packages() {
    static Packages p;
    return p;
}

// Start-up: "texture.xml" parsed, every package opened and its index read.
void BM_TextureCacheLoadConfig(benchmark::State& state) {
    const Packages& p = packages();
    AllocMeter meter;
    for (auto _ : state) {
        CTextureCache cache(nullptr);
        p.load(cache);
        benchmark::DoNotOptimize(&cache);
    }
    meter.report(state);
}
BENCHMARK(BM_TextureCacheLoadConfig)->Unit(benchmark::kMicrosecond);

// getImage: finding the id's package and entry, reading the entry from the open
// file and decoding its PNG. Picture 64x64 RGBA ("ui") or 256x256 RGB ("skin");
// the first package is searched, or the named one.
void BM_TextureCacheDecode(benchmark::State& state) {
    const bool skin = state.range(0) != 0;
    const bool named = state.range(1) != 0;
    CTextureCache cache(nullptr);
    packages().load(cache);
    const int first = skin ? 2000 : 1000;
    const int count = skin ? Packages::kSkinCount : Packages::kUiCount;
    const std::string package = named ? (skin ? "skin" : "ui") : "";
    size_t pixels = 0;
    int i = 0;
    AllocMeter meter;
    for (auto _ : state) {
        IImage* image = cache.getImage(first + i++ % count, package);
        if (!image) {
            state.SkipWithError("no picture");
            break;
        }
        pixels = image->getImageDataSizeInBytes();
        image->release();
    }
    meter.report(state);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pixels));
    state.SetLabel(std::string(skin ? "256x256 rgb" : "64x64 rgba") + (named ? ", named package" : ", any package"));
}
BENCHMARK(BM_TextureCacheDecode)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The same PNG decoded from memory: what the decode costs without the package.
void BM_PngDecodeInMemory(benchmark::State& state) {
    const bool skin = state.range(0) != 0;
    const std::string& png = skin ? packages().skinPng : packages().uiPng;
    CImageLoaderPNG loader;
    size_t pixels = 0;
    AllocMeter meter;
    for (auto _ : state) {
        IImage* image = loader.loadImage(png.data(), png.size());
        if (!image) {
            state.SkipWithError("not decoded");
            break;
        }
        pixels = image->getImageDataSizeInBytes();
        image->release();
    }
    meter.report(state);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pixels));
    state.counters["png_bytes"] = static_cast<double>(png.size());
    state.SetLabel(skin ? "256x256 rgb" : "64x64 rgba");
}
BENCHMARK(BM_PngDecodeInMemory)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// getTexture of an id already cached: a map lookup and a reference, no decode.
// The driver makes the textures without a GL context (nothing is uploaded).
void BM_TextureCacheHit(benchmark::State& state) {
    COpenglDriver driver;
    CTextureCache& cache = *driver.getCTextureCache();
    packages().load(cache);
    for (int i = 0; i < Packages::kUiCount; ++i)
        if (ITexture* t = cache.getTexture(1000 + i)) t->release();
    int i = 0;
    AllocMeter meter;
    for (auto _ : state) {
        ITexture* t = cache.getTexture(1000 + i++ % Packages::kUiCount);
        if (!t) {
            state.SkipWithError("no texture");
            break;
        }
        t->release();
    }
    meter.report(state);
}
BENCHMARK(BM_TextureCacheHit);

} // namespace
