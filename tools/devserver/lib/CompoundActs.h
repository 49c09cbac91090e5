#pragma once
#include <memory>

namespace devserver {

class DevServer;
class RanchWorld;

// Compound (act 3421, "CompoundID"): the World's recipes
//     <Recipe id="1" tool="4005" tools="1" result="2006" count="1" kind="Prdt">
//       <Need id="2001" num="2"/>...
//     </Recipe>
// take their products and tools from the player's pack and put the result in
// it (under kind, "Prdt" when not given). An unknown recipe is refused with
// 34211, one the pack cannot pay with 90001; neither changes anything.
void installCompoundActs(DevServer& server, std::shared_ptr<RanchWorld> world);

} // namespace devserver
