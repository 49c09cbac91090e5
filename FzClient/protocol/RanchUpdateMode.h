#pragma once

namespace GEngine {

// How a ranch-information reply applies: a full load (the ranch is entered, its
// per-ranch state rebuilt) or the changes since the remembered stamps.
enum RanchUpdateMode {
    RANCH_UPDATE_FULL = 1,
    RANCH_UPDATE_CHANGES = 2,
};

} // namespace GEngine
