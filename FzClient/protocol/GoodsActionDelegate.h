/*
 * Carries the outcome of an item action from GoodsActionReply::parse back to the code that started
 * the request. One parsed reply makes at most one callback, chosen by the act code, and makes it
 * after the reply's sections and the act's own pool changes are in place, so an override can read
 * the new state from the data pool. If applying the sections throws, parse is not reached and no
 * callback comes. Numbers missing from the reply arrive as 0 unless noted.
 */
#pragma once
#include "FzClient/data/DataTypes.h"
#include "FzClient/data/WhoseRanch.h"

#include <string>

namespace GEngine {

// What an item action's reply reports. Every callback runs on the HTTP worker
// under the game lock and does nothing unless overridden; the request owns and
// deletes its delegate.
class GoodsActionDelegate {
public:
    // Virtual because the request deletes its delegate through a pointer to this base class.
    virtual ~GoodsActionDelegate() = default;
    virtual void didPurchaseObj(unsigned int gold, unsigned int qvB, unsigned int num) { (void)gold, (void)qvB, (void)num; }
    virtual void didSaleAllObj(unsigned int gold, unsigned int exp) { (void)gold, (void)exp; }
    // gold and num come from the reply, objId and kind from the request.
    virtual void didSaleObj(unsigned int gold, unsigned int num, unsigned int objId, e_package_act kind) {
        (void)gold, (void)num, (void)objId, (void)kind;
    }
    virtual void didGiftObj(e_package_act kind, unsigned int objId, unsigned int num) { (void)kind, (void)objId, (void)num; }
    // text lives only during the call, so copy it to keep it.
    virtual void didUseDrawBox(unsigned int exp, unsigned int gold, const char* text) { (void)exp, (void)gold, (void)text; }
    virtual void didHatchAnimal(const char* text, int num, int exp) { (void)text, (void)num, (void)exp; }
    virtual void didAddBaseFeed(e_whose_ranch, unsigned int num, unsigned int exp) { (void)num, (void)exp; }
    virtual void didAddSpecialFeed(int objId, int animalId, e_whose_ranch, unsigned int exp) {
        (void)objId, (void)animalId, (void)exp;
    }
    virtual void didAddPetSpecialFeed(unsigned int gold, unsigned int exp, std::string& text) {
        (void)gold, (void)exp, (void)text;
    }
    virtual void didSetWeatherObj() {}
    virtual void didCubeWeather() {}
    virtual void didThrowTrack() {}
    // No request calls it.
    virtual void didEvolution(unsigned int value) { (void)value; }
    virtual void didDayGift(unsigned int exp, unsigned int gold, unsigned int qvB, std::string& text) {
        (void)exp, (void)gold, (void)qvB, (void)text;
    }
    virtual void didGreenerGift(unsigned int exp, unsigned int gold, std::string& text) { (void)exp, (void)gold, (void)text; }
    // id is 4294967295 when the reply has no Task/Item; t and s are then 0.
    virtual void didGetTaskGift(unsigned int id, unsigned int t, unsigned int s, unsigned int exp, unsigned int gold,
                                std::string& text) {
        (void)id, (void)t, (void)s, (void)exp, (void)gold, (void)text;
    }
    virtual void didUserProperty(unsigned int objId, int enable, e_package_act kind) { (void)objId, (void)enable, (void)kind; }
    virtual void didChangeSex(unsigned int exp, unsigned int p) { (void)exp, (void)p; }
    virtual void didLigation(unsigned int exp, unsigned int objId) { (void)exp, (void)objId; }
    virtual void didReBear(unsigned int exp, unsigned int objId) { (void)exp, (void)objId; }
    virtual void didGoldExchange(const char* text) { (void)text; }
};

} // namespace GEngine
