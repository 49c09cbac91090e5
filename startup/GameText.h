#pragma once
#include <string>

namespace GEngine {

// What the game's own views show, for the shell's scripts.
class GameText {
public:
    // Whether a visible view of the game's tree shows this text (UTF-8) as its
    // whole caption. Takes the game lock; false without a game.
    static bool shows(const std::string& utf8);
};

} // namespace GEngine
