#pragma once
#include "FzClient/data/WhoseRanch.h"

class TiXmlElement;

namespace GEngine {

class AnimalData;
class CDataPool;

// The sections of a ranch-information reply that describe the ranch itself:
// "LScene" (user and lasting scene), "VScene" (changing scene), "Anml" (animals
// and pets), "Pack" (inventory) and "Mkt" (shop). Act and input replies that
// carry these sections use the same parsers.
//
// Each parser does nothing for a null element and runs under the game lock. A
// missing child takes its default; where the default is "kept" the stored value
// stays. A section's stamp is stored last, after its data: a parse that stops
// early leaves the stamp as it was, so the next pull asks for the section again.
class RanchReply {
public:
    // Animal-section modes: the complete list, or the ids to remove.
    static constexpr int kAnimalModeFull = 1;
    static constexpr int kAnimalModeErase = 2;
    // Pack modes: the kinds present replace their lists, or name ids to remove.
    static constexpr int kPackModeReplace = 1;
    static constexpr int kPackModeErase = 2;

    // The user record of the ranch from "LScene".
    static void parseUserInfo(CDataPool& pool, const TiXmlElement* lscene, e_whose_ranch whose);
    // The lasting scene (totem, background, weather) and the LScene stamp. The
    // totem and background go up in the 3D scene only when whose is the ranch
    // shown; the record takes them either way.
    static void parseConstSceneInfo(CDataPool& pool, const TiXmlElement* lscene, e_whose_ranch whose);
    // Feed, track, storage, matches, signature 2 and the VScene stamp.
    static void parseVolatileSceneInfo(CDataPool& pool, const TiXmlElement* vscene, e_whose_ranch whose);
    // Animals and pets into the ranch's AnimalData; returns the section's Mode.
    // Nothing is read (and the stamp stays) while there is no scene manager.
    static int parseAnimalInfo(CDataPool& pool, const TiXmlElement* anml, e_whose_ranch whose);
    // The scene pass after an animal section: new records get their node id, model
    // and first placement, the others their model again, all their state icon.
    // Only for the animals of the ranch shown (the others are placed when their
    // ranch is entered) and only with a scene manager.
    static void updateAnimalInfo(CDataPool& pool, AnimalData& animals, int mode);
    // The one inventory; its stamp is the own ranch's whatever ranch is shown.
    // The kinds asked for (e_package_act bits) and the kinds the reply holds are
    // marked as arrived.
    static void parsePackage(CDataPool& pool, const TiXmlElement* pack, int askedKinds = 0);
    // The one shop: items are added or updated, never removed; own Mkt stamp.
    // The kinds asked for (e_shop_act bits) and those the reply holds arrived.
    static void parseShop(CDataPool& pool, const TiXmlElement* mkt, int askedKinds = 0);
};

} // namespace GEngine
