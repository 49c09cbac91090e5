#pragma once
#include <cstdint>

namespace GEngine {

// The automatic-energy switch the breeding screens set; not stored.
class CEnergePool {
public:
    void setEnergyState(bool on) { m_bState = on; }
    bool getEnergyState() const { return m_bState; }
    uint32_t getWord() const { return m_nWord; }
    void setWord(uint32_t word) { m_nWord = word; }

private:
    bool m_bState = false;
    uint32_t m_nWord = 0;
};

} // namespace GEngine
