#pragma once
#include <utility>
#include <vector>

// The texts of the account replies the login, registration and binding
// screens show: the update verdicts (20010, 20030, 20040) and the refusals.
namespace demobundle {

// Appends the texts to the game's table.
void addAccountTexts(std::vector<std::pair<unsigned, const char*>>& texts);

} // namespace demobundle
