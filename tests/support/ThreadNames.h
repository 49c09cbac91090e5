#pragma once
#include <string>
#include <vector>

namespace tillora::test {

// The names of this process's threads as the kernel keeps them
// (/proc/self/task/*/comm), in no particular order.
std::vector<std::string> processThreadNames();
// How many of this process's threads carry exactly that name.
int threadsNamed(const std::string& name);

} // namespace tillora::test
