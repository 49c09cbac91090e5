#pragma once

namespace GEngine {

// The task folder's screens: the task screen (17) and the task text window (16).
void registerTaskFrameScreens();

} // namespace GEngine
