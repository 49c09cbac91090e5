#pragma once

namespace GEngine {

// How far (pixels) a panel sliding up into place has travelled after t ms: a
// quarter pixel a millisecond for the first 125 ms, three times that for the next
// 250 ms, half of it from then on.
int slideInDistance(float t);

} // namespace GEngine
