#pragma once
#include "FzClient/data/BaseTaskData.h"
#include "FzClient/data/DataTypes.h"
#include "FzClient/data/WhoseRanch.h"
#include "FzClient/protocol/GoodsActionFamily.h"
#include "FzClient/protocol/IRanchRequest.h"

#include <cstdint>

namespace GEngine {

class GoodsActionDelegate;

// One use of an item: buying, selling, giving, hatching, feeding animals and
// pets, weather items and the weather cube, boxes, tools, ornaments, tracks on a
// friend's ranch, the sex-change, ligation and re-birth items, the currency
// exchange, and the daily, newcomer and task gifts. Made for one ranch, one
// starter sets the act, its keys and the sections to refresh, and sends; the
// reply's sections are applied, then its result goes to the delegate.
//
// A starter that belongs to the other kind of ranch (an own-only item on a
// visited ranch, or the reverse) sends nothing and deletes the request. Either
// way the caller must not touch the request after calling a starter.
class GoodsActionRequest : public IRanchRequest, public GoodsActionFamily {
public:
    // Keys given this value (or a null text) are left out.
    static constexpr unsigned int kNone = 0xFFFFFFFFu;
    // The track's message goes out as UTF-8 of at most this many bytes.
    static constexpr size_t kTrackMsgBytes = 2048;

    // Money type none, no delegate, both masks 0; the waiting view shows while it runs.
    GoodsActionRequest(e_whose_ranch whose, unsigned int farmId);
    // The own ranch.
    GoodsActionRequest();
    ~GoodsActionRequest() override;

    // Owned from here on; deleted with the request.
    GoodsActionRequest* setDelegate(GoodsActionDelegate* delegate);

    // The item keys, each only when not kNone (the text when not null), remembered.
    void commentParamSet(unsigned int objId, unsigned int num, e_money_type money, unsigned int farmId,
                         const char* msg, unsigned int animalId);
    // Own stamps by section bit: "SttAnml" (4), "SttPack" (0x100), "SttMkt"
    // (0x200) with an unknown stamp sent as 1, then "SttVScene" (2), "SttLScene"
    // (1), "SttBrd" (8), "SttTask" (0x400) as stored.
    void commentStateSet(unsigned int mask);
    // Visited stamps "fSttAnml" (4), "fSttVScene" (2), "fSttLScene" (1), as stored.
    void fridStateSet(unsigned int mask);

    void startPurchase(unsigned int obj, e_shop_act kind, unsigned int num, e_money_type money);
    void startSaleAllObj(unsigned int t);
    void startSaleObj(unsigned int obj, unsigned int num, e_package_act kind);
    void startGiftObj(unsigned int farm, unsigned int obj, e_package_act kind, unsigned int num);
    void startHatchAnimal(unsigned int obj, unsigned int num);
    // The second and third arguments are not used.
    void startAddBaseFeed(unsigned int num, unsigned int unused = 0, bool unusedFlag = false);
    void startAddSpecialFeed(unsigned int obj, unsigned int animal, unsigned int farm);
    void startDrawBox(unsigned int obj);
    void startCubeWeather();
    // msg: GBK text or null.
    void startThrowTrack(unsigned int obj, const char* msg);
    void startUseProperty(unsigned int obj, unsigned int enable, e_package_act kind);
    void startUseOrnm(unsigned int obj, unsigned int enable, e_scene_type type);
    void ChangeSex(unsigned int obj, unsigned int animal);
    void GoldExchange(unsigned int obj);
    void Ligation(unsigned int obj, unsigned int animal);
    void FriendLigation(unsigned int obj, unsigned int animal);
    void ReBear(unsigned int obj, unsigned int animal);
    void FriendReBear(unsigned int obj, unsigned int animal);
    void startSetWeather(unsigned int weather);
    void startDayGift();
    void startGreenerGift();
    void startTaskGift(unsigned int taskId, e_task_type kind);
    void startAddPetBaseFeed(unsigned int animal);
    void startAddPetSpecialFeed(unsigned int obj, unsigned int animal);

    unsigned int ownSectionMask() const { return m_nMyMask; }
    unsigned int visitedSectionMask() const { return m_nFridMask; }

    void didParseXml(TiXmlElement* result, e_act_code act, unsigned int uid, std::string& session) override;

private:
    void send(e_act_code act, unsigned int ownMask, unsigned int visitedMask);
    // For starters of one kind of ranch only: false (and the request deleted)
    // on the other kind.
    bool onlyFor(e_whose_ranch whose);
    void applySections(TiXmlElement* result);

    uint32_t m_nObjId = 0;
    uint32_t m_nNum = 0;
    e_money_type m_eMoney = MONEY_TYPE_NONE;
    uint32_t m_nTargetFarmId = 0;
    uint32_t m_nAnimalId = 0;
    uint32_t m_nGiftCountBefore = 0;
    uint32_t m_nTaskId = 0;
    e_whose_ranch m_eWhose;
    uint32_t m_nFarmId;
    unsigned int m_nMyMask = 0;
    unsigned int m_nFridMask = 0;
    GoodsActionDelegate* m_pDelegate = nullptr;
    // Remembered by the tool, gift and sale starters; 0 for the others.
    int m_nPackKind = 0;
    int m_nSceneType = 0;
};

} // namespace GEngine
