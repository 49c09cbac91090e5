/*
 * Builds the host on a context of the given size; with no surface to swap, a frame ends in
 * glFinish.
 */
#include "Platform/gl/HeadlessHost.h"

#include <GLES/gl.h>

namespace GEngine {

HeadlessHost::HeadlessHost(int width, int height) : m_context(width, height) {}

void HeadlessHost::present() { glFinish(); }

} // namespace GEngine
