#pragma once
#include <memory>

namespace devserver {

class DevServer;
class RanchWorld;

// The breed acts: 3601 two own animals, 3602 an own animal with a friend's
// ("FarmID"), 3604 an own female with a system kind ("ObjID"). A pair of the
// opposite sex, both on their ranches, costs Star + Star - 1 breed cards (11181;
// 11182 for the system), the "Num" match doctors (13101), on 3602 the friend's
// totem commission in gold, and with "uEnergy" that much energy; short of any of
// them the act answers 90001 and changes nothing. The offspring is drawn from
// the World's match rates with a seeded draw:
//
//   <Kind base="1004" star="3" mask="9"/>         a kind's star and collection slot
//   <Match key="100401001" kind1="1004" rate1="3000" kind2="1006" rate2="1000"/>
//   <Totem id="11202" sys="50"/>                  a totem's commission
//   <Breed seed="7"/>                             the draw's seed (1 without)
//
// key: the kind of the animal whose sex is not 0 times 100000 plus the other's.
// P 1 the first kind, 2 the second (each doctor moves 500 of the rest to it,
// energy makes it certain), 3 and 4 nothing; a pair with no match row breeds the
// kind of the female (3601/3602) or the system kind (3604). The offspring joins
// the player's ranch, the female cannot bear again until the next birth, and a
// kind the player never had goes into the collection ("CreHex" in the reply).
void installBreedActs(DevServer& server, std::shared_ptr<RanchWorld> world);

} // namespace devserver
