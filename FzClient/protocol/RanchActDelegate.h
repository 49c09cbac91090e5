/*
 * Gives each kind of act reply an empty virtual hook, so a subclass overrides just those it needs.
 * RanchActReply::parse chooses the hook by act code and passes values on in the call. For hooks
 * such as didGetRank and didGetMedalInfo, which take no arguments, the result is already in
 * CDataPool when they run. Ids such as animalId and the farmId of the friend hooks come from what
 * the request remembered, not from the reply.
 */
#pragma once
#include "FzClient/data/WhoseRanch.h"

#include <string>

namespace GEngine {

// What a ranch act's reply reports. Every callback runs on the HTTP worker under
// the game lock and does nothing unless overridden; the request owns and
// deletes its delegate.
class RanchActDelegate {
public:
    // The delegate is deleted through this base type, so the destructor must stay virtual for a
    // subclass's own members to be destroyed.
    virtual ~RanchActDelegate() = default;
    virtual void didEvolveAnimal(e_whose_ranch, unsigned int exp, unsigned int gold, unsigned int animalId) {
        (void)exp, (void)gold, (void)animalId;
    }
    virtual void didCureAnimal(e_whose_ranch, unsigned int exp, unsigned int animalId) { (void)exp, (void)animalId; }
    virtual void didClearTrack(e_whose_ranch, unsigned int exp) { (void)exp; }
    // An animalId of RanchActFamily::kNone means that all mature animals were dropped, not a
    // single one. The pool is already updated by then.
    virtual void didDropMyAnimal(unsigned int exp, unsigned int gold, unsigned int toPet, unsigned int animalId) {
        (void)exp, (void)gold, (void)toPet, (void)animalId;
    }
    virtual void didHarvestMyAniml(unsigned int exp, std::string& text) { (void)exp, (void)text; }
    virtual void didBearAnimal(unsigned int objId) { (void)objId; }
    // When the reply leaves them out, p arrives as 1 and baby as 100; the other numbers arrive as
    // 0.
    virtual void didStealFriend(unsigned int exp, unsigned int gold, std::string& text, unsigned int p,
                                unsigned int baby, unsigned int sTime, unsigned int hasObj) {
        (void)exp, (void)gold, (void)text, (void)p, (void)baby, (void)sTime, (void)hasObj;
    }
    virtual void didFridAnimalIll(unsigned int exp) { (void)exp; }
    virtual void didOestrus(unsigned int exp) { (void)exp; }
    virtual void didExpend(unsigned int gold, unsigned int qvB, unsigned int exp, std::string& text) {
        (void)gold, (void)qvB, (void)exp, (void)text;
    }
    // The pointer is good only during the call; copy the text to keep it.
    virtual void didCompound(const char* text) { (void)text; }
    virtual void didGetTask(unsigned int id, unsigned int g) { (void)id, (void)g; }
    virtual void didResignTask(unsigned int id) { (void)id; }
    virtual void didDeletePrv(const char* text, int msgId, bool done) { (void)text, (void)msgId, (void)done; }
    // atlasChanged tells that the reply carried a collection mask, which the pool already holds.
    virtual void didBreedObj(unsigned int exp, unsigned int gold, unsigned int objId, unsigned int p, bool atlasChanged,
                             std::string& text) {
        (void)exp, (void)gold, (void)objId, (void)p, (void)atlasChanged, (void)text;
    }
    virtual void didSysBreedObj(unsigned int exp, unsigned int objId, bool atlasChanged, std::string& text) {
        (void)exp, (void)objId, (void)atlasChanged, (void)text;
    }
    virtual void didAddConfirmFriend(unsigned int toLimit, unsigned int farmId) { (void)toLimit, (void)farmId; }
    // isFri falls back to the value stored for the visited user when the reply does not name it.
    virtual void didAddFriend(unsigned int isFri, unsigned int toLimit, unsigned int u) {
        (void)isFri, (void)toLimit, (void)u;
    }
    virtual void didDeleteFriend(unsigned int farmId) { (void)farmId; }
    virtual void didGetRank() {}
    // After every act reply.
    virtual void didUpdata() {}
    // Once, when the act did not come back as a success: refused, a broken reply
    // or no reply (after the request's own display).
    virtual void didActFail() {}
    virtual void didGetConfirmFriend() {}
    virtual void didDeleteConfirmFriend() {}
    virtual void didGetGeniusList(std::string& creHex) { (void)creHex; }
    virtual void didBailSelf() {}
    virtual void didBailFriend() {}
    virtual void didGetRandomFriendInfo() {}
    virtual void didGetMatchInfo() {}
    virtual void didGetMedalInfo() {}
    virtual void didApplyMatch() {}
    virtual void didGetGraphGraphTask() {}
    virtual void didGetGraphTaskGift(unsigned int exp, unsigned int gold, std::string& text) {
        (void)exp, (void)gold, (void)text;
    }
    // A giftId of 0 means no prize.
    virtual void didLotteryBeginObj(unsigned int giftId, std::string text, unsigned int qvBChange) {
        (void)giftId, (void)text, (void)qvBChange;
    }
    virtual void didGetLotteryInfo() {}
    virtual void didInitMyFarm() {}
    virtual void didFinishGuide() {}
};

} // namespace GEngine
