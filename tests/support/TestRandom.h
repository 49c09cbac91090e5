#pragma once
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "FzCore/base/IRandomSource.h"

namespace tillora::test {

// Hands out the given values in order, then starts again; counts what it handed.
class SequenceRandom : public GEngine::IRandomSource {
public:
    explicit SequenceRandom(std::vector<uint32_t> values) : m_values(std::move(values)) {}
    uint32_t next() override {
        ++drawn;
        if (m_values.empty()) return 0;
        const uint32_t v = m_values[m_pos];
        m_pos = (m_pos + 1) % m_values.size();
        return v;
    }
    size_t drawn = 0;

private:
    std::vector<uint32_t> m_values;
    size_t m_pos = 0;
};

// A fixed-seed generator: the same walk in every run.
class SeededRandom : public GEngine::IRandomSource {
public:
    explicit SeededRandom(uint32_t seed) : m_engine(seed) {}
    uint32_t next() override { return static_cast<uint32_t>(m_engine()); }

private:
    std::mt19937 m_engine;
};

// Installs a source for one scope.
class ScopedRandom {
public:
    explicit ScopedRandom(GEngine::IRandomSource* source) { GEngine::setRandomSource(source); }
    ~ScopedRandom() { GEngine::setRandomSource(nullptr); }
    ScopedRandom(const ScopedRandom&) = delete;
    ScopedRandom& operator=(const ScopedRandom&) = delete;
};

} // namespace tillora::test
