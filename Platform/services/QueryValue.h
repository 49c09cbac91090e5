#pragma once
#include <string>

namespace GEngine {

// A value for the query of an address to the local services: letters, digits
// and "-._~" as they are, every other byte as %XX.
std::string queryValue(const std::string& text);

} // namespace GEngine
