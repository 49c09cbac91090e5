#pragma once

namespace GEngine {

// True when fewer than ms milliseconds passed since the previous call (from any
// caller); every call records its time. Buttons use it to ignore repeated taps.
// Reads the monotonic clock of the time source.
bool isLessClickTime(int ms);

// Hooks for screen scaling; coordinates pass unchanged.
inline int ScaleX(int x) { return x; }
inline int ScaleY(int y) { return y; }

} // namespace GEngine
