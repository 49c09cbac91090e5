#pragma once

namespace GEngine {

// The thread that owns the GL context. Every GL call belongs there; debug builds
// check it at the driver's and the textures' GL entry points.
void bindGlThread();
void unbindGlThread();
// True on the GL thread, and on any thread while none is bound.
bool isGlThread();

} // namespace GEngine

#ifdef NDEBUG
#define GENGINE_ASSERT_GL_THREAD() ((void)0)
#else
#include <cassert>
#define GENGINE_ASSERT_GL_THREAD() assert(::GEngine::isGlThread() && "GL call outside the GL thread")
#endif
