// Small data services every request and screen leans on: the MD5 digest, the
// UTF-8/GBK converters, the checked formatter, the configuration pack reader and
// the text table.
#include <benchmark/benchmark.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "FzClient/data/CLanguage.h"
#include "FzClient/data/CTextFormat.h"
#include "FzClient/data/CfgPack.h"
#include "FzClient/data/TextCodec.h"
#include "FzClient/http/MD5.h"
#include "bench/support/AllocCounter.h"
#include "bench/support/BenchDir.h"
#include "tools/respack/lib/CfgPackWriter.h"

using namespace GEngine;
using tillora::bench::AllocMeter;
using tillora::bench::BenchDir;

namespace {

std::string pseudoRandomBytes(size_t n) {
    std::string s(n, '\0');
    uint32_t x = 0x9E3779B9u;
    for (auto& c : s) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    return s;
}

// ---- MD5 ------------------------------------------------------------------------------

void BM_Md5(benchmark::State& state) {
    const std::string data = pseudoRandomBytes(static_cast<size_t>(state.range(0)));
    AllocMeter meter;
    for (auto _ : state) {
        MD5 md5;
        md5.update(reinterpret_cast<const unsigned char*>(data.data()), static_cast<unsigned>(data.size()));
        md5.finalize();
        benchmark::DoNotOptimize(md5.hexDigest());
    }
    meter.report(state);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_Md5)->Arg(64)->Arg(1 << 20);

// ---- text encodings ---------------------------------------------------------------------

// A server text: Chinese with ASCII numbers and names mixed in, as UTF-8.
std::string serverText(size_t minBytes) {
    const std::string pieces[] = {"恭喜你，", "你的牧场", "等级提升到", "12", "级！", "获得金币", "3500",
                                  "个，经验值", "+120", "。好友", "Tom", "来访，", "送给你一只小羊。"};
    std::string s;
    for (size_t i = 0; s.size() < minBytes; ++i) s += pieces[i % (sizeof pieces / sizeof pieces[0])];
    return s;
}

// Into the usual zeroed 3072-byte buffer.
void BM_Utf8ToGbk(benchmark::State& state) {
    const std::string utf8 = serverText(static_cast<size_t>(state.range(0)));
    char out[3072];
    AllocMeter meter;
    for (auto _ : state) {
        std::memset(out, 0, sizeof out);
        const int used = utf8ToGbk(utf8.c_str(), out, sizeof out);
        if (used != static_cast<int>(utf8.size())) {
            state.SkipWithError("text cut or refused");
            break;
        }
        benchmark::DoNotOptimize(out);
    }
    meter.report(state);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * utf8.size()));
}
BENCHMARK(BM_Utf8ToGbk)->Arg(64)->Arg(2048);

// Whole-text form into a string.
void BM_Utf8ToGbkString(benchmark::State& state) {
    const std::string utf8 = serverText(static_cast<size_t>(state.range(0)));
    std::string out;
    AllocMeter meter;
    for (auto _ : state) {
        if (!utf8ToGbk(utf8, out)) {
            state.SkipWithError("refused");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    meter.report(state);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * utf8.size()));
}
BENCHMARK(BM_Utf8ToGbkString)->Arg(2048);

// GBK back to UTF-8 for the platform's own views (texts of up to 255 characters).
void BM_GbkToUtf8(benchmark::State& state) {
    std::string gbk;
    utf8ToGbk(serverText(static_cast<size_t>(state.range(0))), gbk);
    char out[1024];
    AllocMeter meter;
    for (auto _ : state) {
        const int n = gbkToUtf8(gbk.c_str(), out, sizeof out);
        if (n <= 0) {
            state.SkipWithError("refused");
            break;
        }
        benchmark::DoNotOptimize(out);
    }
    meter.report(state);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * gbk.size()));
}
BENCHMARK(BM_GbkToUtf8)->Arg(64)->Arg(300);

void BM_GbkToUtf8String(benchmark::State& state) {
    std::string gbk;
    utf8ToGbk(serverText(static_cast<size_t>(state.range(0))), gbk);
    std::string out;
    AllocMeter meter;
    for (auto _ : state) {
        if (!gbkToUtf8(gbk, out)) {
            state.SkipWithError("refused");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    meter.report(state);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * gbk.size()));
}
BENCHMARK(BM_GbkToUtf8String)->Arg(2048);

// ---- checked formatter ----------------------------------------------------------------------

// A language text with an integer, a text and a padded integer, as reward texts have.
void BM_TextFormat(benchmark::State& state) {
    std::string text;
    utf8ToGbk(std::string("恭喜你获得%d个%s，经验+%03d，金币%u"), text);
    std::string name;
    utf8ToGbk(std::string("小羊"), name);
    AllocMeter meter;
    for (auto _ : state) {
        std::string s = CTextFormat::format(text, 12, name, 7, 3500u);
        benchmark::DoNotOptimize(s.data());
    }
    meter.report(state);
}
BENCHMARK(BM_TextFormat);

// A text whose conversions do not fit the arguments is refused, not formatted.
void BM_TextFormatRefused(benchmark::State& state) {
    const std::string text = "level %s of %d %n";
    for (auto _ : state) {
        std::string s = CTextFormat::format(text, 12);
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_TextFormatRefused);

// ---- configuration pack and text table --------------------------------------------------

// A pack laid out as the shipped one: the XML configuration files, the language
// table the largest of them.
struct Pack {
    Pack() {
        std::string lang = "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<Language>\n";
        std::string gbk;
        for (unsigned id = 50000; id < 50000 + kTexts; ++id) {
            utf8ToGbk(serverText(20 + id % 40), gbk);
            lang += "<Item id=\"" + std::to_string(id) + "\" dsp=\"" + gbk + "\"/>\n";
        }
        lang += "</Language>\n";
        langBytes = lang.size();
        const std::vector<respack::CfgPackEntry> entries = {
            {"BaseData.xml", "<BaseData>" + std::string(40000, 'b') + "</BaseData>"},
            {"guide.xml", "<guide>" + std::string(8000, 'g') + "</guide>"},
            {"texture.xml", "<config>" + std::string(20000, 't') + "</config>"},
            {"mesh.xml", "<config>" + std::string(6000, 'm') + "</config>"},
            {"model.xml", "<config>" + std::string(12000, 'o') + "</config>"},
            {"modelconfig.xml", "<config>" + std::string(9000, 'c') + "</config>"},
            {"lanchs.xml", lang},
        };
        std::string bytes, error;
        if (!respack::buildCfgPack(entries, bytes, &error)) throw std::runtime_error(error);
        path = dir.write("res/cfg.dat", bytes);
    }
    static constexpr unsigned kTexts = 3000;
    BenchDir dir;
    std::string path;
    size_t langBytes = 0;
};

Pack& pack() {
    static Pack p;
    return p;
}

// One entry out of the pack file, read and unscrambled; alloc_bytes shows how much
// of the pack is read for it.
void BM_ReadCfgData(benchmark::State& state) {
    const std::string name = state.range(0) ? "lanchs.xml" : "guide.xml";
    size_t length = 0;
    AllocMeter meter;
    for (auto _ : state) {
        auto data = readCfgData(pack().path, name, &length);
        if (!data) {
            state.SkipWithError("entry not found");
            break;
        }
        benchmark::DoNotOptimize(data.get());
    }
    meter.report(state);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * length));
    state.SetLabel(name);
}
BENCHMARK(BM_ReadCfgData)->Arg(0)->Arg(1);

// The text table made from the pack and dropped again, as at start-up (3000
// texts); kept_bytes shows whether dropping it gives everything back.
void BM_LanguageLoad(benchmark::State& state) {
    AllocMeter meter;
    for (auto _ : state) {
        CLanguage* table = CLanguage::createInstance(pack().path);
        if (!table || table->size() != Pack::kTexts) {
            state.SkipWithError("table not loaded");
            break;
        }
        CLanguage::destroyInstance();
    }
    meter.report(state);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pack().langBytes));
}
BENCHMARK(BM_LanguageLoad)->Unit(benchmark::kMillisecond);

// Looking a text up, as about two hundred call sites do.
void BM_GetErrStr(benchmark::State& state) {
    CLanguage::createInstance(pack().path);
    unsigned i = 0;
    AllocMeter meter;
    for (auto _ : state) {
        std::string s = getErrStr(static_cast<int>(50000 + (i++ % Pack::kTexts)));
        benchmark::DoNotOptimize(s.data());
    }
    meter.report(state);
    CLanguage::destroyInstance();
}
BENCHMARK(BM_GetErrStr);

} // namespace
