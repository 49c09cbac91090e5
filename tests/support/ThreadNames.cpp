#include "tests/support/ThreadNames.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace tillora::test {

std::vector<std::string> processThreadNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        // A thread may end between the listing and the read: it is simply left out.
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (comm && std::getline(comm, name)) names.push_back(name);
    }
    return names;
}

int threadsNamed(const std::string& name) {
    const auto names = processThreadNames();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

} // namespace tillora::test
