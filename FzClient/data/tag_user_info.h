#pragma once
#include <cstdint>
#include <string>

namespace GEngine {

// One ranch's user record (own and visited copy). Names follow the reply keys
// that fill them; fields without a key are kept in their place and copied with
// the record. Texts are GBK. Copied whole by copy construction and assignment.
struct tag_user_info {
    std::string L;  // text of element "L"
    uint32_t uUserID = 0;
    uint32_t uPhotoID = 0;  // 799 to 832; other values are stored as 832 (setPhotoId)
    uint32_t uWthID = 0;
    uint32_t uLevel = 0;
    uint32_t uStar = 0;
    uint32_t uQvB = 0;  // premium currency
    uint32_t uGold = 0;
    uint32_t uExp = 0;
    uint32_t uCurExp = 0;
    uint32_t uLevelExp = 0;
    uint32_t uFeedLevel = 0;
    uint32_t uMaxFeedLevel = 0;
    uint32_t uUpGold = 0;
    uint32_t uUpQvB = 0;
    uint32_t uFeedMax = 0;
    uint32_t uDayGift = 0;
    uint32_t uGreener = 0;
    uint32_t IsFri = 0;
    uint32_t IsSteal = 0;
    uint32_t uReserved1 = 0;
    uint32_t uReserved2 = 0;
    int64_t uPM = 0;  // prison end time stamp: now + "uPM" seconds
    uint32_t uStealAnimal = 0;
    uint32_t uPetID = 0;
    uint32_t uCloakID = 0;
    uint32_t uVip = 0;
    uint32_t uFeedNum = 0;
    uint32_t uLeftMatches = 0;
    uint32_t uStgFill = 0;
    uint32_t uTask = 0;
    uint32_t ToLimit = 0;
    uint32_t UFTrackTime = 0;  // seconds
    int64_t nTrackEndTime = 0;  // now + track time
    bool bLoaded = false;       // the ranch's data has been opened; gates the pollers' times
    int uSex = 0;
    int Mrrg = 0;
    std::string strNick;
    std::string strSig1;
    std::string strSig2;
    std::string strDesignation;  // title
    int FrdSet = 0;
    int GPSSet = 0;
    std::string City;
    std::string RealName;
    std::string RealID;
    std::string Tel;
    std::string QQ;
    int MchSet = 0;
    std::string Email;
    uint32_t uEnergy = 0;
    uint32_t uLTicket = 0;
    std::string strSinaWeibo;
    uint64_t SinaID = 0;
    std::string strReserved1;
    std::string strReserved2;
    std::string strSendNewsMsg;  // news text to send (own record only)
    bool bSendNewsMsg = false;   // set when a reply brings one

    // Clears what a "Mode" 1 user reply refills: the numbers the reply carries, the
    // nickname, both signatures, "L", the microblog name and the first further text.
    // The user id, weather, steal flag, title, microblog id, the changing-scene
    // values and the profile settings stay.
    void initS();
    // Stores an avatar id, mapping values outside 799 to 832 to 832.
    void setPhotoId(int id);
};

} // namespace GEngine
