#pragma once
#include <string>

namespace GEngine {

// Names the calling thread as ps, top and debuggers show it (the kernel keeps 15
// bytes; a longer name is cut). Worker threads are named "tl-..." so a test or a
// debugger can tell them apart.
void setCurrentThreadName(const std::string& name);
// The calling thread's name as the kernel keeps it.
std::string currentThreadName();

} // namespace GEngine
