#pragma once
#include <memory>

namespace devserver {

class DevServer;
class RanchWorld;

// The acts of a player on a ranch (feed, cure, harvest, breed, steal,
// lottery, rankings, matches, medals), answered from the ranch world
// with simple changes that keep it consistent: a harvest puts the products of
// the waiting animals into the pack, a cure clears the illness, a purchase of
// the lottery takes its price. Each reply carries the act's result and the
// sections the query asked for that changed (ActTurn).
void installFarmActs(DevServer& server, std::shared_ptr<RanchWorld> world);

} // namespace devserver
