#pragma once
#include "FzClient/data/BaseTaskData.h"
#include "FzClient/data/WhoseRanch.h"
#include "FzClient/protocol/IRanchRequest.h"
#include "FzClient/protocol/RanchActFamily.h"

#include <cstdint>

namespace GEngine {

class RanchActDelegate;

// One thing the player does to a ranch (own or visited): feed, cure, harvest,
// breed, steal, friends, tasks, lottery, rankings, matches, medals. Made for
// one ranch, one starter called: it sets the act, its keys and the sections the
// reply is to refresh (sending the stamps the client holds for them), and sends.
// The reply's sections are applied first (own ranch, then the visited one), then
// the act's own result goes to the delegate, which is told didUpdata() last.
//
// Like every request, it belongs to its HTTP method once started: the caller
// must not touch it after calling a starter.
class RanchActRequest : public IRanchRequest, public RanchActFamily {
public:
    // Result codes with side effects beyond the envelope's display.
    static constexpr int kCodeMessageGone = 10009;  // a deleted message counts as deleted
    static constexpr int kCodeStorageFull1 = 35031;
    static constexpr int kCodeStorageFull2 = 35141;
    static constexpr int kCodeStorageFull3 = 35142;
    static constexpr int kCodeFriendCureRefused = 35061;
    static constexpr int kCodePollSoon1 = 35051;
    static constexpr int kCodePollSoon2 = 35011;
    // Seconds to the next state poll after those two codes.
    static constexpr int kPollSoonSeconds = 5;
    // The main screen's refresh step of the act state.
    static constexpr unsigned int kActStateStep = 16;

    // No act yet; the waiting view shows while it runs.
    RanchActRequest(e_whose_ranch whose, unsigned int farmId);
    ~RanchActRequest() override;

    // Owned from here on; deleted with the request.
    RanchActRequest* setDelegate(RanchActDelegate* delegate);

    // Starters: each sets its keys, sections and act and sends.
    void FinishGuideConfirm();
    void InitMyFarm();
    void openPayment();
    void getMatchInfo();
    void getRandomFriendInfo();
    void getConfirmFriend();
    void GetRank();
    void getLotteryInfo(bool refresh);
    void startLotteryObj(unsigned int type, unsigned int rand);
    void harvestMyAnimal();
    void BailSelf();
    void BailFriend();
    void ExpendMyFarm(bool premium);
    void CompoundMyFarm(unsigned int compoundId);
    void bearMyAnimal(unsigned int animal);
    void bearFriendAnimal(unsigned int animal);
    void OestrusFriend(unsigned int animal);
    void fridAnimalIll(unsigned int animal);
    void dropMyAnimal(unsigned int animal);
    void evolveAnimal(unsigned int animal);
    void cureAnimal(unsigned int animal);
    void clearTrack();
    void StealFriend();
    void startBreedObj(unsigned int animal1, unsigned int animal2, unsigned int num, unsigned int energy);
    void startBreedObj(unsigned int animal1, unsigned int farm, unsigned int animal2, unsigned int num,
                       unsigned int energy);
    void startSysBreedObj(unsigned int animal, unsigned int obj, unsigned int num, unsigned int energy);
    void GetGeniusList(unsigned int farm);
    void getGraphTask(unsigned int g, unsigned int gc);
    void getGraphTaskGift(unsigned int graphTaskId);
    void GetTask(unsigned int taskId, e_task_type kind);
    void ResignTask(unsigned int taskId);
    void addFriend(unsigned int id);
    void addConfirmFriend(unsigned int id);
    void DeleteConfirmFriend(unsigned int id);
    void deleteFriend(unsigned int id);
    void DeletePrv(unsigned int msgId);
    void ApplyMatch(unsigned int rid);
    void getMedalInfo();

    // Sections of the reply to apply, own and visited ranch.
    unsigned int ownSectionMask() const { return m_nMyMask; }
    unsigned int visitedSectionMask() const { return m_nFridMask; }
    e_whose_ranch whoseRanch() const { return m_eWhose; }
    unsigned int farmId() const { return m_nFarmId; }

    void didRequestError(e_error_code code, const char* text) override;
    void didFailWithError(const CHttpMethod* method, eHttpError error, const char* text) override;
    void xmlBaseFormatError(const char* text) override;
    void didParseXml(TiXmlElement* result, e_act_code act, unsigned int uid, std::string& session) override;

private:
    // Own stamps by section bit ("SttAnml", "SttPack", "SttVScene", "SttLScene"),
    // visited ones ("fSttAnml", "fSttVScene", "fSttLScene"), sent as stored.
    void commentStateSet(unsigned int sections);
    void fridStateSet(unsigned int sections);
    void send(e_act_code act, unsigned int ownMask, unsigned int visitedMask, unsigned int ownStamps,
              unsigned int visitedStamps);
    void setParamUnless(const char* key, unsigned int value, unsigned int none);
    void applyOwnSections(TiXmlElement* result);
    void applyVisitedSections(TiXmlElement* result);
    // didActFail, once, under the game lock.
    void tellFailure();

    uint32_t m_nAnimalId = 0;
    RanchActDelegate* m_pDelegate = nullptr;
    e_whose_ranch m_eWhose;
    uint32_t m_nFarmId;
    unsigned int m_nMyMask = 0;
    unsigned int m_nFridMask = 0;
    uint32_t m_nDeleteFriendId = 0;
    uint32_t m_nGraphTaskId = 0;
    bool m_bFailureTold = false;
};

} // namespace GEngine
