// Stands in for libFuzzer where it is not linked: feeds the target its seeds, then
// a few thousand deterministic mutations of them, and exits 0 unless the target
// crashes or a sanitizer stops it. Files named on the command line are replayed as
// they are (crash reproducers); "-write_seeds=DIR" writes the seeds as files.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzSeedFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

struct Random {
    uint64_t state;
    uint64_t next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    size_t below(size_t n) { return n ? static_cast<size_t>(next() % n) : 0; }
};

void run(const std::string& input) {
    // A copy of exactly the input's size, so reads past the end are caught.
    std::vector<uint8_t> bytes(input.begin(), input.end());
    LLVMFuzzerTestOneInput(bytes.empty() ? nullptr : bytes.data(), bytes.size());
}

void mutate(std::string& s, Random& rnd, const std::vector<std::string>& seeds) {
    static const uint32_t kInteresting[] = {0, 1, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFF,
                                            0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu, 0x10000, 68, 256};
    const int steps = 1 + static_cast<int>(rnd.below(6));
    for (int i = 0; i < steps; ++i) {
        switch (rnd.below(8)) {
        case 0: // flip a bit
            if (!s.empty()) s[rnd.below(s.size())] ^= static_cast<char>(1u << rnd.below(8));
            break;
        case 1: // random byte
            if (!s.empty()) s[rnd.below(s.size())] = static_cast<char>(rnd.next());
            break;
        case 2: { // interesting 32-bit little-endian word
            if (s.size() < 4) break;
            const uint32_t v = kInteresting[rnd.below(std::size(kInteresting))];
            const size_t at = rnd.below(s.size() - 3);
            for (int b = 0; b < 4; ++b)
                s[at + static_cast<size_t>(b)] = static_cast<char>(v >> (8 * b));
            break;
        }
        case 3: // truncate
            s.resize(rnd.below(s.size() + 1));
            break;
        case 4: { // remove a range
            if (s.empty()) break;
            const size_t at = rnd.below(s.size());
            s.erase(at, rnd.below(s.size() - at) + 1);
            break;
        }
        case 5: // insert random bytes
            s.insert(rnd.below(s.size() + 1), std::string(1 + rnd.below(16), static_cast<char>(rnd.next())));
            break;
        case 6: { // duplicate a range
            if (s.empty() || s.size() > (1u << 20)) break;
            const size_t at = rnd.below(s.size());
            const std::string piece = s.substr(at, 1 + rnd.below(64));
            s.insert(rnd.below(s.size() + 1), piece);
            break;
        }
        default: { // splice in part of another seed
            const std::string& other = seeds[rnd.below(seeds.size())];
            if (other.empty()) break;
            const size_t from = rnd.below(other.size());
            const std::string piece = other.substr(from, 1 + rnd.below(other.size() - from));
            const size_t at = rnd.below(s.size() + 1);
            s.replace(at, rnd.below(s.size() - at + 1), piece);
            break;
        }
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    int code = 0;
    if (tillora::fuzz::writeSeedsIfAsked(argc, argv, &code)) return code;
    if (argc > 1) {
        for (int i = 1; i < argc; ++i) {
            std::ifstream in(argv[i], std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "cannot read %s\n", argv[i]);
                return 1;
            }
            run(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        }
        return 0;
    }
    const std::vector<std::string> seeds = tillora::fuzz::collectSeeds();

    long iterations = 3000;
    if (const char* env = std::getenv("TILLORA_FUZZ_ITERATIONS")) iterations = std::strtol(env, nullptr, 10);
    Random rnd{0x5EEDF00Dull};
    for (const std::string& seed : seeds)
        run(seed);
    for (long i = 0; i < iterations; ++i) {
        std::string input = seeds[rnd.below(seeds.size())];
        mutate(input, rnd, seeds);
        run(input);
    }
    std::printf("%zu seeds, %ld mutations: no fault\n", seeds.size(), iterations);
    return 0;
}
