#pragma once
#include "FzClient/protocol/IInputScreens.h"

namespace GEngine {

// The screens the input acts' replies refresh: the info centre's form, when the
// centre has been made, and the main screen; a found player's ranch is loaded in
// full. The client installs one for its lifetime.
class InfoInputScreens : public IInputScreens {
public:
    // Scenes, animals and the user record.
    static constexpr unsigned kVisitSections = 7;
    static constexpr unsigned kProfileStep = 256;

    void settingsSaved() override;
    void feedGiftReceived() override;
    void infoFormChanged() override;
    void visitRanch(uint32_t uid) override;
};

} // namespace GEngine
