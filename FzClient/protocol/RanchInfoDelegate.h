#pragma once
#include "FzClient/data/BaseMess.h"
#include "FzClient/data/WhoseRanch.h"
#include "FzClient/protocol/RanchUpdateMode.h"

namespace GEngine {

class AnimalData;
class MessData;
class PackageInfo;
class ShopInfo;
struct tag_scene_info;
struct tag_user_info;

// What a ranch-information reply reports, section by section. Every callback
// runs on the HTTP worker under the game lock and does nothing unless
// overridden; the request owns and deletes its delegate.
class RanchInfoDelegate {
public:
    virtual void didReceiveLScene(RanchUpdateMode, e_whose_ranch, tag_scene_info&, tag_user_info&) {}
    virtual void didReceiveVScene(RanchUpdateMode, e_whose_ranch, tag_scene_info&, tag_user_info&) {}
    virtual void didRecevieAnimal(RanchUpdateMode, e_whose_ranch, AnimalData&) {}
    virtual void didReceviePackage(PackageInfo&) {}
    virtual void didReceiveShop(ShopInfo&) {}
    virtual void didReceiveFri() {}
    virtual void didReceiveMsg() {}
    // kind: 1 speaker, 2 system, 4 private, 8 dynamic, 16 news.
    virtual void didReceiveMess(MessData&, e_mess_act kind) { (void)kind; }
    virtual void didRecevieFinish(RanchUpdateMode, e_whose_ranch) {}
    virtual void didTask() {}
    virtual ~RanchInfoDelegate() = default;
};

} // namespace GEngine
