#pragma once
#include <memory>

namespace devserver {

class DevServer;
class RanchWorld;

// The newcomer guide's acts: the finish confirmation (1086) answers that the
// guide is over ("Visit" with "Lead" 1), so the client closes it. Turning the
// trial ranch into the player's own (1087) stays with the ranch acts.
void installGuideActs(DevServer& server, std::shared_ptr<RanchWorld> world);

} // namespace devserver
