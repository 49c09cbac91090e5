#pragma once
#include <memory>

namespace devserver {

class DevServer;
class RanchWorld;

// The info centre's acts on the ranch world: the player's avatar (3003) is kept
// in the own LScene, whose stamp goes up, so the next pull shows it. Installed
// over the friend acts' avatar, which only echoes it, where there is a world.
void installInfoActs(DevServer& server, const std::shared_ptr<RanchWorld>& world);

} // namespace devserver
