#pragma once
#include <cstdint>

#include "FzClient/data/WhoseRanch.h"

namespace GEngine {
class SetInfoDelegate;
}

// The photo change the avatar picker asks for: nothing for no photo, a toast for
// the photo in use, else the request (act 3003), whose reply refreshes the info
// centre's form. Under the game lock.
class InfoSetAction {
public:
    static constexpr uint32_t kNoPhoto = 0xFFFFFFFFu;
    static constexpr int kSamePhotoText = 53364;
    static constexpr int kDoneText = 51005;

    InfoSetAction(uint32_t uid, GEngine::e_whose_ranch whose) : m_nUid(uid), m_eWhose(whose) {}

    // Takes the delegate (a default one when null); false when nothing was sent,
    // the delegate then deleted.
    bool SetPhoto(uint32_t photoId, GEngine::SetInfoDelegate* delegate = nullptr);

private:
    uint32_t m_nUid;
    GEngine::e_whose_ranch m_eWhose;
};
