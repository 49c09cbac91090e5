#pragma once
#include <cstdint>
#include <string>

#include "FzClient/commctrl/RollBar.h"

namespace GEngine {

// The hint bar of the ranch: the current scene's name and a line about the
// ranch's animals, or a guide text given by the game. It slides in from the right
// at 0.12 pixels per millisecond (snapping into place for the last fifteenth of
// its width), stays a second, fades out in three and hides itself.
class TemporaryBar : public RollBar {
public:
    // Texts of the language table.
    static constexpr int kTitleTextId = 53195;
    static constexpr int kAnimalTextId = 53160;
    // The state bit of the animals the animal line tells of.
    static constexpr unsigned kAnimalMask = 2;
    static constexpr float kRestMs = 1000.0f;
    static constexpr float kFadeMs = 3000.0f;

    // The argument is not used.
    explicit TemporaryBar(float unused = 0.0f);

    CNode* Copy() override;

    // Keeps the guide text (with the time it was given) and shows the bar with it.
    void showTemporyBar(const char* text);
    // Shows the bar from the start at full alpha; a guide text older than the
    // data pool's guide-hint time is dropped first.
    void showTemporyBar();
    void hidenTmporyBar();
    void clearGuiderDscp();

    // The guide text, or the title, scene and animal lines from the data pool.
    void updataTemporyBar() override;
    // Slide, rest, fade and hide.
    void willPrepare() override;

    const std::string& getGuiderDscp() const { return m_strGuiderDscp; }
    int64_t getGuiderTime() const { return m_guiderTime; }

private:
    static int64_t nowSeconds();

    std::string m_strGuiderDscp;
    // Wall-clock seconds when the guide text was given; 0 without one.
    int64_t m_guiderTime;
};

} // namespace GEngine
