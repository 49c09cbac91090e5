/*
 * Resets the user's fields in place and limits the photo id to a fixed range.
 */
#include "FzClient/data/tag_user_info.h"

namespace GEngine {

void tag_user_info::initS() {
    uPhotoID = uLevel = uStar = uQvB = uGold = 0;
    uExp = uCurExp = uLevelExp = 0;
    uFeedLevel = uMaxFeedLevel = uUpGold = uUpQvB = uFeedMax = 0;
    uDayGift = uGreener = IsFri = 0;
    uPM = 0;
    uStealAnimal = uPetID = uCloakID = uVip = uLeftMatches = uTask = 0;
    uSex = 0;
    uEnergy = uLTicket = 0;
    uReserved1 = uReserved2 = 0;
    strNick.clear();
    strSig1.clear();
    strSig2.clear();
    L.clear();
    strSinaWeibo.clear();
    strReserved1.clear();
}

void tag_user_info::setPhotoId(int id) {
    // Both ends are inclusive: 799 is kept, while 798, 833 or a negative id becomes 832.
    uPhotoID = id >= 799 && id <= 832 ? static_cast<uint32_t>(id) : 832u;
}

} // namespace GEngine
