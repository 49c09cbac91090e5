#pragma once

namespace GEngine {

// Which of the two ranches a piece of state belongs to.
enum e_whose_ranch {
    WHOSE_OWN_RANCH = 0,
    WHOSE_FRIEND_RANCH = 1,
};

} // namespace GEngine
