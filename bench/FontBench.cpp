// Bitmap-font lines: rendering one line of ASCII or of GBK text into its 16-row
// image, with every glyph read from the open font file on demand.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FzCore/ui/CImageFont.h"
#include "FzCore/video/IImage.h"
#include "bench/support/AllocCounter.h"
#include "bench/support/BenchDir.h"
#include "tools/respack/lib/FontData.h"

using namespace GEngine;
using tillora::bench::AllocMeter;
using tillora::bench::BenchDir;

namespace {

// A set whose glyphs differ from each other (a diagonal hatch shifted by the glyph
// number), so every glyph plots a fair share of pixels.
respack::GlyphSet makeSet(int kind, int width, int height, int size) {
    respack::GlyphSet s;
    s.kind = kind;
    s.width = width;
    s.height = height;
    s.size = size;
    s.style = 1;
    s.allocate();
    for (uint32_t g = 1; g < s.glyphCount(); ++g)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if ((x + y + static_cast<int>(g)) % 3 == 0) s.setPixel(g, x, y);
    return s;
}

// The program's glyph sets, from a font file written once: 6x12 and 12x12 at size
// 12, 8x16 and 16x16 at size 16.
struct Fonts {
    Fonts() {
        const std::vector<respack::GlyphSet> sets = {
            makeSet(respack::GlyphSet::kAscii, 6, 12, 12), makeSet(respack::GlyphSet::kGbk, 12, 12, 12),
            makeSet(respack::GlyphSet::kAscii, 8, 16, 16), makeSet(respack::GlyphSet::kGbk, 16, 16, 16)};
        std::string error;
        const std::string path = dir.file("font.dat");
        if (!respack::writeFontData(path, sets, &error)) throw std::runtime_error(error);
        CImageFont::releaseLib();
        if (CImageFont::loadFontLib(path, &error) != static_cast<int>(sets.size()))
            throw std::runtime_error("font sets not registered: " + error);
    }
    ~Fonts() { CImageFont::releaseLib(); }
    BenchDir dir;
};

void ensureFonts() { static Fonts fonts; }

std::string asciiLine() { return "Lv.12 Gold 35000 Exp 1200/4800 (Tom's ranch)"; }

// n GBK characters, walking through the level-1 block (lead 0xB0-0xD7).
std::string gbkLine(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += static_cast<char>(0xB0 + (i * 7) % 40);
        s += static_cast<char>(0xA1 + (i * 13) % 94);
    }
    return s;
}

// Mixed: GBK words with numbers between them, as most game texts are.
std::string mixedLine() { return gbkLine(4) + " 12 " + gbkLine(6) + " +350 " + gbkLine(3); }

std::unique_ptr<CImageFont> makeLine(int size, const std::string& text) {
    ensureFonts();
    auto line = std::make_unique<CImageFont>();
    line->setAsciiFontSize(size);
    line->setAsciiFontStyle(1);
    line->setChineseFontSize(size);
    line->setChineseFontStyle(1);
    line->setText(text, SColorf(1, 1, 1, 1));
    return line;
}

enum Text { kAscii = 0, kGbk = 1, kMixed = 2 };
const char* const kTextNames[] = {"ascii", "gbk", "mixed"};

std::string textOf(int which) {
    switch (which) {
    case kAscii: return asciiLine();
    case kGbk: return gbkLine(20);
    default: return mixedLine();
    }
}

// One rendering of a line: the image, every glyph read from the file and plotted.
// The line is rendered once per text change, so this is the cost of a change.
void BM_RenderLine(benchmark::State& state) {
    const std::string text = textOf(static_cast<int>(state.range(0)));
    const int size = static_cast<int>(state.range(1));
    auto line = makeLine(size, text);
    int width = 0;
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); i += static_cast<unsigned char>(text[i]) >= 0x80 ? 2 : 1) ++chars;
    AllocMeter meter;
    for (auto _ : state) {
        IImage* image = line->renderImage(&width);
        if (!image) {
            state.SkipWithError("nothing rendered");
            break;
        }
        image->release();
    }
    meter.report(state);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * chars));
    state.counters["text_px"] = width;
    state.SetLabel(std::string(kTextNames[state.range(0)]) + " size " + std::to_string(size));
}
BENCHMARK(BM_RenderLine)->ArgsProduct({{kAscii, kGbk, kMixed}, {12, 16}});

// The widest line that is still rendered (1024 pixels of GBK at 16 pixels).
void BM_RenderWidestLine(benchmark::State& state) {
    auto line = makeLine(16, gbkLine(CImageFont::kMaxTextWidth / 16));
    AllocMeter meter;
    for (auto _ : state) {
        IImage* image = line->renderImage(nullptr);
        if (!image) {
            state.SkipWithError("nothing rendered");
            break;
        }
        image->release();
    }
    meter.report(state);
    state.SetItemsProcessed(state.iterations() * (CImageFont::kMaxTextWidth / 16));
}
BENCHMARK(BM_RenderWidestLine);

// A text change: setText, the width walk and the rendering, as a label whose
// number changes every second goes through it.
void BM_TextChange(benchmark::State& state) {
    auto line = makeLine(12, mixedLine());
    const std::string texts[2] = {mixedLine() + "1", mixedLine() + "2"};
    int i = 0;
    AllocMeter meter;
    for (auto _ : state) {
        line->setText(texts[i ^= 1], SColorf(1, 1, 0, 1));
        benchmark::DoNotOptimize(line->getWidth());
        IImage* image = line->renderImage(nullptr);
        if (image) image->release();
    }
    meter.report(state);
}
BENCHMARK(BM_TextChange);

// Setting the same text again is a no-op: nothing renders, nothing is allocated.
void BM_SameTextAgain(benchmark::State& state) {
    const std::string text = mixedLine();
    auto line = makeLine(12, text);
    AllocMeter meter;
    for (auto _ : state) {
        line->setText(text, SColorf(1, 0, 0, 1));
        benchmark::DoNotOptimize(line->getWidth());
    }
    meter.report(state);
}
BENCHMARK(BM_SameTextAgain);

} // namespace
