#pragma once

namespace GEngine {

// Hands an owned delegate over: the one held before is deleted (once), unless it
// is the one given again.
template <typename T>
void replaceOwnedDelegate(T*& held, T* given) {
    if (given == held) return;
    delete held;
    held = given;
}

} // namespace GEngine
