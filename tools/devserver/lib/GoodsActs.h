#pragma once
#include <memory>

namespace devserver {

class DevServer;
class RanchWorld;

// The item actions (buying, selling, giving, hatching, feeding, weather,
// boxes, tools, ornaments, tracks, the animal items, the exchange and the
// gifts), answered from the ranch world: a purchase takes the shop's price and
// puts the goods into the pack, an item used leaves the pack, its effect lands
// on the animal or the scene it was used on.
void installGoodsActs(DevServer& server, std::shared_ptr<RanchWorld> world);

} // namespace devserver
