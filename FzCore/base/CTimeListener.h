#pragma once

namespace GEngine {

// Told by a time counter or clock that time went by; what ms means depends on the
// caller (a counter's running total, a clock's accumulated period).
class CTimeListener {
public:
    virtual ~CTimeListener() = default;
    virtual void OnTimeElpase(float ms);
};

} // namespace GEngine
